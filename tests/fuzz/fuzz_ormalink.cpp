// Ormalink's answers to the any-command, the text reads and the logo and
// PC viewer transfers, from a projector on loopback that answers every
// request with the input's bytes. Whatever comes back, an answer stays
// inside its 4104-byte buffer, every text read ends with a 0 byte inside
// its buffer, nothing is written past a buffer's end, a result is one the
// call can give, and a transfer reported complete sent every byte of its
// file.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzSupport.h"

#include "libs/ormalink/OrmalinkTesting.h"
#include "libs/ormalink/ormalink.h"
#include "libs/ormawire/OrmawireTesting.h"

namespace {

std::mutex g_Lock;
QByteArray g_Answer;
QByteArray g_Received; // every request's bytes since the input began
int g_Handle = -1;

// The transfers take several exchanges: for them the projector answers
// request by request, each answer built from the next piece of the input
// (a flags byte, a length byte and that many data bytes): accepted with
// the piece's data, refused, the piece's bytes as they are, or no answer.
// Past the last piece every request is accepted with 80 bytes of 01h.
bool g_Framed = false;
int g_Piece = 0; // where the next piece begins in g_Answer

QByteArray Frame(quint8 classByte, quint8 command, const QByteArray& data)
{
    QByteArray frame;
    frame.append(char(classByte));
    frame.append(char(command));
    frame.append('\0');
    frame.append(char((data.size() >> 8) & 0x0F));
    frame.append(char(data.size() & 0xFF));
    frame.append(data);
    quint8 sum = 0;
    for (const char c : frame)
        sum = quint8(sum + quint8(c));
    frame.append(char(sum));
    return frame;
}

// The answer to one request frame (called under g_Lock).
QByteArray FramedAnswer(const QByteArray& request)
{
    const quint8 classByte = quint8(request[0]);
    const quint8 command = quint8(request[1]);
    if (g_Piece + 2 > g_Answer.size())
        return Frame(classByte | 0x20, command, QByteArray(80, '\1'));
    const quint8 flags = quint8(g_Answer[g_Piece]);
    const QByteArray data = g_Answer.mid(g_Piece + 2, quint8(g_Answer[g_Piece + 1]));
    g_Piece += 2 + data.size();
    switch (flags % 4) {
    case 0: return Frame(classByte | 0x20, command, data);
    case 1: return Frame(classByte | 0xA0, command, data.left(2));
    case 2: return data;
    default: return QByteArray();
    }
}

// The projector: accepts a connection and answers each request it reads.
void Projector(int listener)
{
    for (;;) {
        const int peer = accept(listener, nullptr, nullptr);
        if (peer < 0)
            continue;
        char request[8192];
        QByteArray pending;
        for (;;) {
            const ssize_t n = recv(peer, request, sizeof request, 0);
            if (n <= 0)
                break;
            QByteArray answer;
            {
                std::lock_guard<std::mutex> lock(g_Lock);
                g_Received.append(request, int(n));
                if (!g_Framed) {
                    answer = g_Answer;
                    pending.clear();
                } else {
                    pending.append(request, int(n));
                    while (pending.size() >= 6) {
                        const int length =
                            6 + ((quint8(pending[3]) & 0x0F) << 8) + quint8(pending[4]);
                        if (pending.size() < length)
                            break;
                        answer += FramedAnswer(pending.left(length));
                        pending.remove(0, length);
                    }
                }
            }
            if (!answer.isEmpty() &&
                send(peer, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL) < 0)
                break;
        }
        close(peer);
    }
}

constexpr unsigned char kGuard = 0xA5;

// A buffer with a guard zone after its size bytes.
struct Guarded
{
    explicit Guarded(int size)
        : size(size),
          bytes(size_t(size) + 64, kGuard)
    {
    }
    unsigned char* data() { return bytes.data(); }
    char* text() { return reinterpret_cast<char*>(bytes.data()); }
    bool Intact() const
    {
        for (size_t i = size_t(size); i < bytes.size(); ++i)
            if (bytes[i] != kGuard)
                return false;
        return true;
    }
    bool Ended() const { return std::memchr(bytes.data(), 0, size_t(size)) != nullptr; }
    int size;
    std::basic_string<unsigned char> bytes;
};

QByteArray Received()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_Received;
}

// A file of size bytes that no two blocks share.
QByteArray WriteFile(const QString& path, int size, const QByteArray& head)
{
    QByteArray bytes = head;
    for (int i = 0; bytes.size() < size; ++i)
        bytes.append(char((i * 7 + i / 251) & 0xFF));
    bytes.truncate(size);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(bytes) == bytes.size(),
               "transfer file written");
    return bytes;
}

// Every block of the file went out, in the block size of the transfer.
bool AllSent(const QByteArray& file, int blockSize, const QByteArray& received)
{
    int from = 0;
    for (int at = 0; at < file.size(); at += blockSize) {
        const int found = received.indexOf(file.mid(at, blockSize), from);
        if (found < 0)
            return false;
        from = found + 1;
    }
    return true;
}

void Logo(quint8 choice)
{
    const QString path = fuzz::TempPath(QStringLiteral("logo.bmp"));
    const int size = 1 + (choice / 9) * 100;
    const QByteArray file = WriteFile(path, size, QByteArrayLiteral("BM"));
    const int blocks = (size + 1023) / 1024;
    const int prepared = PJInitLogo(g_Handle, path.toUtf8().constData());
    FUZZ_CHECK(prepared != -1 && prepared != 0, "a logo's preparation: blocks or a failure");
    if (prepared < 0) {
        FUZZ_CHECK(PJSetLogo(0) == -18, "a failed preparation leaves no upload");
        return;
    }
    FUZZ_CHECK(prepared == blocks, "a logo's blocks");
    const bool oneBlock = choice & 1;
    int left = blocks;
    for (int call = 0; call < blocks; ++call) {
        const int result = PJSetLogo(oneBlock ? 1 : 0);
        FUZZ_CHECK(result != -1 && result < left, "a logo's blocks left, or a failure");
        if (result < 0)
            break;
        left = result;
        if (result == 0) {
            FUZZ_CHECK(AllSent(file, 1024, Received()), "a logo reported sent went out whole");
            FUZZ_CHECK(PJSetLogo(0) == -18, "a sent logo leaves no upload");
            break;
        }
    }
    // Nothing stays prepared for the next input: a prepare that fails
    // leaves no upload behind.
    PJInitLogo(g_Handle, nullptr);
}

void Viewer(quint8 choice)
{
    Guarded values(8);
    auto* v = reinterpret_cast<unsigned short*>(values.data());
    const int info = PJGetPcViewerInformation(g_Handle, v, v + 1, v + 2, v + 3);
    FUZZ_CHECK(info != -1 && values.Intact(), "viewer information");
    FUZZ_CHECK(PJClearPcViewerCacheFile(g_Handle) != -1, "viewer cache cleared");
    const int control = PJSetViewerControl(g_Handle, choice / 9 % 4);
    FUZZ_CHECK(control != -1 && control != -9, "viewer control");
    FUZZ_CHECK(PJGetLogoAuthority(g_Handle, choice & 1 ? "1234" : nullptr) != -1, "logo authority");
}

void ViewerFile(quint8 choice)
{
    // A small picture the conversion module turns into the file it sends.
    const QString path = fuzz::TempPath(QStringLiteral("viewer.bmp"));
    static const QByteArray kBitmap = QByteArray::fromHex(
        "424d460000000000000036000000280000000200000002000000010018000000000010000000130b0000130b"
        "00000000000000000000ff000000ff00000000ff00ff000000");
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(kBitmap) == kBitmap.size(),
               "picture written");
    file.close();
    const int slot = choice / 9 % 4;
    const QByteArray name = path.toUtf8();
    const int result = PJSetPcViewerFile(g_Handle, name.constData(), 0, choice & 1, slot, 0);
    FUZZ_CHECK(result != -1 && result <= 0, "a viewer transfer: done or a failure");
    // A transfer left half done would resume in the next input: cancel it.
    PJSetPcViewerFile(g_Handle, name.constData(), 2, 0, slot, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    std::thread(Projector, listener).detach();
    // Short answer waits and gaps, no resends and no LAN recovery.
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 1);
    OrmawireTimingSet(ORMAWIRE_T_LAN_RECEIVE, 1);
    for (int entry = 0; entry < ORMALINK_T_COUNT; ++entry)
        OrmalinkTimingSet(entry, 1);
    PJCommDevSetAckTimeout(20);
    PJCommDevSetAckTimeoutAndReSendCount(ORMALINK_KIND_LAN, 20, 0);
    PJSetLanRecoveryParameter(0, 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    g_Handle = PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.c_str(), 1);
    if (g_Handle < 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Answer = fuzz::Bytes(data + 1, size - 1);
        g_Received.clear();
        g_Framed = data[0] % 9 >= 6;
        g_Piece = 0;
    }
    switch (data[0] % 9) {
    case 0: {
        // A status request: class 00h, code BFh, one data byte.
        const unsigned char frame[] = {0x00, 0xBF, 0x00, 0x00, 0x01, 0x02, 0xC2};
        Guarded answer(ORMALINK_ANSWER_SIZE);
        int length = -1;
        PJAnyCommand(g_Handle, frame, int(sizeof frame), answer.data(), &length);
        FUZZ_CHECK(length >= 0 && length <= ORMALINK_ANSWER_SIZE && answer.Intact(),
                   "any-command answer");
        break;
    }
    case 1: {
        const unsigned char text[] = "%1POWR ?\r";
        Guarded answer(ORMALINK_ANSWER_SIZE);
        int length = -1;
        PJAnyCommandEx(g_Handle, text, int(sizeof text - 1), answer.data(), &length, 5);
        FUZZ_CHECK(length >= 0 && length <= ORMALINK_ANSWER_SIZE && answer.Intact(), "raw answer");
        break;
    }
    case 2: {
        Guarded name(ORMALINK_TEXT_SIZE);
        if (PJGetProjectorName(g_Handle, name.text()) == 0)
            FUZZ_CHECK(name.Ended(), "name ended inside its buffer");
        FUZZ_CHECK(name.Intact(), "projector name");
        break;
    }
    case 3: {
        Guarded name(ORMALINK_TEXT_SIZE);
        if (PJGetInputTerminalName(g_Handle, data[0] / 6 % 4, 1, name.text()) == 0)
            FUZZ_CHECK(name.Ended(), "name ended inside its buffer");
        FUZZ_CHECK(name.Intact(), "terminal name");
        break;
    }
    case 4: {
        Guarded info(15), a(ORMALINK_SOURCE_TEXT_SIZE), b(ORMALINK_SOURCE_TEXT_SIZE),
            c(ORMALINK_SOURCE_TEXT_SIZE);
        PJGetSourceInformation2(g_Handle, 1, info.data(), a.text(), b.text(), c.text());
        FUZZ_CHECK(info.Intact() && a.Intact() && b.Intact() && c.Intact(), "source texts");
        break;
    }
    case 5: {
        Guarded buffer(ORMALINK_TEXT_SIZE);
        PJGetInputTerminalInformation(g_Handle, buffer.data());
        FUZZ_CHECK(buffer.Intact(), "terminal information");
        break;
    }
    case 6: Logo(data[0]); break;
    case 7: Viewer(data[0]); break;
    default: ViewerFile(data[0]); break;
    }
    return 0;
}
