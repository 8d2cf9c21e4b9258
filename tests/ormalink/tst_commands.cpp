// The command exports against the projector simulator on 127.0.0.1 with
// scripted answers: the frames each export sends, the outputs it takes from
// the answers, its result and the function number it reports.
#include <QtTest>

#include <cstring>
#include <functional>

#include "OrmalinkTestSupport.h"
#include "pjsim/Projector.h"

using namespace ormalinktest;

namespace {

// One row's export call: run gets the open handle, writes the export's outputs to the string as
// text and returns the export's result, so that exports() can compare calls of different
// signatures in the same way.
struct Call
{
    std::function<int(int handle, QString& outputs)> run;
};

// Adds no checksum, unlike WithChecksum, because its bytes serve as data or as the checksum-free
// frames of the sent column.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// An answer frame of the request class and code.
QByteArray Ack(quint8 classByte, quint8 code, const QByteArray& data = {})
{
    // Bit 0x20 turns the request class into the answer class. Ack(0x02, 0x01) becomes 22 01 00 00
    // 00 with the checksum 23.
    return Frame(static_cast<quint8>(classByte | 0x20), code, data);
}

// A refusal sets 0xA0 in the class and carries exactly two data bytes. The rows expect e and d to
// come back in the result: 0 and 1 give -101, 0 and 2 give -102, 1 and 2 give -112.
QByteArray Refusal(quint8 classByte, quint8 code, quint8 e, quint8 d)
{
    QByteArray data;
    data.append(static_cast<char>(e));
    data.append(static_cast<char>(d));
    return Frame(static_cast<quint8>(classByte | 0xA0), code, data);
}

// size data bytes, zero but for the given bytes.
QByteArray DataOf(int size, std::initializer_list<std::pair<int, int>> bytes)
{
    // The indexes count from the first data byte, after the five header bytes, and must lie below
    // size.
    QByteArray data(size, '\0');
    for (const auto& b : bytes)
        data[b.first] = static_cast<char>(b.second);
    return data;
}

// Writes the low byte first over four bytes that must already exist. 4444 is 0x115C and becomes 5C
// 11 00 00.
void PutLe32(QByteArray& data, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The answer to kStatusRequest. Bytes a row does not name are zero, so a row without byte 70 has
// it at 0.
QByteArray Status(std::initializer_list<std::pair<int, int>> bytes)
{
    return Ack(0x00, 0xC0, DataOf(128, bytes));
}

// The four values sit side by side from offset 82, and the last one fills 94 to 97, which is why
// 98 bytes are the least this answer can have.
QByteArray HourInformation()
{
    QByteArray data(98, '\0');
    PutLe32(data, 82, 4444);
    PutLe32(data, 86, 1);
    PutLe32(data, 90, 2);
    PutLe32(data, 94, 3);
    return Ack(0x03, 0x8A, data);
}

// The last four of the 16 bytes stay zero. The hour meter rows expect a0 + a4 as the usage,
// measured against limit.
QByteArray Counters(quint32 a0, quint32 a4, quint32 limit)
{
    QByteArray data(16, '\0');
    PutLe32(data, 0, a0);
    PutLe32(data, 4, a4);
    PutLe32(data, 8, limit);
    return Ack(0x03, 0x8C, data);
}

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// The port is read from the listening simulator, so Listen must have succeeded first. Callers
// treat a negative return as a failed open.
int OpenLan(const pjsim::Projector& projector)
{
    const QByteArray port = QByteArray::number(projector.Port());
    return PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
}

// Kept without its checksum, like every frame in the sent column; exports() appends it before
// comparing.
const QByteArray kStatusRequest = Hex("00 C0 00 00 00");

} // namespace

// Lets QTest store a Call in a table column. It has to stand at global scope and before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Call)

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase and cleanupTestCase once, but init and cleanup around every row of
    // exports, so each row gets a new simulator and no open connections from the row before.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exports_data();
    void exports();
    void everyOpenDevice();

private:
    // Replaced for each row, so its list of received frames starts empty.
    pjsim::Projector* m_pProjector = nullptr;
    // Shared by all rows; exports() resets its records before each call.
    ScriptedDialog* m_pDialog = nullptr;
};

void TestCommands::initTestCase()
{
    // The simulator runs on this same thread. Without the idle callback installed here, a waiting
    // library call would keep it from reading the request and answering.
    UseShortWaits();
    m_pDialog = new ScriptedDialog;
    QVERIFY(m_pDialog->IsValid());
}

void TestCommands::cleanupTestCase()
{
    // Deleting the dialog also sets the module path back to null and closes the module handle.
    delete m_pDialog;
    m_pDialog = nullptr;
}

void TestCommands::init()
{
    // Must come before the next two calls, since it sets the acknowledge timeout to 1000 and would
    // undo the 300.
    RestoreSettings();
    PJCommDevSetAckTimeout(300);
    // Sent frames are compared one for one, so a repeated request would appear as an extra frame
    // and fail the row.
    PJSetCommDevReSendCounter(0);
    m_pProjector = new pjsim::Projector(this);
    QVERIFY(m_pProjector->Listen());
}

void TestCommands::cleanup()
{
    // Closes whatever the test left open, also after a failed comparison that returned early. The
    // loop takes index 0 each time and asks for the count again, because closing changes the list;
    // it ends only if each close lowers the count.
    for (int n = OrmalinkConnectionGet(0, nullptr, nullptr, nullptr); n > 0;
         n = OrmalinkConnectionGet(0, nullptr, nullptr, nullptr)) {
        int handle = -1;
        OrmalinkConnectionGet(0, &handle, nullptr, nullptr);
        PJCommDevClose(handle);
    }
    PJCommDevSetErrorMessageDisplay(0, 0, nullptr);
    // The connections to this simulator are closed above, before it is destroyed. The explicit
    // delete also detaches it from its parent, so it is not deleted twice.
    delete m_pProjector;
    m_pProjector = nullptr;
}

// Each row streams its values in the order of the columns below. The answers are used up in order,
// one per expected request, and an empty sent list means that the export must fail or return
// before it sends anything.
void TestCommands::exports_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<QByteArray>>("sent"); // without checksums
    // Checked twice: against the return value and, where a function number is given, against the
    // result in the message.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<int>("function"); // 0: none reported

    using L = QList<QByteArray>;

    // ---- Sets
    QTest::newRow("power 2 is off")
        << Call{[](int h, QString&) { return PJSetPower(h, 2); }} << L{Ack(0x02, 0x01)}
        << L{Hex("02 01 00 00 00")} << 0 << QString() << 4;
    // The value selects the command code and travels in no data byte: 1 sends code 00, 2 sends
    // code 01.
    QTest::newRow("power 1 is on")
        << Call{[](int h, QString&) { return PJSetPower(h, 1); }} << L{Ack(0x02, 0x00)}
        << L{Hex("02 00 00 00 00")} << 0 << QString() << 4;
    // The frame is a normal acknowledgement; the data byte FF alone makes it -111, while 00 in the
    // next row counts as success.
    QTest::newRow("input answered FF")
        << Call{[](int h, QString&) { return PJSetInput(h, 5); }} << L{Ack(0x02, 0x03, Hex("FF"))}
        << L{Hex("02 03 00 00 02 01 05")} << -111 << QString() << 5;
    QTest::newRow("input accepted")
        << Call{[](int h, QString&) { return PJSetInput(h, 6); }} << L{Ack(0x02, 0x03, Hex("00"))}
        << L{Hex("02 03 00 00 02 01 06")} << 0 << QString() << 5;
    QTest::newRow("picture mute on")
        << Call{[](int h, QString&) { return PJSetPictureMute(h, 1); }} << L{Ack(0x02, 0x10)}
        << L{Hex("02 10 00 00 00")} << 0 << QString() << 6;
    QTest::newRow("sound mute off")
        << Call{[](int h, QString&) { return PJSetSoundMute(h, 0); }} << L{Ack(0x02, 0x13)}
        << L{Hex("02 13 00 00 00")} << 0 << QString() << 7;
    // Neither 0 nor 1 is passed here: 7 is expected to send the off code 15.
    QTest::newRow("osd mute off") << Call{[](int h, QString&) { return PJSetOsdMute(h, 7); }}
                                  << L{Ack(0x02, 0x15)} << L{Hex("02 15 00 00 00")} << 0
                                  << QString() << 8;
    // The answer is a refusal with three zero data bytes, one more than Refusal writes, so it is
    // spelled out. The value 0x1234 goes out low byte first, as 34 12.
    QTest::newRow("gain set -190 is -149")
        << Call{[](int h, QString&) { return PJSetGain(h, 1, 2, 3, 0x1234); }}
        << L{WithChecksum("A3 10 00 00 03 00 00 00")} << L{Hex("03 10 00 00 05 01 02 03 34 12")}
        << -149 << QString() << 9;
    QTest::newRow("gain set refused")
        << Call{[](int h, QString&) { return PJSetGain(h, 1, 2, 3, 7); }}
        << L{Refusal(0x03, 0x10, 0x01, 0x02)} << L{Hex("03 10 00 00 05 01 02 03 07 00")} << -112
        << QString() << 9;

    // ---- Status reads
    auto gain = [](int h, QString& out) {
        // The start values show what a failed read leaves behind: the failing rows expect 0 0 0
        // -1.
        short current = 0, upper = 0, lower = 0;
        int adjustable = -1;
        const int r = PJGetGain(h, 0x10, 0x20, &current, &upper, &lower, &adjustable);
        out = QString("%1 %2 %3 %4").arg(current).arg(upper).arg(lower).arg(adjustable);
        return r;
    };
    // Little-endian 16-bit values follow the first byte: 64 00 is the upper limit 100, CE FF the
    // lower limit -50, and 1E 00 at offset 7 the current value 30.
    const QByteArray gainData = Hex("02 64 00 CE FF 00 00 1E 00");
    QTest::newRow("gain, status byte 70 at 0")
        << Call{gain} << L{Status({{70, 0}}), Ack(0x03, 0x03, gainData)}
        << L{kStatusRequest, Hex("03 03 00 00 02 10 20")} << 0 << Text("30 100 -50 1") << 12;
    // Status byte 70 picks the request form. At 0 it is code 03 with two parameters, at 1 code 04
    // with a third parameter 01; both answers are read with the same layout.
    QTest::newRow("gain, status byte 70 at 1")
        << Call{gain} << L{Status({{70, 1}}), Ack(0x03, 0x04, gainData)}
        << L{kStatusRequest, Hex("03 04 00 00 03 10 20 01")} << 0 << Text("30 100 -50 1") << 12;
    // FF in the first data byte of an acknowledged answer means failure, and the zeros after it
    // must not be taken as limits.
    QTest::newRow("gain, first form answered FF")
        << Call{gain} << L{Status({{70, 0}}), Ack(0x03, 0x03, Hex("FF 00 00 00 00 00 00 00 00"))}
        << L{kStatusRequest, Hex("03 03 00 00 02 10 20")} << -149 << Text("0 0 0 -1") << 12;
    // Without the status the form cannot be chosen, so no gain request may follow.
    QTest::newRow("gain, status failed") << Call{gain} << L{Refusal(0x00, 0xC0, 0x00, 0x01)}
                                         << L{kStatusRequest} << -101 << Text("0 0 0 -1") << 12;
    // Byte 70 at 2 selects code 05. The longer answer holds the default 10 at offset 5, the
    // current value 5 at offset 7 and the step 3 at offset 13.
    QTest::newRow("gain2, third form") << Call{[](int h, QString& out) {
        short current = 0, upper = 0, lower = 0, defaultValue = 0;
        int adjustable = -1, step = -1;
        const int r =
            PJGetGain2(h, 1, 2, &current, &upper, &lower, &adjustable, &step, &defaultValue);
        out = QString("%1 %2 %3").arg(current).arg(step).arg(defaultValue);
        return r;
    }} << L{Status({{70, 2}}), Ack(0x03, 0x05, Hex("00 00 00 00 00 0A 00 05 00 00 00 00 00 03"))}
                                       << L{kStatusRequest, Hex("03 05 00 00 03 01 02 01")} << 0
                                       << Text("5 3 10") << 39;
    auto status = [](int h, QString& out) {
        int power = -1, input = -1, picture = -1, sound = -1, osd = -1;
        const int r = PJGetStatus(h, &power, &input, &picture, &sound, &osd);
        out = QString("%1 %2 %3 %4 %5").arg(power).arg(input).arg(picture).arg(sound).arg(osd);
        return r;
    };
    QTest::newRow("status, older set")
        << Call{status}
        << L{Status({{2, 0}, {3, 1}, {6, 2}, {7, 2}, {28, 1}, {29, 0}, {30, 1}, {82, 0}})}
        << L{kStatusRequest} << 0 << Text("1 7 1 0 1") << 10;
    // Byte 30 is 1 as in the row above, yet the last output is 0 here and 1 there, so with the
    // newer set it does not follow from that byte alone.
    QTest::newRow("status, newer set")
        << Call{status} << L{Status({{2, 1}, {3, 1}, {6, 4}, {7, 2}, {30, 1}, {70, 2}, {82, 0}})}
        << L{kStatusRequest} << 0 << Text("1 4 0 0 0") << 10;
    // The lambda ignores the open handle and passes -1. Nothing is sent and the outputs keep their
    // start values, but the failure is still reported as function 10.
    QTest::newRow("status, handle -1")
        << Call{[status](int, QString& out) { return status(-1, out); }} << L{} << L{} << -2
        << Text("-1 -1 -1 -1 -1") << 10;
    QTest::newRow("running status") << Call{[](int h, QString& out) {
        int a = -1, b = -1, c = -1, d = -1;
        const int r = PJGetRunningStatus(h, &a, &b, &c, &d);
        out = QString("%1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
        return r;
    }} << L{Status({{2, 3}, {67, 3}, {68, 9}}), Ack(0x00, 0x81, Hex("10"))}
                                    << L{kStatusRequest, Hex("00 81 00 00 00")} << 0
                                    << Text("9 1 3 1") << 11;

    // ---- Hour meters
    auto hours = [](int h, QString& out) {
        // A remaining value can be negative, as the first row shows, so it starts at -99 to keep
        // an untouched output apart from a computed one.
        int usage = -1, m2 = -1, m3 = -1, m4 = -1, remaining = -99;
        const int r = PJGetHourMeter(h, &usage, &m2, &m3, &m4, &remaining);
        out = QString("%1 %2 %3 %4 %5").arg(usage).arg(m2).arg(m3).arg(m4).arg(remaining);
        return r;
    };
    const L hourRequests{kStatusRequest, Hex("03 8A 00 00 00"), Hex("03 8C 00 00 00")};
    QTest::newRow("hour meter, limit 0 is 7200000")
        << Call{hours} << L{Status({{0, 1}, {70, 1}}), HourInformation(), Counters(8000000, 0, 0)}
        << hourRequests << 0 << Text("8000000 1 2 3 -10") << 13;
    // 20000000 + 10000000 against 40000000 is 75 percent used, so 25 remain. Multiplying the usage
    // by 100 gives 3000000000, beyond a signed 32-bit int, which is what this row guards.
    QTest::newRow("hour meter, 30 million without overflow")
        << Call{hours}
        << L{Status({{0, 1}, {70, 1}}), HourInformation(), Counters(20000000, 10000000, 40000000)}
        << hourRequests << 0 << Text("30000000 1 2 3 25") << 13;
    // With byte 70 at 0 the counters are not requested: the usage is the 4444 from the hour
    // information and the remaining value is 0.
    QTest::newRow("hour meter, not extended")
        << Call{hours} << L{Status({{0, 1}, {70, 0}}), HourInformation()}
        << L{kStatusRequest, Hex("03 8A 00 00 00")} << 0 << Text("4444 1 2 3 0") << 13;
    // The refused status does not stop the second request. The three other meters are still
    // filled, usage and remaining stay untouched, and the result is that of the first failure.
    QTest::newRow("hour meter, status failed")
        << Call{hours} << L{Refusal(0x00, 0xC0, 0x00, 0x02), HourInformation()}
        << L{kStatusRequest, Hex("03 8A 00 00 00")} << -102 << Text("-1 1 2 3 -99") << 13;
    QTest::newRow("hour meter, handle -1")
        << Call{[hours](int, QString& out) { return hours(-1, out); }} << L{} << L{} << -2
        << Text("-1 -1 -1 -1 -99") << 13;

    // ---- Terminal, names
    auto terminalName = [](int x, int y) {
        // x and y are captured by value because the row runs long after this lambda has returned.
        return Call{[x, y](int h, QString& out) {
            char text[ORMALINK_TEXT_SIZE + 8];
            // The Z filling makes a missing terminator visible: the measured length would run past
            // the expected text. The eight spare bytes lie beyond the size the export may use.
            std::memset(text, 'Z', sizeof text);
            const int r = PJGetInputTerminalName(h, x, y, text);
            // The buffer is read as a string only on success, since after a refusal it may still
            // be all Z with no terminating zero.
            out = r == 0 ? QString("%1 %2").arg(text).arg(qstrlen(text)) : QString();
            return r;
        }};
    };
    // The answer is a zero result byte, the length 04 and the text. The size 7 must be given
    // because the literal starts with a zero byte. In the request y comes before x.
    QTest::newRow("terminal name x 1 y 2")
        << terminalName(1, 2) << L{Ack(0x00, 0xC2, QByteArray("\x00\x04HDMI\x00", 7))}
        << L{Hex("00 C2 00 00 02 02 01")} << 0 << Text("HDMI 4") << 35;
    QTest::newRow("terminal name refused")
        << terminalName(1, 2) << L{Ack(0x00, 0xC2, Hex("01 00"))} << L{Hex("00 C2 00 00 02 02 01")}
        << -9 << QString() << 35;
    // 256 letters are sent with a stated length of FF, and 255 come out. The data is 258 bytes
    // long, so this is also a frame whose length needs both bytes, 01 02.
    QTest::newRow("terminal name cut at 255")
        << terminalName(3, 1) << L{Ack(0x00, 0xC2, Hex("00 FF") + QByteArray(256, 'a'))}
        << L{Hex("00 C2 00 00 02 01 03")} << 0 << QString(255, 'a') + " 255" << 35;
    // C8 states 200 characters but only five follow, so the copy must stop at the end of the
    // answer.
    QTest::newRow("terminal name longer than the answer")
        << terminalName(3, 1) << L{Ack(0x00, 0xC2, Hex("00 C8") + "abcde")}
        << L{Hex("00 C2 00 00 02 01 03")} << 0 << Text("abcde 5") << 35;
    // The first byte, 03, limits the copy to xyz; the w after it must not reach the buffer.
    QTest::newRow("terminal information") << Call{[](int h, QString& out) {
        unsigned char buffer[ORMALINK_TEXT_SIZE] = {};
        const int r = PJGetInputTerminalInformation(h, buffer);
        out = QString::fromLatin1(reinterpret_cast<const char*>(buffer));
        return r;
    }} << L{Ack(0x00, 0xC1, Hex("03") + "xyzw")}
                                          << L{Hex("00 C1 00 00 00")} << 0 << Text("xyz") << 34;
    // A null buffer counts as success here: the result is 0 and function 34 is reported, although
    // nothing is sent.
    QTest::newRow("terminal information, null buffer unsent")
        << Call{[](int h, QString&) { return PJGetInputTerminalInformation(h, nullptr); }} << L{}
        << L{} << 0 << QString() << 34;
    auto projectorName = Call{[](int h, QString& out) {
        char text[ORMALINK_TEXT_SIZE + 8];
        std::memset(text, 'Z', sizeof text);
        const int r = PJGetProjectorName(h, text);
        out = r == 0 ? QString("%1 %2").arg(text).arg(qstrlen(text)) : QString();
        return r;
    }};
    // The name ends at the first zero byte, so "rest" is dropped. The size 9 keeps the bytes after
    // that zero in the answer.
    QTest::newRow("projector name")
        << projectorName
        << L{Ack(0x00, 0x85, Hex("01 00 00")), Ack(0x03, 0x8A, QByteArray("Hall\0rest", 9))}
        << L{Hex("00 85 00 00 01 00"), Hex("03 8A 00 00 00")} << 0 << Text("Hall 4") << 37;
    QTest::newRow("projector name, unterminated answer cut")
        << projectorName
        << L{Ack(0x00, 0x85, Hex("01 00 00")), Ack(0x03, 0x8A, QByteArray(300, 'b'))}
        << L{Hex("00 85 00 00 01 00"), Hex("03 8A 00 00 00")} << 0 << QString(255, 'b') + " 255"
        << 37;
    // The first answer decides whether the name may be read at all; this one ends the call with
    // -101 before the second request.
    QTest::newRow("projector name, limited projector")
        << projectorName << L{Ack(0x00, 0x85, Hex("04 00 02"))} << L{Hex("00 85 00 00 01 00")}
        << -101 << QString() << 37;
    // 49 characters are one too many: the name field of the request is 49 bytes including a
    // terminating zero.
    QTest::newRow("set name of 49 characters unsent") << Call{[](int h, QString&) {
        return PJSetProjectorName(h, QByteArray(49, 'n').constData());
    }} << L{} << L{} << -10 << QString() << 38;
    // Length 32 hex is 50 data bytes: a leading zero, the four letters and 45 bytes of padding.
    QTest::newRow("set name") << Call{[](int h, QString&) { return PJSetProjectorName(h, "Hall"); }}
                              << L{Ack(0x03, 0x8B, Hex("00 00"))}
                              << L{Hex("03 8B 00 00 32 00") + QByteArray("Hall") +
                                   QByteArray(45, '\0')}
                              << 0 << QString() << 38;
    // The second data byte carries the refusal; it is 00 in the row above and 01 here, which
    // becomes -11.
    QTest::newRow("set name refused")
        << Call{[](int h, QString&) { return PJSetProjectorName(h, "Hall"); }}
        << L{Ack(0x03, 0x8B, Hex("00 01"))}
        << L{Hex("03 8B 00 00 32 00") + QByteArray("Hall") + QByteArray(45, '\0')} << -11
        << QString() << 38;

    // ---- Source information
    auto source2 = Call{[](int h, QString& out) {
        char t1[ORMALINK_SOURCE_TEXT_SIZE] = {}, t2[ORMALINK_SOURCE_TEXT_SIZE] = {},
             t3[ORMALINK_SOURCE_TEXT_SIZE] = {};
        unsigned char info[15] = {};
        const int r = PJGetSourceInformation2(h, 1, info, t1, t2, t3);
        out = QString("%1|%2|%3|%4").arg(t1, t2, t3).arg(info[0]);
        return r;
    }};
    // Bytes 12 to 18 and 20 to 26 hold the two seven-character texts. Byte 19 between them stays
    // zero.
    const QByteArray records = Status({{7, 1},
                                       {12, 'A'},
                                       {13, 'B'},
                                       {14, 'C'},
                                       {15, 'D'},
                                       {16, 'E'},
                                       {17, 'F'},
                                       {18, 'G'},
                                       {20, 'H'},
                                       {21, 'I'},
                                       {22, 'J'},
                                       {23, 'K'},
                                       {24, 'L'},
                                       {25, 'M'},
                                       {26, 'N'}});
    // Byte 3 of the second answer arrives as the first info byte, and bytes 38 and 39, at 0 and 1,
    // become the signs (+) and (-).
    QTest::newRow("source texts, older projector")
        << source2 << L{records, Ack(0x00, 0x92, DataOf(40, {{3, 9}, {38, 0}, {39, 1}}))}
        << L{kStatusRequest, Hex("00 92 00 00 01 FF")} << 0 << Text("ABCDEFG|HIJKLMN|H:(+) V:(-)|9")
        << 14;
    // The texts from the status survive the refused second read; the third text becomes --- and
    // the info stays zero, while the result is the refusal's -101.
    QTest::newRow("source texts, source read failed")
        << source2 << L{records, Refusal(0x00, 0x92, 0x00, 0x01)}
        << L{kStatusRequest, Hex("00 92 00 00 01 FF")} << -101 << Text("ABCDEFG|HIJKLMN|---|0")
        << 14;

    // ---- Usage, lamp, test pattern, viewer and sensor controls
    QTest::newRow("usage, limited projector")
        << Call{[](int h, QString& out) {
               // The start value -7 occurs in no expected output, so an output the export forgets
               // to write fails the row.
               int v[6] = {-7, -7, -7, -7, -7, -7};
               const int r = PJGetUsageInformation(h, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
               out = QString("%1 %2 %3 %4 %5 %6")
                         .arg(v[0])
                         .arg(v[1])
                         .arg(v[2])
                         .arg(v[3])
                         .arg(v[4])
                         .arg(v[5]);
               return r;
           }}
        << L{Ack(0x00, 0x85, Hex("04 00 02")), Counters(11, 0, 22), HourInformation()}
        << L{Hex("00 85 00 00 01 00"), Hex("03 8C 00 00 01 00"), Hex("03 8A 00 00 00")} << 0
        << Text("11 22 0 1 360000 3") << 36;
    QTest::newRow("lamp time, lamp 2") << Call{[](int h, QString&) {
        int a = 0, b = 0, c = 0;
        return PJGetLampTimeInformation(h, 2, &a, &b, &c);
    }} << L{} << L{} << -9 << QString() << 42;
    // Three requests fill the three outputs, with second parameters 00, 02 and 03. Each answer
    // repeats the two parameters before a little-endian value, here 10, 20 and 30 hex.
    QTest::newRow("lamp time") << Call{[](int h, QString& out) {
        int a = 0, b = 0, c = 0;
        const int r = PJGetLampTimeInformation(h, 1, &a, &b, &c);
        out = QString("%1 %2 %3").arg(a).arg(b).arg(c);
        return r;
    }}
                               << L{Ack(0x03, 0x96, Hex("01 00 10 00 00 00")),
                                    Ack(0x03, 0x96, Hex("01 02 20 00 00 00")),
                                    Ack(0x03, 0x96, Hex("01 03 30 00 00 00"))}
                               << L{Hex("03 96 00 00 02 01 00"), Hex("03 96 00 00 02 01 02"),
                                    Hex("03 96 00 00 02 01 03")}
                               << 0 << Text("16 32 48") << 42;
    QTest::newRow("test pattern") << Call{[](int h, QString& out) {
        int available = 0;
        const int r = PJGetTestPatternInformation(h, &available);
        out = QString::number(available);
        return r;
    }} << L{Ack(0x00, 0x85, Hex("01 00 02")), Ack(0x00, 0x85, Hex("02 00 00 00 00 01"))}
                                  << L{Hex("00 85 00 00 01 00"), Hex("00 85 00 00 01 02")} << 0
                                  << Text("1") << 43;
    // An invalid argument is refused before anything is sent. Function 0 in this and the next rows
    // means that no message may appear, not even for a failure.
    QTest::newRow("viewer control 4")
        << Call{[](int h, QString&) { return PJSetViewerControl(h, 4); }} << L{} << L{} << -9
        << QString() << 0;
    QTest::newRow("viewer control")
        << Call{[](int h, QString&) { return PJSetViewerControl(h, 2); }}
        << L{Ack(0x00, 0x85, Hex("02 00 00 07")), Ack(0x01, 0x90, Hex("00"))}
        << L{Hex("00 85 00 00 01 02"), Hex("01 90 00 00 01 02")} << 0 << QString() << 0;
    // The answer differs from the row above only in its last byte, 03 instead of 07, and that must
    // stop the control request.
    QTest::newRow("viewer control, no viewer")
        << Call{[](int h, QString&) { return PJSetViewerControl(h, 2); }}
        << L{Ack(0x00, 0x85, Hex("02 00 00 03"))} << L{Hex("00 85 00 00 01 02")} << -10 << QString()
        << 0;
    QTest::newRow("image sensor control")
        << Call{[](int h, QString&) { return PJSetImageSensorControl(h, 3); }} << L{Ack(0x03, 0x28)}
        << L{Hex("03 28 00 00 02 00 03")} << 0 << QString() << 0;
    QTest::newRow("image sensor picture, null buffer") << Call{[](int h, QString&) {
        short w = 0, ht = 0;
        return PJGetImageSensorPicture(h, 1, &w, &ht, nullptr);
    }} << L{} << L{} << -9 << QString() << 0;
    QTest::newRow("logo authority, handle -1")
        << Call{[](int, QString&) { return PJGetLogoAuthority(-1, "key"); }} << L{} << L{} << -2
        << QString() << 40;
    // The key is sent with its terminating zero, hence the size 4 and the length byte 04.
    QTest::newRow("logo authority refused")
        << Call{[](int h, QString&) { return PJGetLogoAuthority(h, "key"); }}
        << L{Ack(0x01, 0x88, Hex("01"))} << L{Hex("01 88 00 00 04") + QByteArray("key", 4)} << -9
        << QString() << 40;
    // The answer has 13 data bytes but the caller's array only 12, so the last one, 0D, must be
    // dropped.
    QTest::newRow("error status") << Call{[](int h, QString& out) {
        unsigned char status[12] = {};
        const int r = PJGetErrorStatus(h, status);
        out = QByteArray(reinterpret_cast<const char*>(status), 12).toHex();
        return r;
    }} << L{Ack(0x00, 0x88, Hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D"))}
                                  << L{Hex("00 88 00 00 00")} << 0
                                  << Text("0102030405060708090a0b0c") << 15;
    // The EE filling exposes bytes the export leaves unwritten. Status bytes 0 and 69 land at 0
    // and 1, byte 34 at 6 and byte 43 at 15; the other bytes among the first 20 must be zero.
    QTest::newRow("setting information, generation 0")
        << Call{[](int h, QString& out) {
               unsigned char record[48];
               std::memset(record, 0xEE, sizeof record);
               const int r = PJGetPjSettingInformation(h, record);
               out = QByteArray(reinterpret_cast<const char*>(record), 20).toHex();
               return r;
           }}
        << L{Status({{0, 1}, {69, 2}, {34, 0x11}, {43, 0x22}})} << L{kStatusRequest} << 0
        << Text("0102000000001100000000000000002200000000") << 33;
    QTest::newRow("image sensor state") << Call{[](int h, QString& out) {
        unsigned char state = 0;
        const int r = PJGetImageSensorInformation(h, &state);
        out = QString::number(state);
        return r;
    }} << L{Ack(0x03, 0x29, Hex("00 05"))}
                                        << L{Hex("03 29 00 00 01 00")} << 0 << Text("5") << 0;
}

void TestCommands::exports()
{
    QFETCH(Call, call);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(int, result);
    QFETCH(QString, outputs);
    QFETCH(int, function);

    // Opened before the answers are queued and the dialog is reset, so the row's script and
    // records belong to the call alone.
    const int handle = OpenLan(*m_pProjector);
    QVERIFY(handle >= 0);
    for (const QByteArray& answer : answers)
        m_pProjector->PushScript(pjsim::ReplyScript::Raw(answer));
    // Turned on after the open, and the records are cleared next, so a message counted below can
    // only come from the call under test.
    PJCommDevSetErrorMessageDisplay(1, 0, nullptr);
    m_pDialog->Reset();

    QString out;
    // This line runs the export and fills out, so it has to stand before the comparison of the
    // outputs.
    QCOMPARE(call.run(handle, out), result);
    QCOMPARE(out, outputs);

    QList<QByteArray> expected;
    // WithChecksum takes hex text, so the frame is turned back into hex to get its checksum.
    for (const QByteArray& frame : sent)
        expected.append(WithChecksum(frame.toHex().constData()));
    // Compares number, order and bytes of the frames, so an extra or missing request fails the row
    // too.
    QCOMPARE(m_pProjector->ReceivedFrames(), expected);

    int reported = 0, reportedResult = 0, owner = 0, hint = 0;
    m_pDialog->LastMessage(&reported, &reportedResult, &owner, &hint);
    // The reset dialog already reports function 0, so the absence of a message has to be proved by
    // the call count.
    if (function == 0) {
        QCOMPARE(m_pDialog->Calls("PJDispErrorMessageBox"), 0);
    } else {
        // A message is expected on success as well: rows with result 0 and a function number check
        // that the 0 was reported.
        QCOMPARE(reported, function);
        QCOMPARE(reportedResult, result);
    }
}

void TestCommands::everyOpenDevice()
{
    // A set addresses every open device with -1; the reads that take one
    // device refuse it and mark every device's result.
    pjsim::Projector second;
    QVERIFY(second.Listen());
    const int first = OpenLan(*m_pProjector);
    const int other = OpenLan(second);
    QVERIFY(first >= 0 && other >= 0);
    // No answer is scripted in this test, so the 0 relies on what both simulators reply by
    // themselves.
    QCOMPARE(PJSetPower(-1, 1), 0);
    QCOMPARE(m_pProjector->ReceivedFrames(), QList<QByteArray>{WithChecksum("02 00 00 00 00")});
    QCOMPARE(second.ReceivedFrames(), QList<QByteArray>{WithChecksum("02 00 00 00 00")});
    int value = 0;
    QCOMPARE(PJGetTestPatternInformation(-1, &value), -2);
    // The call had no single handle to attach its failure to, so -2 must be readable through each
    // open one. Both handles are left for cleanup() to close.
    QCOMPARE(PJGetFunctionResult(first), -2);
    QCOMPARE(PJGetFunctionResult(other), -2);
}

// Creates a QCoreApplication without a GUI, which the event processing in PumpEvents needs.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
