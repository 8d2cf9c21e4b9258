// The tool's side of the projector search on result blocks built here: the
// numeric order of the addresses, the entry taken, the count limited to
// the block, and a text that is no address refused; the host's events.
#include <QtTest>

#include <cstring>

#include "../model/PromptRecorder.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/SearchDll.h"
#include "warpline/model/Qmsglobal.h"

namespace {

// Copies value over bytes that are already there, starting at offset at. No terminating zero is
// written, so a text put here ends only because the block was filled with zeros first.
void Put(QByteArray& bytes, int at, const QByteArray& value)
{
    for (int i = 0; i < value.size(); ++i)
        bytes[at + i] = value.at(i);
}

// Writes value with the least significant byte first, whatever the byte order of the host: 2001,
// which is 0x7D1, becomes D1 07 00 00.
void PutU32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

struct Entry
{
    const char* address;
    quint32 flag;
};

// Lays the entries one after another behind the header of a zeroed block. Without a count argument
// the number of entries is stored; a count of zero or more is stored as given, so a test can make
// it contradict the entries.
QByteArray Block(std::initializer_list<Entry> entries, qint64 count = -1)
{
    QByteArray block(SearchDll::ResultSize, '\0');
    int i = 0;
    for (const Entry& e : entries) {
        const int at = SearchDll::HeaderSize + i * SearchDll::EntrySize;
        Put(block, at + 32, QByteArray(e.address));
        PutU32(block, at + 104, e.flag);
        ++i;
    }
    // count is 64 bits wide so that 0xffffffff can be passed as a real count and still differ from
    // the -1 that asks for the number of entries.
    const quint32 n = quint32(count < 0 ? i : count);
    PutU32(block, 152, n);
    return block;
}

} // namespace

class tst_warpsearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void compareAddresses_data();
    void compareAddresses();
    void sortsNumerically();
    void takesTheSelectedProjector_data();
    void takesTheSelectedProjector();
    void countIsLimitedToTheBlock();
    void hostEvents();
    void missingModuleReportsAndCloses();
};

// Qt Test runs this before each test function and each data row. The settings and the typed port
// are static, so an address taken in one case would otherwise still be there in the next.
void tst_warpsearch::init()
{
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::Settings.IPAddress = QStringLiteral("10.1.1.1");
    Qmsglobal::Settings.LANPort = QStringLiteral("7142");
    Qmsglobal::Settings.ConnectDevice = 0;
    SearchDll::TypedPort.clear();
}

void tst_warpsearch::compareAddresses_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("numeric, not text") << "10.0.0.3"
                                       << "10.0.0.20" << true;
    QTest::newRow("first part first") << "9.255.255.255"
                                      << "10.0.0.0" << true;
    QTest::newRow("greater") << "10.0.0.20"
                             << "10.0.0.3" << false;
    QTest::newRow("equal") << "10.0.0.3"
                           << "10.0.0.3" << false;
    QTest::newRow("empty") << ""
                           << "10.0.0.3" << false;
    QTest::newRow("three parts") << "10.0.3"
                                 << "10.0.0.4" << false;
    QTest::newRow("dot in the fourth part") << "10.0.0.3.1"
                                            << "10.0.0.4" << false;
    QTest::newRow("not a number") << "10.0.x.3"
                                  << "10.0.0.4" << false;
}

void tst_warpsearch::compareAddresses()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(SearchDll::CompareAddresses(a, b), "smaller");
}

void tst_warpsearch::sortsNumerically()
{
    const QByteArray block = Block({{"10.0.0.20", 1}, {"10.0.0.3", 0}, {"9.1.1.1", 0}});
    const QByteArray entries = SearchDll::EntriesOf(block);
    const std::vector<qint32> index = SearchDll::SortSearchList(-1, entries, 3);
    QCOMPARE(index.size(), size_t(2001));
    QCOMPARE((std::vector<qint32>(index.begin(), index.begin() + 4)),
             (std::vector<qint32>{2, 1, 0, 3}));
    // 0 sorts downwards, which for these entries is the order they already stand in.
    const std::vector<qint32> down = SearchDll::SortSearchList(0, entries, 3);
    QCOMPARE((std::vector<qint32>(down.begin(), down.begin() + 3)), (std::vector<qint32>{0, 1, 2}));
    // No comparison for 0 or 1 entries.
    QCOMPARE(SearchDll::SortSearchList(-1, entries, 1).at(0), 0);
}

void tst_warpsearch::takesTheSelectedProjector_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("address");
    QTest::newRow("the smallest when selectable")
        << Block({{"10.0.0.20", 1}, {"10.0.0.3", 1}}) << "10.0.0.3";
    QTest::newRow("else entry 0") << Block({{"10.0.0.20", 1}, {"9.1.1.1", 0}}) << "10.0.0.20";
    QTest::newRow("one entry") << Block({{"10.0.0.20", 1}}) << "10.0.0.20";
    QTest::newRow("entry 0 not selectable") << Block({{"10.0.0.20", 0}}) << "";
    // A text that is no address never becomes the address (or a file name).
    QTest::newRow("no address kept out") << Block({{"../../x", 1}}) << "10.1.1.1";
    QTest::newRow("no count") << Block({{"10.0.0.20", 1}}, 0) << "10.0.0.20";
}

// The typed port is taken over in every row, also where the address is emptied or refused.
void tst_warpsearch::takesTheSelectedProjector()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, address);
    SearchDll::TypedPort = QStringLiteral("7143");
    SearchDll::TakeSelectedProjector(SearchDll::EntriesOf(block), SearchDll::EntryCountOf(block));
    QCOMPARE(Qmsglobal::Settings.IPAddress, address);
    QCOMPARE(Qmsglobal::Settings.LANPort, QStringLiteral("7143"));
}

void tst_warpsearch::countIsLimitedToTheBlock()
{
    QCOMPARE(SearchDll::EntryCountOf(Block({{"10.0.0.20", 1}}, 2001)), 2000);
    // The expected values fit a count read as signed: 0xffffffff is then -1 and gives 0, while
    // 0x7fffffff is a large positive number and is cut to 2000.
    QCOMPARE(SearchDll::EntryCountOf(Block({{"10.0.0.20", 1}}, 0xffffffffLL)), 0);
    QCOMPARE(SearchDll::EntryCountOf(Block({{"10.0.0.20", 1}}, 0x7fffffffLL)), 2000);
    // A huge count: sorting and taking stay inside the block's 2000
    // entries.
    QByteArray block = Block({{"10.0.0.20", 1}}, 5000000);
    // 1999 is the index of the last entry in the block. It gets a smaller, selectable address, yet
    // entry 0 is still the one expected, with 1998 empty entries in between.
    const int last = SearchDll::HeaderSize + 1999 * SearchDll::EntrySize;
    Put(block, last + 32, QByteArray("1.1.1.1"));
    PutU32(block, last + 104, 1);
    SearchDll::TakeSelectedProjector(SearchDll::EntriesOf(block), SearchDll::EntryCountOf(block));
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("10.0.0.20"));
    QCOMPARE(Qmsglobal::Settings.LANPort, QStringLiteral("7142"));
}

void tst_warpsearch::hostEvents()
{
    PromptRecorder prompt;
    SearchDll::SetLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/Tools/libormafind3.so"));
    frmPjSearchCallDlg host;
    QVERIFY(prompt.TextNumbers().isEmpty());
    // Ignored: a flag, an event outside 2000..2009.
    host.ConnectSelectEvent(2000, 1, Block({{"10.0.0.3", 1}}));
    host.ConnectSelectEvent(2010, 0, Block({{"10.0.0.3", 1}}));
    // Flag and event number are acceptable here; the empty block alone makes the host ignore the
    // event.
    host.ConnectSelectEvent(2004, 0, QByteArray());
    QVERIFY(!host.Chosen());
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("10.1.1.1"));
    // Through the callback: handled one tick later, from a copy.
    SearchDll::TypedPort = QStringLiteral("7143");
    QByteArray block = Block({{"10.0.0.3", 1}});
    frmPjSearchCallDlg::ConnectSelectCallback(2000, 0, block.constData(), 0, 0);
    // Wipes the caller's buffer before the event loop runs again. A handler that had kept the
    // pointer would now find no address.
    block.fill('\0');
    QTRY_VERIFY(host.Chosen());
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("10.0.0.3"));
    QCOMPARE(Qmsglobal::Settings.LANPort, QStringLiteral("7143"));
    QCOMPARE(Qmsglobal::Settings.ConnectDevice, qint16(1));
    QCOMPARE(Qmscom::AnswerTimeOut, Qmsglobal::Settings.LANTimeOut);
    QCOMPARE(host.result(), int(QDialog::Accepted));
}

void tst_warpsearch::missingModuleReportsAndCloses()
{
    PromptRecorder prompt;
    SearchDll::SetLibraryPath(QStringLiteral("/nonexistent/libormafind3.so"));
    frmPjSearchCallDlg host;
    // The box is there before exec(), so the constructor already reports the missing module.
    // exec() then has to return by itself, as nobody closes the dialog.
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>{237});
    QCOMPARE(host.exec(), int(QDialog::Rejected));
    QVERIFY(!host.Chosen());
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("10.1.1.1"));
}

QTEST_MAIN(tst_warpsearch)
#include "tst_warpsearch.moc"
