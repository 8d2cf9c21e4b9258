// Ormawire's receive path and its DvtUsb.ini. Most inputs are the bytes a
// projector sends on a serial line (a pseudo-terminal): every frame that
// comes out has the length its header gives and a good checksum, and the
// raw receive hands out no more than its buffer. Inputs that begin with
// "[" are also read as DvtUsb.ini: each value is a 16-bit number, and the
// values written back in the file's own form read back the same.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FuzzSupport.h"

#include "libs/ormawire/OrmawireTesting.h"
#include "libs/ormawire/ormawire.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

int g_Master = -1;
int g_Device = -1;

void Drain()
{
    static unsigned char buffer[16416];
    for (int turn = 0; turn < 64; ++turn) {
        const int n = ReceiveData(g_Device, 0, buffer);
        FUZZ_CHECK(n >= 0, "receive on an open line");
        if (n == 0)
            break;
        FUZZ_CHECK(n >= 6 && n <= 4101, "a frame's length");
        FUZZ_CHECK(n == ((buffer[3] & 0x0F) << 8) + buffer[4] + 6, "the length the header gives");
        FUZZ_CHECK(buffer[n - 1] == static_cast<unsigned char>(CheckSumCal(buffer, n - 1)),
                   "a good checksum");
    }
}

void Frames(const QByteArray& input)
{
    // The pseudo-terminal takes what fits: the input goes in pieces, each
    // received before the next.
    int at = 0;
    int stuck = 0;
    while (at < input.size() && stuck < 4) {
        const ssize_t written =
            write(g_Master, input.constData() + at, size_t(std::min(1024, int(input.size()) - at)));
        FUZZ_CHECK(written >= 0, "line written");
        stuck = written == 0 ? stuck + 1 : 0;
        at += int(written);
        Drain();
    }
    static unsigned char raw[16416];
    const int n = _ReceiveData2(g_Device, 0, raw, 1);
    FUZZ_CHECK(n >= 0 && n <= 8208, "raw receive within its buffer");
    Drain();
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
    // Short gaps: a frame collection ends 1 ms after the last byte.
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 1);
    QDir::setCurrent(QFileInfo(fuzz::TempPath(QStringLiteral("x"))).path());
    g_Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (g_Master < 0 || grantpt(g_Master) != 0 || unlockpt(g_Master) != 0)
        std::abort();
    const char* slave = ptsname(g_Master);
    if (!slave)
        std::abort();
    g_Device = AppendDeviceData(ORMAWIRE_KIND_SERIAL, slave, "38400");
    if (g_Device < 0 || OpenDevice(g_Device, 1) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.startsWith('['))
        UsbSettings(input);
    Frames(input);
    return 0;
}
