// Ormalink's answers to the any-command and to the text reads, from a
// projector on loopback that answers every request with the input's bytes.
// Whatever comes back, an answer stays inside its 4104-byte buffer, every
// text read ends with a 0 byte inside its buffer, and nothing is written
// past a buffer's end.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
int g_Handle = -1;

// The projector: accepts a connection and answers each request it reads.
void Projector(int listener)
{
    for (;;) {
        const int peer = accept(listener, nullptr, nullptr);
        if (peer < 0)
            continue;
        char request[8192];
        for (;;) {
            const ssize_t n = recv(peer, request, sizeof request, 0);
            if (n <= 0)
                break;
            QByteArray answer;
            {
                std::lock_guard<std::mutex> lock(g_Lock);
                answer = g_Answer;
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
    }
    switch (data[0] % 6) {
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
    default: {
        Guarded buffer(ORMALINK_TEXT_SIZE);
        PJGetInputTerminalInformation(g_Handle, buffer.data());
        FUZZ_CHECK(buffer.Intact(), "terminal information");
        break;
    }
    }
    return 0;
}
