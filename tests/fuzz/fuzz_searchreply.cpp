// Lumora's search reply handling: any datagram from any sender of the
// search's subnet (all on loopback: this PC is 127.0.0.2/24, so an accept
// never leaves the machine). Whatever the replies, the found list holds
// every address once, never this PC's nor the subnet's network or
// broadcast address, and an address other than a sender only inside the
// subnet.

#include <QSet>

#include <algorithm>

#include "FuzzSupport.h"

#include "search/PJSearchUdp.h"

namespace {

const QHostAddress kOwn(QStringLiteral("127.0.0.2"));
const QHostAddress kMask(QStringLiteral("255.255.255.0"));

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CSearchUdpSettings settings;
    settings.bindAddress = QHostAddress(QHostAddress::LocalHost);
    settings.bindPort = 0;
    settings.destinationPort = 9; // discard: an accept goes nowhere
    PJSearchUdp search(nullptr, (data[0] & 1) ? PJSearchUdp::AppFlagCheckBit : 0,
                       {kOwn, QHostAddress(QStringLiteral("127.0.0.255"))}, settings);
    search.SetNetmask(kMask);

    // The input is a run of datagrams: one byte for the sender's last
    // number, two for the length, then the bytes.
    QSet<quint32> senders;
    size_t at = 1;
    while (at + 3 <= size) {
        const quint32 sender = 0x7F000000u | data[at];
        const size_t length =
            std::min<size_t>(size_t(data[at + 1]) | (size_t(data[at + 2]) << 8), size - at - 3);
        at += 3;
        search.f_HandleReply(fuzz::Bytes(data + at, length), QHostAddress(sender));
        senders.insert(sender);
        at += length;
    }

    QSet<quint32> seen;
    for (int i = 0; i < search.PJListCount(); ++i) {
        PJSearchInfo info;
        FUZZ_CHECK(search.GetPJInfo(i, &info) == 1, "entry read");
        bool v4 = false;
        const quint32 address = info.address.toIPv4Address(&v4);
        FUZZ_CHECK(v4, "IPv4 entries only");
        FUZZ_CHECK(!seen.contains(address), "every address once");
        seen.insert(address);
        FUZZ_CHECK(address != kOwn.toIPv4Address(), "never this PC");
        FUZZ_CHECK(address != 0x7F000000u && address != 0x7F0000FFu,
                   "never the network or broadcast address");
        FUZZ_CHECK(senders.contains(address) || (address & 0xFFFFFF00u) == 0x7F000000u,
                   "a declared address only inside the subnet");
    }
    return 0;
}
