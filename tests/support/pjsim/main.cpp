// pjsim --port N --count K [--delay MS] [--model CODE] [--serial SPEED]
// Puts K simulated projectors on 127.0.0.1 ports N .. N+K-1 (with N 0, each
// on a free port) and runs until it is stopped. One line per projector tells
// where it listens. CODE is the model code they report, 8 hex digits (byte 1
// first; default 00000000). With --serial, one more projector listens on a
// pseudo-terminal at SPEED bit/s; a line tells the device to open.
// pjsim --search ... answers the UDP search instead (SearchProgram.cpp).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "pjsim/EpollCluster.h"
#include "pjsim/SearchProgram.h"
#include "pjsim/SerialEndpoint.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pjsim"));
    if (pjsim::IsSearchProgram(app.arguments()))
        return pjsim::RunSearchProgram(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated projectors on 127.0.0.1 for tests and demos."));
    parser.addHelpOption();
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
                                         QStringLiteral("CODE"), QStringLiteral("00000000"));
    parser.addOption(portOption);
    parser.addOption(countOption);
    parser.addOption(delayOption);
    parser.addOption(modelOption);
    const QCommandLineOption serialOption(
        QStringLiteral("serial"),
        QStringLiteral("Also put a projector on a pseudo-terminal at this speed."),
        QStringLiteral("SPEED"));
    parser.addOption(serialOption);
    parser.process(app);

    QTextStream err(stderr);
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

    // All projectors' sockets in one epoll set: one process answers
    // hundreds of them at full pace.
    pjsim::EpollCluster cluster;
    if (!cluster.Start(static_cast<quint16>(port), count)) {
        err << "pjsim: cannot listen on 127.0.0.1 port range from " << port << "\n";
        return 1;
    }
    QTextStream out(stdout);
    for (int i = 0; i < cluster.Count(); ++i) {
        cluster.At(i)->SetReplyDelay(delay);
        for (int b = 0; b < 4; ++b)
            cluster.At(i)->State().identity.modelCodes[size_t(b)] = static_cast<quint8>(model.at(b));
        out << "pjsim: projector " << i << " listening on 127.0.0.1:" << cluster.Port(i)
            << "\n";
    }
    pjsim::SerialEndpoint serial;
    if (serialSpeed) {
        if (!serial.Open(serialSpeed)) {
            err << "pjsim: cannot open a pseudo-terminal\n";
            return 1;
        }
        for (int b = 0; b < 4; ++b)
            serial.State().identity.modelCodes[size_t(b)] = static_cast<quint8>(model.at(b));
        out << "pjsim: serial projector at " << serialSpeed << " bit/s on "
            << serial.SlavePath() << "\n";
    }
    out.flush();
    std::fflush(stdout);
    return app.exec();
}
