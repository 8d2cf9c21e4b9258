// Ormawire's receive path and its DvtUsb.ini. Most inputs are the bytes a
// projector sends, on one of the three transports the input's hash picks:
// a serial line (a pseudo-terminal), a TCP connection from a peer on
// 127.0.0.1, or USB input reports of the hidapi stand-in linked into this
// program (the input cut into reports, each led by its size). Every frame
// that comes out has the length its header gives and a good checksum and
// is a run of the bytes the projector sent, later than the frame before
// of its projector id, and the raw receive hands out no more than its
// buffer; a frame of its own ends each input's bytes and must come out,
// so that no input's bytes reach the next. Over TCP and USB
// the raw receive alone gives the bytes sent, all of them and in order
// (from USB, the data bytes of the reports the transport must take).
// Inputs that begin with "[" are also read as DvtUsb.ini: each value is a
// 16-bit number, and the values written back in the file's own form read
// back the same.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../ormawire/FakeHid.h"
#include "FuzzSupport.h"

#include "libs/ormawire/OrmawireTesting.h"
#include "libs/ormawire/ormawire.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

int g_Master = -1; // the pseudo-terminal's side of the projector
int g_Serial = -1;
int g_Peer = -1; // the TCP peer's end of the connection
int g_Lan = -1;
int g_Usb = -1;
const QString kHidPath = QStringLiteral("/fake/hid-fuzz");
constexpr unsigned char kReportId = 3;

// The bytes the projector sent since the input began, and where the last
// frame handed out for each projector id (byte 2) was found in them: each
// id has a queue of its own, so frames come out in the order sent only
// within one id.
QByteArray g_Sent;
int g_FrameAt[256];

// The frame that ends each input's bytes, of a projector id of its own.
const QByteArray kMarker = QByteArray::fromHex("2000fe0004465a4e4454");
bool g_MarkerSeen = false;

// Takes the queued frames; a 0 means none was queued and new bytes were
// cut into frames, so it takes two in a row to end.
void Drain(int device)
{
    static unsigned char buffer[16416];
    for (int turn = 0, empty = 0; turn < 4096 && empty < 2; ++turn) {
        const int n = ReceiveData(device, 0, buffer);
        FUZZ_CHECK(n >= 0, "receive on an open line");
        empty = n == 0 ? empty + 1 : 0;
        if (n == 0)
            continue;
        FUZZ_CHECK(n >= 6 && n <= 4101, "a frame's length");
        FUZZ_CHECK(n == ((buffer[3] & 0x0F) << 8) + buffer[4] + 6, "the length the header gives");
        FUZZ_CHECK(buffer[n - 1] == static_cast<unsigned char>(CheckSumCal(buffer, n - 1)),
                   "a good checksum");
        int& last = g_FrameAt[buffer[2]];
        const int found =
            g_Sent.indexOf(QByteArray(reinterpret_cast<const char*>(buffer), n), last + 1);
        if (found <= last)
            std::fprintf(stderr, "device %d: frame %s after %d of\n%s\n", device,
                         QByteArray(reinterpret_cast<const char*>(buffer), n).toHex().constData(),
                         last, g_Sent.toHex().constData());
        FUZZ_CHECK(found > last, "a frame is a run of the bytes sent, after the one before");
        last = found;
        if (n == kMarker.size() && std::memcmp(buffer, kMarker.constData(), size_t(n)) == 0)
            g_MarkerSeen = true;
    }
}

// Ends an input's frames: the marker frame goes after its bytes (again
// after a while when an unfinished frame of the input took it in) and the
// frames are taken until it comes out, then every frame still queued, so
// that the next input starts on an empty line.
void Finish(int device, const std::function<void(const QByteArray&)>& send)
{
    g_MarkerSeen = false;
    for (int attempt = 0; attempt < 8 && !g_MarkerSeen; ++attempt) {
        send(kMarker);
        QElapsedTimer timer;
        timer.start();
        while (!g_MarkerSeen && timer.elapsed() < 50)
            Drain(device);
    }
    FUZZ_CHECK(g_MarkerSeen, "the frame after the input's bytes comes out");
    Drain(device);
}

// Bytes into a descriptor as it takes them, each piece received as frames
// before the next (or not at all when raw).
void Feed(int fd, int device, const QByteArray& bytes, bool frames)
{
    if (bytes.isEmpty())
        return;
    int at = 0;
    int stuck = 0;
    while (at < bytes.size() && stuck < 4) {
        const ssize_t written =
            write(fd, bytes.constData() + at, size_t(std::min(1024, int(bytes.size()) - at)));
        FUZZ_CHECK(written >= 0, "line written");
        stuck = written == 0 ? stuck + 1 : 0;
        g_Sent.append(bytes.constData() + at, int(written));
        at += int(written);
        if (frames)
            Drain(device);
    }
}

// The raw receive until it has given expected's bytes (and the marker
// after them): nothing lost, added or reordered.
void RawAll(int device, const QByteArray& expected, const QByteArray& marker)
{
    static unsigned char raw[16416];
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    while (got.size() < expected.size() + marker.size() && timer.elapsed() < 5000) {
        const int n = _ReceiveData2(device, 0, raw, 1);
        FUZZ_CHECK(n >= 0 && n <= 8208, "raw receive within its buffer");
        got.append(reinterpret_cast<const char*>(raw), n);
    }
    if (got != expected + marker)
        std::fprintf(stderr, "device %d: sent %d bytes, received %d:\n%s\n%s\n", device,
                     int(expected.size() + marker.size()), int(got.size()),
                     (expected + marker).toHex().constData(), got.toHex().constData());
    FUZZ_CHECK(got == expected + marker, "the raw receive gives the bytes sent");
}

void Serial(const QByteArray& input)
{
    // The pseudo-terminal takes what fits: the input goes in pieces, each
    // received before the next.
    Feed(g_Master, g_Serial, input, true);
    Finish(g_Serial, [](const QByteArray& marker) { Feed(g_Master, g_Serial, marker, false); });
}

void Lan(const QByteArray& input, bool raw)
{
    Feed(g_Peer, g_Lan, input, !raw);
    if (raw)
        RawAll(g_Lan, input, QByteArray());
    else
        Finish(g_Lan, [](const QByteArray& marker) { Feed(g_Peer, g_Lan, marker, false); });
}

// The input as input reports, each led by its size (1 to 64 bytes); the
// data the transport must take from them (the report id its own, a length
// byte that fits the report and what came).
void Usb(const QByteArray& input, bool raw)
{
    QByteArray expected;
    int at = 0;
    while (at < input.size()) {
        const int size = 1 + quint8(input[at]) % 64;
        const QByteArray report = input.mid(at + 1, size);
        at += 1 + size;
        const int n = report.size();
        fakehid::PushInput(kHidPath, report);
        if (n < 2 || quint8(report[0]) != kReportId)
            continue;
        const int length = quint8(report[1]);
        if (length > 0 && length <= 62 && length <= n - 2)
            expected += report.mid(2, length);
    }
    g_Sent = expected;
    // A last report that shows the reader went past every report before.
    const QByteArray marker("\x03\x03"
                            "END",
                            5);
    fakehid::PushInput(kHidPath, marker);
    if (raw) {
        RawAll(g_Usb, expected, marker.mid(2));
        return;
    }
    g_Sent += marker.mid(2);
    Finish(g_Usb, [](const QByteArray& frame) {
        g_Sent += frame;
        fakehid::PushInput(kHidPath, QByteArray(1, char(kReportId)) + char(frame.size()) + frame);
    });
}

// The TCP peer: the connection Ormawire opens at start-up.
int ListenOnLoopback(quint16* port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    *port = ntohs(address.sin_port);
    return listener;
}

void UsbSettings(const QByteArray& input)
{
    const auto store = [](const QByteArray& bytes) {
        QFile file(QStringLiteral("DvtUsb.ini"));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    };
    FUZZ_CHECK(store(input), "DvtUsb.ini written");
    unsigned v[5];
    OrmawireUsbSettingsGet(&v[0], &v[1], &v[2], &v[3], &v[4]);
    for (unsigned value : v)
        FUZZ_CHECK(value <= 0xFFFF, "16-bit values");
    const QByteArray canonical =
        QStringLiteral("[HID_INFO]\r\nVID=%1\r\nUsagePage=%2\r\nUsage=%3\r\nReportID=%4\r\n"
                       "Read_Wait=%5\r\n")
            .arg(v[0])
            .arg(v[1])
            .arg(v[2])
            .arg(v[3])
            .arg(v[4])
            .toLatin1();
    FUZZ_CHECK(store(canonical), "DvtUsb.ini rewritten");
    unsigned w[5];
    OrmawireUsbSettingsGet(&w[0], &w[1], &w[2], &w[3], &w[4]);
    for (int i = 0; i < 5; ++i)
        FUZZ_CHECK(w[i] == v[i], "the values read back the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    // Short gaps: a frame collection ends 1 ms after the last byte, a
    // socket is polled for 1 ms.
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 1);
    OrmawireTimingSet(ORMAWIRE_T_LAN_RECEIVE, 1);
    QDir::setCurrent(QFileInfo(fuzz::TempPath(QStringLiteral("x"))).path());
    g_Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (g_Master < 0 || grantpt(g_Master) != 0 || unlockpt(g_Master) != 0)
        std::abort();
    const char* slave = ptsname(g_Master);
    if (!slave)
        std::abort();
    g_Serial = AppendDeviceData(ORMAWIRE_KIND_SERIAL, slave, "38400");
    if (g_Serial < 0 || OpenDevice(g_Serial, 1) != 0)
        std::abort();

    quint16 port = 0;
    const int listener = ListenOnLoopback(&port);
    g_Lan = AppendDeviceData(ORMAWIRE_KIND_LAN, "127.0.0.1", std::to_string(port).c_str());
    if (g_Lan < 0 || OpenDevice(g_Lan, 1) != 0)
        std::abort();
    g_Peer = accept(listener, nullptr, nullptr);
    if (g_Peer < 0)
        std::abort();
    close(listener);

    // One projector on USB; the transport reads its settings when it first
    // lists the devices, so they are in place before.
    {
        QFile ini(QStringLiteral("DvtUsb.ini"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        ini.write("[HID_INFO]\r\nVID=4660\r\nREPORTID=3\r\nREAD_WAIT=1\r\n");
    }
    fakehid::SetDevices({fakehid::Device{kHidPath, 4660, 1, 0xFF01, 1}});
    g_Usb = AppendDeviceData(ORMAWIRE_KIND_USB, "USB1", "");
    if (_USBStart() != 1 || g_Usb < 0 || OpenDevice(g_Usb, 1) != 0)
        std::abort();
    // The marker's projector takes its row now, before the inputs' own
    // projectors can fill the table.
    std::fill(std::begin(g_FrameAt), std::end(g_FrameAt), -1);
    Serial(QByteArray());
    Lan(QByteArray(), false);
    Usb(QByteArray(), false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.startsWith('['))
        UsbSettings(input);
    g_Sent.clear();
    std::fill(std::begin(g_FrameAt), std::end(g_FrameAt), -1);
    switch (fuzz::Hash(input) % 5) {
    case 0:
    case 1: Serial(input); break;
    case 2: Lan(input, false); break;
    case 3: Lan(input, true); break;
    default: Usb(input, fuzz::Hash(input) / 5 % 2 == 0); break;
    }
    return 0;
}
