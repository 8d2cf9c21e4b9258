// pjsim [--address A] [--port N] [--count K] [--delay MS] [--model CODE]
//       [--warm-up MS] [--tftp] [--serial SPEED] [--log FILE]
// Puts K simulated projectors on A (default 127.0.0.1; only 127.0.0.0/8 is
// taken, so that a simulator never listens on a real interface), ports N ..
// N+K-1 (with N 0, each on a free port), and runs until it is stopped. One
// line per projector tells where it listens. CODE is the model code they
// report, 8 hex digits (byte 1 first; default 190010FF, a model of the
// shipped profile, so that every page of Lumora has something to show). With --serial, one
// more projector listens on a pseudo-terminal at SPEED bit/s; a line tells
// the device to open. A power on (02h 00h) reports the power status 01h
// (warming up) for the warm-up, then 04h (running); --warm-up 0 runs at
// once. With --tftp, the projectors' second LAN port (their own address)
// takes file transfers on A port 69 (root's rights needed), and the
// checksum they report is that of the last file received. With --log, every frame the loopback projectors
// receive or send is written to FILE as one line:
//   <projector> <address>:<port> in|out <hex bytes>
// pjsim --search ... answers the UDP search instead (SearchProgram.cpp).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTextStream>

#include <cstdio>

#include "pjsim/EpollCluster.h"
#include "pjsim/SearchProgram.h"
#include "pjsim/SerialEndpoint.h"
#include "pjsim/TftpServer.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pjsim"));
    if (pjsim::IsSearchProgram(app.arguments()))
        return pjsim::RunSearchProgram(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated projectors on loopback for tests and demos.\n"
        "pjsim --search [--address A] [--count K] [--search-port P] [--broadcast B]\n"
        "      [--name NAME] [--flags HEX] [--declared TEXT] [--value N] [--silent]\n"
        "      [--bad-magic] [--seq-offset N] [--delay MS] [--log]\n"
        "answers the UDP search instead (pjsim --search --help tells each option)."));
    parser.addHelpOption();
    const QCommandLineOption searchOption(
        QStringLiteral("search"),
        QStringLiteral("Answer the UDP search instead; see pjsim --search --help."));
    parser.addOption(searchOption);
    const QCommandLineOption addressOption(
        QStringLiteral("address"), QStringLiteral("Loopback address to listen on (127.x.x.x)."),
        QStringLiteral("A"), QStringLiteral("127.0.0.1"));
    parser.addOption(addressOption);
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("First port (0: free ports)."), QStringLiteral("N"),
        QString::number(pjsim::kDefaultFirstPort));
    const QCommandLineOption countOption(QStringLiteral("count"),
                                         QStringLiteral("Number of projectors."),
                                         QStringLiteral("K"), QStringLiteral("1"));
    const QCommandLineOption delayOption(QStringLiteral("delay"),
                                         QStringLiteral("Delay of every reply in ms."),
                                         QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption modelOption(QStringLiteral("model"),
                                         QStringLiteral("Model code, 8 hex digits."),
                                         QStringLiteral("CODE"), QStringLiteral("190010FF"));
    parser.addOption(portOption);
    parser.addOption(countOption);
    parser.addOption(delayOption);
    parser.addOption(modelOption);
    const QCommandLineOption warmUpOption(
        QStringLiteral("warm-up"),
        QStringLiteral("Warm-up after a power on in ms: the power status reads 01h (powering "
                       "on) that long, then 04h (running); 0 runs at once. Default %1.")
            .arg(pjsim::kDefaultWarmUpMs),
        QStringLiteral("MS"), QString::number(pjsim::kDefaultWarmUpMs));
    parser.addOption(warmUpOption);
    const QCommandLineOption tftpOption(
        QStringLiteral("tftp"),
        QStringLiteral("Take the file transfers of the second LAN port (a model with Lan2) on "
                       "port 69 of the address (needs root's rights)."));
    parser.addOption(tftpOption);
    const QCommandLineOption serialOption(
        QStringLiteral("serial"),
        QStringLiteral("Also put a projector on a pseudo-terminal at this speed."),
        QStringLiteral("SPEED"));
    parser.addOption(serialOption);
    const QCommandLineOption logOption(
        QStringLiteral("log"),
        QStringLiteral("Write every frame received and sent to FILE, one line each."),
        QStringLiteral("FILE"));
    parser.addOption(logOption);
    parser.process(app);

    QTextStream err(stderr);
    const QHostAddress address(parser.value(addressOption));
    if (address.protocol() != QAbstractSocket::IPv4Protocol ||
        (address.toIPv4Address() >> 24) != 127) {
        err << "pjsim: --address takes a loopback address 127.x.x.x (such as 127.0.0.2); "
               "a simulator never listens on a real interface\n";
        return 2;
    }
    bool okPort = false, okCount = false, okDelay = false;
    const int port = parser.value(portOption).toInt(&okPort);
    const int count = parser.value(countOption).toInt(&okCount);
    const int delay = parser.value(delayOption).toInt(&okDelay);
    if (!okPort || port < 0 || port > 65535) {
        err << "pjsim: --port takes a number from 0 to 65535\n";
        return 2;
    }
    if (!okCount || count < 1 || (port != 0 && port + count - 1 > 65535)) {
        err << "pjsim: --count takes a number from 1 such that every port stays below 65536\n";
        return 2;
    }
    if (!okDelay || delay < 0) {
        err << "pjsim: --delay takes a number of milliseconds from 0\n";
        return 2;
    }
    bool okWarmUp = false;
    const int warmUp = parser.value(warmUpOption).toInt(&okWarmUp);
    if (!okWarmUp || warmUp < 0 || warmUp > 60000) {
        err << "pjsim: --warm-up takes a number of milliseconds from 0 to 60000\n";
        return 2;
    }

    const QByteArray model = QByteArray::fromHex(parser.value(modelOption).toLatin1());
    if (parser.value(modelOption).size() != 8 || model.size() != 4) {
        err << "pjsim: --model takes 8 hexadecimal digits\n";
        return 2;
    }

    int serialSpeed = 0;
    if (parser.isSet(serialOption)) {
        bool okSpeed = false;
        serialSpeed = parser.value(serialOption).toInt(&okSpeed);
        if (!okSpeed || pjsim::SpeedConstantOf(serialSpeed) == 0) {
            err << "pjsim: --serial takes a standard speed in bit/s, such as 9600\n";
            return 2;
        }
    }

    QFile logFile;
    if (parser.isSet(logOption)) {
        if (parser.value(logOption).isEmpty()) {
            err << "pjsim: --log takes a file name\n";
            return 2;
        }
        logFile.setFileName(parser.value(logOption));
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "pjsim: cannot open the log file \"" << parser.value(logOption)
                << "\" for writing: " << logFile.errorString() << "\n";
            return 2;
        }
    }

    // All projectors' sockets in one epoll set: one process answers
    // hundreds of them at full pace.
    pjsim::EpollCluster cluster;
    const QString host = address.toString();
    if (!cluster.Start(address, static_cast<quint16>(port), count)) {
        err << "pjsim: cannot listen on " << host << " port range from " << port << "\n";
        return 1;
    }
    if (logFile.isOpen()) {
        cluster.SetTrafficObserver(
            [&logFile, &cluster, host](int projector, bool outgoing, const QByteArray& bytes) {
                const QByteArray line = QByteArray::number(projector) + ' ' + host.toLatin1() +
                                        ':' + QByteArray::number(cluster.Port(projector)) +
                                        (outgoing ? " out " : " in ") + bytes.toHex() + '\n';
                logFile.write(line);
                logFile.flush();
            });
    }
    QTextStream out(stdout);
    for (int i = 0; i < cluster.Count(); ++i) {
        cluster.At(i)->SetReplyDelay(delay);
        cluster.At(i)->State().power.warmUpMs = warmUp;
        // The second LAN port of a simulated projector is its own loopback
        // address: a file transfer to it never leaves the machine.
        cluster.At(i)->State().warp.texts["lan.ip"] = host.toLatin1();
        for (int b = 0; b < 4; ++b)
            cluster.At(i)->State().identity.modelCodes[size_t(b)] =
                static_cast<quint8>(model.at(b));
        out << "pjsim: projector " << i << " listening on " << host << ":" << cluster.Port(i)
            << "\n";
    }
    pjsim::TftpServer tftp;
    if (parser.isSet(tftpOption)) {
        if (!tftp.Listen(address, 69)) {
            err << "pjsim: cannot take file transfers on " << host << " port 69\n";
            return 1;
        }
        // The checksum the projectors report is the file's last two bytes,
        // as the tool writes them.
        tftp.SetFileHandler([&cluster, &out](const QString& name, const QByteArray& bytes) {
            const quint16 sum = bytes.size() < 2 ? 0
                                                 : quint16((quint8(bytes.at(bytes.size() - 2)) << 8) |
                                                           quint8(bytes.at(bytes.size() - 1)));
            const QByteArray text =
                "0x" + QByteArray::number(sum, 16).rightJustified(4, '0').toUpper();
            for (int i = 0; i < cluster.Count(); ++i)
                cluster.At(i)->State().warp.texts["cust.wp.ck.sum"] = text;
            out << "pjsim: received " << name << ", " << bytes.size() << " bytes\n";
            out.flush();
        });
        out << "pjsim: file transfers on " << host << ":69\n";
    }
    pjsim::SerialEndpoint serial;
    if (serialSpeed) {
        if (!serial.Open(serialSpeed)) {
            err << "pjsim: cannot open a pseudo-terminal\n";
            return 1;
        }
        for (int b = 0; b < 4; ++b)
            serial.State().identity.modelCodes[size_t(b)] = static_cast<quint8>(model.at(b));
        serial.State().power.warmUpMs = warmUp;
        out << "pjsim: serial projector at " << serialSpeed << " bit/s on " << serial.SlavePath()
            << "\n";
    }
    out.flush();
    std::fflush(stdout);
    return app.exec();
}
