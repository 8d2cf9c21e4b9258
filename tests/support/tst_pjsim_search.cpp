/*
 * Each test opens a responder on a loopback port, sends it 128-byte requests and compares reply
 * bytes at fixed offsets, or the lack of a reply, with literals. Request builds the datagram and
 * Exchange carries it there and back. Exchange runs the event loop while it waits, so a responder
 * in the same thread can answer. Listen has to succeed first, because Exchange asks the responder
 * for its port.
 */
#include <QtTest>

#include <QUdpSocket>

#include "TestHelpers.h"
#include "pjsim/SearchResponder.h"

// The simulator's search side checked against hand-written datagrams and a
// plain socket on 127.0.0.1, so that the search tests rest on known ground.

class TestPjsimSearch : public QObject
{
    Q_OBJECT

private slots:
    void answersARequestToItsSource();
    void scriptShapesTheReply();
    void acceptsAreRecordedNotAnswered();
};

namespace {

// A broadcast request with SeqNo 7 and the application flag 2000h.
QByteArray Request(quint8 command)
{
    // Numbers are little-endian. The 7000 at offset 10 is 112, the count of zero bytes appended
    // here, so the two change together.
    QByteArray request = Hex("5A52514B 13000000 0700 7000 11223344") + QByteArray(112, '\0');
    request[16] = char(command);
    request[25] = char(0x20);
    return request;
}

// An empty result means that nothing came within a second; a test that expects silence waits that
// long.
QByteArray Exchange(pjsim::SearchResponder& responder, const QByteArray& request)
{
    QUdpSocket client;
    client.bind(QHostAddress(QHostAddress::LocalHost), 0);
    client.writeDatagram(request, QHostAddress::LocalHost, responder.Port());
    QElapsedTimer timer;
    timer.start();
    while (!client.hasPendingDatagrams() && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!client.hasPendingDatagrams())
        return QByteArray();
    QByteArray reply(int(client.pendingDatagramSize()), '\0');
    client.readDatagram(reply.data(), reply.size());
    return reply;
}

} // namespace

void TestPjsimSearch::answersARequestToItsSource()
{
    pjsim::SearchResponder responder;
    QVERIFY(responder.Listen(QHostAddress::LocalHost, 0));
    const QByteArray reply = Exchange(responder, Request(2));
    QCOMPARE(reply.size(), 256);
    QCOMPARE(reply.left(12).toHex(' '), Hex("5A52514B 13000000 0700 7000").toHex(' '));
    QCOMPARE(reply.mid(16, 8).toHex(' '), Hex("02000000 01000000").toHex(' '));
    // The explicit length keeps the closing NUL in the comparison: 9 characters and the NUL make
    // 10.
    QCOMPARE(reply.mid(32, 10), QByteArray("127.0.0.1\0", 10));
    QCOMPARE(reply.mid(96, 7), QByteArray("PJ-SIM\0", 7));
    QCOMPARE(reply.mid(144, 4).toHex(' '), Hex("00200000").toHex(' '));
    QCOMPARE(responder.Received().size(), 1);
    QCOMPARE(responder.Received().first().SeqNo(), quint16(7));
}

void TestPjsimSearch::scriptShapesTheReply()
{
    pjsim::SearchResponder responder;
    QVERIFY(responder.Listen(QHostAddress::LocalHost, 0));
    pjsim::SearchScript& script = responder.Script();
    script.badMagic = true;
    script.seqOffset = 1;
    script.command = 8;
    script.declaredAddress = "192.168.0.50";
    script.replyLength = 148;
    const QByteArray reply = Exchange(responder, Request(3));
    QCOMPARE(reply.size(), 148);
    QCOMPARE(reply.left(4), QByteArray("XXXX"));
    // The request's SeqNo 7 plus the offset 1.
    QCOMPARE(quint8(reply[8]), quint8(8));
    QCOMPARE(quint8(reply[16]), quint8(8));
    QCOMPARE(reply.mid(32, 13), QByteArray("192.168.0.50\0", 13));
    // script refers to the responder's own script, so this assignment clears the earlier
    // distortions and leaves silence as the only change.
    script = pjsim::SearchScript();
    script.silent = true;
    QVERIFY(Exchange(responder, Request(2)).isEmpty());
}

void TestPjsimSearch::acceptsAreRecordedNotAnswered()
{
    pjsim::SearchResponder responder;
    QVERIFY(responder.Listen(QHostAddress::LocalHost, 0));
    QVERIFY(Exchange(responder, Request(5)).isEmpty());
    QCOMPARE(responder.CountOf(5), 1);
}

QTEST_GUILESS_MAIN(TestPjsimSearch)
#include "tst_pjsim_search.moc"
