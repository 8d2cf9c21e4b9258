// pjsim --search [--address A] [--count K] [--search-port P] [--broadcast B]
//       [--name NAME] [--flags HEX] [--declared TEXT] [--value N] [--silent]
//       [--bad-magic] [--seq-offset N] [--delay MS] [--log]
// Puts K search responders on A, A+1, ... (default 127.0.0.1, one) at port
// P (default 5320), each also taking broadcasts to B when given. Addresses
// must lie in 127.0.0.0/8: the simulator never listens on a real network.
// With --log every datagram received is printed as one line:
//   pjsim: search <responder> got command <c> seq <s> from <address>:<port>

#include "pjsim/SearchProgram.h"

#include "pjsim/SearchResponder.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace pjsim {

namespace {

bool IsLoopback(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol &&
           (address.toIPv4Address() >> 24) == 127;
}

} // namespace

// Compares whole arguments, so --search-port alone does not select this mode.
bool IsSearchProgram(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--search"));
}

// Returns 2 for an argument it refuses, 1 when a socket cannot be bound, and otherwise the exit
// code of the event loop. The responders live in a local cluster, so they answer only while
// app.exec() runs.
int RunSearchProgram(QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated projectors answering the UDP search on loopback."));
    parser.addHelpOption();
    // Its value is not read here. It is registered because the parser would otherwise reject
    // --search as an unknown option.
    const QCommandLineOption search(QStringLiteral("search"), QStringLiteral("Search mode."));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("First responder address (127.x.x.x)."),
                                     QStringLiteral("A"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("Responders."),
                                   QStringLiteral("K"), QStringLiteral("1"));
    const QCommandLineOption port(QStringLiteral("search-port"), QStringLiteral("UDP port."),
                                  QStringLiteral("P"), QStringLiteral("5320"));
    const QCommandLineOption broadcast(QStringLiteral("broadcast"),
                                       QStringLiteral("Broadcast address to listen on too."),
                                       QStringLiteral("B"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Projector name."),
                                  QStringLiteral("NAME"), QStringLiteral("PJ-SIM"));
    const QCommandLineOption flags(QStringLiteral("flags"),
                                   QStringLiteral("Application flags, hexadecimal."),
                                   QStringLiteral("HEX"), QStringLiteral("2000"));
    const QCommandLineOption declared(QStringLiteral("declared"),
                                      QStringLiteral("Declared address text."),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption value(QStringLiteral("value"), QStringLiteral("Value at 20."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption badMagic(QStringLiteral("bad-magic"),
                                      QStringLiteral("Answer with a wrong magic."));
    const QCommandLineOption seqOffset(QStringLiteral("seq-offset"),
                                       QStringLiteral("Added to the sequence number."),
                                       QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Reply delay in ms."),
                                   QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Print every datagram."));
    parser.addOptions({search, address, count, port, broadcast, name, flags, declared, value,
                       silent, badMagic, seqOffset, delay, log});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // it knows.
    parser.process(app);

    QTextStream err(stderr);
    const QHostAddress first(parser.value(address));
    bool ok = false;
    const int responders = parser.value(count).toInt(&ok);
    if (!IsLoopback(first) || !ok || responders < 1 ||
        (first.toIPv4Address() & 0x00ffffffu) + quint32(responders) > 0x00ffffffu) {
        err << "pjsim: --address takes a 127.x.x.x address and --count a number from 1 that "
               "stays inside 127.0.0.0/8\n";
        return 2;
    }
    // Checked as an int before it is narrowed to quint16, where 65536 would become 0. Port 0 is
    // refused because each responder would then get a free port of its own instead of the shared
    // one.
    const int udpPort = parser.value(port).toInt(&ok);
    if (!ok || udpPort < 1 || udpPort > 65535) {
        err << "pjsim: --search-port takes a number from 1 to 65535\n";
        return 2;
    }
    // Stays null without --broadcast, and a null address tells Listen to open no broadcast socket.
    QHostAddress broadcastAddress;
    if (parser.isSet(broadcast)) {
        broadcastAddress = QHostAddress(parser.value(broadcast));
        if (!IsLoopback(broadcastAddress)) {
            err << "pjsim: --broadcast takes a 127.x.x.x address\n";
            return 2;
        }
    }
    SearchScript script;
    script.name = parser.value(name).toUtf8();
    // Read in base 16, so the default text 2000 means 0x2000.
    script.flags = parser.value(flags).toUInt(&ok, 16);
    // Left null when the option is absent, which makes BuildReply declare the responder's own
    // address.
    if (parser.isSet(declared))
        script.declaredAddress = parser.value(declared).toLatin1();
    script.value = parser.value(value).toUInt();
    script.silent = parser.isSet(silent);
    script.badMagic = parser.isSet(badMagic);
    script.seqOffset = parser.value(seqOffset).toInt();
    // A negative delay counts as none.
    script.delayMs = qMax(0, parser.value(delay).toInt());

    SearchCluster cluster;
    // One failed bind gives up the whole cluster, whose destructor then frees the responders
    // already made.
    if (!cluster.Start(first, responders, quint16(udpPort), broadcastAddress)) {
        err << "pjsim: cannot bind the search responders\n";
        return 1;
    }
    const bool printEach = parser.isSet(log);
    QTextStream out(stdout);
    for (int i = 0; i < cluster.Count(); ++i) {
        SearchResponder* responder = cluster.At(i);
        // Setting the script after the bind loses nothing: a datagram that is already waiting is
        // handled only once the event loop runs. Every responder gets its own copy.
        responder->SetScript(script);
        if (printEach) {
            QObject::connect(responder, &SearchResponder::DatagramReceived, &app,
                             [responder](const SearchDatagram& datagram) {
                                 // The captured pointer is also the sender, so the connection ends
                                 // with the responder and the pointer cannot outlive it. Each line
                                 // is flushed at once so that a process reading the pipe sees it
                                 // as it happens.
                                 QTextStream line(stdout);
                                 line << "pjsim: search " << responder->Address().toString()
                                      << " got command " << datagram.Command() << " seq "
                                      << datagram.SeqNo() << " from " << datagram.from.toString()
                                      << ":" << datagram.fromPort << "\n";
                                 line.flush();
                             });
        }
    }
    // Printed only after every bind succeeded, so whoever started the program can wait for this
    // line before sending.
    out << "pjsim: " << cluster.Count() << " search responders from " << first.toString()
        << " on port " << udpPort << "\n";
    // Output to a pipe is held back in blocks, so without a flush here the line could stay in the
    // buffer for as long as the event loop runs.
    out.flush();
    std::fflush(stdout);
    return app.exec();
}

} // namespace pjsim
