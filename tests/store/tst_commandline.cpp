/*
 * Runs CCommandLine over many argument lists and compares the public fields it fills: language,
 * demo, log, port and debug. Most cases are table rows: Qt Test calls parse() once for each row of
 * parse_data(), and every row gets a freshly built object. The other tests cover what single
 * parses of a list can't show: the default folder on disk, the argc/argv constructor and a second
 * Parse() on the same object. initTestCase() has to come first, because it moves the standard
 * folders to a test location before a default log folder is asked for.
 */
#include <QtTest>

#include <QStandardPaths>

#include <vector>

#include "store/CommandLine.h"

// Stands for the per-user folder in the expected log folder of a row.
static const QString kDefault = QStringLiteral("<default>");

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs this with parse() by the _data suffix; renaming one of the two without the
    // other leaves parse() without rows.
    void parse_data();
    void parse();
    void defaultLogFolderIsPerUserFolder();
    void argvIsReadAsUtf8();
    void parseAgainKeepsLanguageAndDemo();
};

void TestCommandLine::initTestCase()
{
    // A plain /LOG is expected to leave its default folder on disk, so without test mode a run
    // would work in the user's real data folder.
    QStandardPaths::setTestModeEnabled(true);
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("log");
    QTest::addColumn<QString>("logFolder");
    QTest::addColumn<bool>("portOverride");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("debug");

    // A null QString compares equal to an empty one, so this also serves rows where a value was
    // given but empty, such as "/LOG=".
    const QString none;
    // Values streamed into the returned row must follow the order and types of the columns above.
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

    // Nothing given.
    row("no arguments") << QStringList() << none << false << false << none << false << 0 << false;
    // The program path starts with a slash like a switch does, yet must set nothing.
    row("program path only") << QStringList{"/opt/halvane/Lumora"} << none << false << false << none
                             << false << 0 << false;
    row("unknown arguments") << QStringList{"Lumora", "/VT", "/X", "-LOG", "LOG", "/PORT"} << none
                             << false << false << none << false << 0 << false;

    // Log switch and folder: exactly these four spellings.
    row("/LOG") << QStringList{"Lumora", "/LOG"} << none << false << true << kDefault << false << 0 << false;
    // The switch is element 0 here, so a parser that skipped the first element as the program name
    // would fail.
    row("/log") << QStringList{"/log"} << none << false << true << kDefault << false << 0 << false;
    // Unlike the log switch, the port, language, demo and debug switches are accepted in mixed
    // case further down.
    row("/Log ignored") << QStringList{"/Log"} << none << false << false << none << false << 0 << false;
    row("/Log=x ignored") << QStringList{"/Log=x"} << none << false << false << none << false << 0 << false;
    row("/LOG=folder as typed") << QStringList{"/LOG=D:\\logs"} << none << false << true << "D:\\logs"
                                << false << 0 << false;
    // Everything after the equals sign is the folder, blanks at both ends included.
    row("/log=folder untrimmed") << QStringList{"/log= /tmp/a b "} << none << false << true << " /tmp/a b "
                                 << false << 0 << false;
    // An equals sign with nothing after it turns logging on with an empty folder; it does not fall
    // back to the default as plain /LOG does.
    row("/LOG= empty folder") << QStringList{"/LOG="} << none << false << true << none << false << 0 << false;
    // The last log switch wins completely: plain /LOG replaces D:\a with the default folder.
    row("/LOG=a then /LOG") << QStringList{"/LOG=D:\\a", "/LOG"} << none << false << true << kDefault
                            << false << 0 << false;
    row("/LOG then /log=b") << QStringList{"/LOG", "/log=/tmp/b"} << none << false << true << "/tmp/b"
                            << false << 0 << false;

    // Port override: 1 to 65535 only; anything else keeps what was set.
    row("/port=5000") << QStringList{"/port=5000"} << none << false << false << none << true << 5000 << false;
    row("/PORT=1") << QStringList{"/PORT=1"} << none << false << false << none << true << 1 << false;
    row("/PORT=65535") << QStringList{"/PORT=65535"} << none << false << false << none << true << 65535 << false;
    row("/PORT=abc") << QStringList{"/PORT=abc"} << none << false << false << none << false << 0 << false;
    row("/PORT=0") << QStringList{"/PORT=0"} << none << false << false << none << false << 0 << false;
    row("/PORT= empty") << QStringList{"/PORT="} << none << false << false << none << false << 0 << false;
    // The whole text must be a number; the leading 12 is not taken on its own.
    row("/PORT=12ab") << QStringList{"/PORT=12ab"} << none << false << false << none << false << 0 << false;
    row("/PORT=65536") << QStringList{"/PORT=65536"} << none << false << false << none << false << 0 << false;
    // The range test must come before narrowing to 16 bits: 70000 - 65536 = 4464 would otherwise
    // pass as a valid port.
    row("/PORT=70000") << QStringList{"/PORT=70000"} << none << false << false << none << false << 0 << false;
    row("/PORT=-1") << QStringList{"/PORT=-1"} << none << false << false << none << false << 0 << false;
    // Too large for a 32-bit int, so the conversion itself has to fail.
    row("/PORT=99999999999") << QStringList{"/PORT=99999999999"} << none << false << false << none << false
                             << 0 << false;
    row("/PORT=5000 then 6000") << QStringList{"/PORT=5000", "/Port=6000"} << none << false << false << none
                                << true << 6000 << false;
    // A bad later value clears neither the flag nor the 5000 already stored.
    row("/PORT=5000 then abc") << QStringList{"/PORT=5000", "/PORT=abc"} << none << false << false << none
                               << true << 5000 << false;
    row("/PORT=5000 then 70000") << QStringList{"/PORT=5000", "/PORT=70000"} << none << false << false << none
                                 << true << 5000 << false;

    // Language codes, in any case.
    row("/E") << QStringList{"/E"} << "ENG" << false << false << none << false << 0 << false;
    row("-e") << QStringList{"-e"} << "ENG" << false << false << none << false << 0 << false;
    row("/l=en") << QStringList{"/l=en"} << "ENG" << false << false << none << false << 0 << false;
    row("/j") << QStringList{"/j"} << "JPN" << false << false << none << false << 0 << false;
    row("-J") << QStringList{"-J"} << "JPN" << false << false << none << false << 0 << false;
    row("/L=jp") << QStringList{"/L=jp"} << "JPN" << false << false << none << false << 0 << false;
    row("/L=chi") << QStringList{"/L=chi"} << "CHI" << false << false << none << false << 0 << false;
    // Longer names are cut to three letters in upper case, so "chi" and "CHINESE" both give CHI.
    row("/L=CHINESE") << QStringList{"/L=CHINESE"} << "CHI" << false << false << none << false << 0 << false;
    // The two-letter forms "en" and "jp" are accepted above, but "FR" sets nothing.
    row("/L=FR too short") << QStringList{"/L=FR"} << none << false << false << none << false << 0 << false;
    row("/L= empty") << QStringList{"/L="} << none << false << false << none << false << 0 << false;
    row("/J then /E") << QStringList{"/J", "/E"} << "ENG" << false << false << none << false << 0 << false;
    row("/E then /L=FR") << QStringList{"/E", "/L=FR"} << "ENG" << false << false << none << false << 0 << false;

    // Demo and debug.
    row("/demo") << QStringList{"/demo"} << none << true << false << none << false << 0 << false;
    row("/Debug") << QStringList{"/Debug"} << none << false << false << none << false << 0 << true;

    row("everything") << QStringList{"/opt/halvane/Lumora", "/J", "/LOG=/var/log/lumora", "/PORT=7142",
                                     "/DEMO", "/DEBUG", "/VT"}
                      << "JPN" << true << true << "/var/log/lumora" << true << 7142 << true;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(bool, demo);
    QFETCH(bool, log);
    QFETCH(QString, logFolder);
    QFETCH(bool, portOverride);
    QFETCH(int, port);
    QFETCH(bool, debug);
    // The default folder depends on platform and user, so the marker is replaced at run time. This
    // shows that the parser uses DefaultLogFolder(); defaultLogFolderIsPerUserFolder() checks its
    // value.
    if (logFolder == kDefault)
        logFolder = CCommandLine::DefaultLogFolder();

    // Parsing must leave the caller's list as it was.
    const QStringList before = arguments;
    const CCommandLine commandLine(arguments);
    QCOMPARE(arguments, before);
    QCOMPARE(commandLine.m_strLanguage, language);
    QCOMPARE(commandLine.m_bDemo, demo);
    QCOMPARE(commandLine.m_bLog, log);
    QCOMPARE(commandLine.m_strLogFolder, logFolder);
    QCOMPARE(commandLine.m_bPortOverride, portOverride);
    QCOMPARE(commandLine.m_nPort, port);
    QCOMPARE(commandLine.m_bDebug, debug);
}

void TestCommandLine::defaultLogFolderIsPerUserFolder()
{
    // Built here without DefaultLogFolder(), so that an error in that function can't hide in both
    // sides of the comparison.
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                  + "/Halvane/Lumora").absolutePath();
    const CCommandLine commandLine(QStringList{"/LOG"});
    QCOMPARE(commandLine.m_strLogFolder, expected);
    QVERIFY(!commandLine.m_strLogFolder.endsWith('/'));
    QVERIFY(QDir(expected).exists());
}

void TestCommandLine::argvIsReadAsUtf8()
{
    QByteArray program("Lumora");
    // The bytes are UTF-8 whatever the locale, so decoding argv with another local encoding would
    // garble the folder name.
    QByteArray log = QString::fromUtf8(u8"/LOG=/tmp/ログ").toUtf8();
    QByteArray port("/PORT=8000");
    // The null entry in the middle must be skipped, not taken as the end: the log and port
    // switches follow it. The byte arrays own the text and must outlive these pointers.
    std::vector<char*> argv{program.data(), nullptr, log.data(), port.data()};

    const CCommandLine commandLine(int(argv.size()), argv.data());
    QVERIFY(commandLine.m_bLog);
    QCOMPARE(commandLine.m_strLogFolder, QString::fromUtf8(u8"/tmp/ログ"));
    QVERIFY(commandLine.m_bPortOverride);
    QCOMPARE(commandLine.m_nPort, 8000);

    // Only argv[0] to argv[argc-1] are read.
    const CCommandLine firstOnly(1, argv.data());
    QVERIFY(!firstOnly.m_bLog);
    // A count of 0 with a null pointer is valid input and gives the defaults.
    const CCommandLine noArgv(0, nullptr);
    QVERIFY(!noArgv.m_bLog);
    QVERIFY(noArgv.m_strLanguage.isEmpty());
}

void TestCommandLine::parseAgainKeepsLanguageAndDemo()
{
    CCommandLine commandLine(QStringList{"/J", "/DEMO", "/LOG", "/PORT=80", "/DEBUG"});
    // The second list holds no switches. Log, folder, port and debug start over, while language
    // and demo keep their values from the first parse.
    commandLine.Parse(QStringList{"Lumora"});
    QCOMPARE(commandLine.m_strLanguage, QStringLiteral("JPN"));
    QVERIFY(commandLine.m_bDemo);
    QVERIFY(!commandLine.m_bLog);
    QVERIFY(commandLine.m_strLogFolder.isEmpty());
    QVERIFY(!commandLine.m_bPortOverride);
    QCOMPARE(commandLine.m_nPort, 0);
    QVERIFY(!commandLine.m_bDebug);
}

// The tests need no windows, so a core application is enough. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
