/*
 * Drives the reading and writing of text files in Qmscheck for the kinds "wrp4" and "ini", and the
 * message boxes that report the outcome. A test sets fields of the fake data kind, calls
 * ReadTextFile or WriteTextFile, and then compares the return value, the bytes on disk, the lines
 * the fake received and the text numbers the prompt recorder collected. The hooks and the free
 * space probe are global to Qmscheck, so init() installs the hooks and cleanup() takes both away
 * again. The box tests at the end call Qmsmsg directly and need no file.
 */
#include <QtTest>

#include <QBuffer>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "PromptRecorder.h"
#include "SettingsTestSupport.h"

#include "warpline/model/Qmscheck.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/inifile.h"

namespace {

// A device that takes `limit` bytes and then fails every write.
class FailingDevice : public QIODevice {
public:
    // Opens itself, so a QTextStream can write to it as soon as it is made.
    explicit FailingDevice(qint64 limit) : m_Limit(limit) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    // QIODevice declares this as pure virtual, so it has to exist; -1 reports an error to a
    // reader.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A chunk is taken whole or not at all: with a limit of 300 and 290 bytes stored, a chunk
        // of 20 is refused and the 290 stay. The stored size therefore never passes the limit.
        if (written.size() + size > m_Limit)
            return -1;
        written.append(data, int(size));
        return size;
    }

private:
    qint64 m_Limit;
};

// A stand-in for the correction data file's hooks: records the lines it is
// given, answers from a script, and writes a few lines.
struct FakeDataKind {
    // Grows over successive reads, since resetParser does not empty it; a test that reads twice
    // and compares again clears it in between.
    QStringList parsed;
    QList<qint32> parseResults;   // per line; 0 when used up
    // Handed back unchanged by checkHeader; 0 lets the read go on to the value check.
    qint32 headerCode = 0;
    bool valuesInRange = true;
    int linesBeforeFailure = -1;  // the writer fails after this many lines
    bool currentForm = true;
    QString convertedPath;
    int resets = 0;

    // The lambdas hold this pointer, so the object must stay where it is while its hooks are
    // installed. They read the fields at call time, which is why a test can change the script
    // after init() has installed them.
    Qmscheck::KindHooks Hooks()
    {
        Qmscheck::KindHooks hooks;
        hooks.resetParser = [this] { ++resets; };
        hooks.parseLine = [this](const QString& line) {
            parsed.append(line);
            // Takes one scripted result per line, so the list lines up with the order of the lines
            // in the file.
            return parseResults.isEmpty() ? 0 : parseResults.takeFirst();
        };
        hooks.checkHeader = [this] { return headerCode; };
        hooks.checkValues = [this] { return valuesInRange; };
        hooks.writeBody = [this](QTextStream& stream) {
            for (int i = 0; i < 3; ++i) {
                // Tested before the line is written, so a failure at i leaves exactly i lines in
                // the stream.
                if (i == linesBeforeFailure)
                    return false;
                if (!Qmscheck::WriteLine(stream, QStringLiteral("new line %1").arg(i)))
                    return false;
            }
            return true;
        };
        hooks.isCurrentForm = [this] { return currentForm; };
        // The new path goes back to the reader through the reference.
        hooks.saveConvertedFileAs = [this](QString& path) { path = convertedPath; };
        return hooks;
    }
};

} // namespace

// QtTest runs every private slot as a test, except init() and cleanup(), which it calls around
// each test and each data row, and the slots ending in _data, which supply the rows.
class TestWarpTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsLinesUpToTheFirstEmptyLine();
    void missingFiles();
    void parserResultsBecomeFileCodes_data();
    void parserResultsBecomeFileCodes();
    void checksRunAfterTheLastLine();
    void tabFormIsSavedUnderANewName();
    void unknownKindDoesNothing();
    void writesTheKindsEncoding();
    void refusedTargetsStayUntouched_data();
    void refusedTargetsStayUntouched();
    void freeSpaceLimit_data();
    void freeSpaceLimit();
    void failedWriterLeavesTheOldFileWhole();
    void failedWriterRemovesAFileItCreated();
    void settingsWriterReportsAFailingDevice();
    void fileResultTexts_data();
    void fileResultTexts();
    void boxesWithoutAPromptGiveTheirDefault();

private:
    QString FilePath(const QString& name) const { return m_Dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<PromptRecorder> m_Prompt;
    // One object serves all tests, because the installed hooks point at it; init() gives it fresh
    // contents.
    FakeDataKind m_Kind;
};

void TestWarpTextFile::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Prompt = std::make_unique<PromptRecorder>();
    // Assigning a new value clears the script and the records but keeps the address, so the
    // pointer held by the hooks stays valid.
    m_Kind = FakeDataKind();
    Qmscheck::SetWrp4Hooks(m_Kind.Hooks());
}

void TestWarpTextFile::cleanup()
{
    // Empty hooks replace the ones that point into this object, and the null probe drops the
    // lambda of freeSpaceLimit(), which refers to that function's local variables.
    Qmscheck::SetWrp4Hooks(Qmscheck::KindHooks());
    Qmscheck::SetFreeSpaceProbe(nullptr);
    m_Prompt.reset();
    m_Dir.reset();
}

void TestWarpTextFile::readsLinesUpToTheFirstEmptyLine()
{
    QString path = FilePath(QStringLiteral("data.wr4"));
    // Mixes CRLF and LF line ends. The byte E9 is a Latin-1 letter and not valid UTF-8 in this
    // place, so the comparison below fails if the file is decoded as UTF-8. The line "after"
    // stands behind the empty line and must not reach the parser.
    QVERIFY(WriteBytes(path, QByteArray("first\r\nsecond\n\xE9t\xE9\r\n\r\nafter\r\n")));
    QVERIFY(Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Kind.resets, 1);
    QCOMPARE(m_Kind.parsed, QStringList({"first", "second", QString::fromLatin1("\xE9t\xE9")}));
    QVERIFY(m_Prompt->boxes.isEmpty());

    // The last line needs no line end.
    m_Kind.parsed.clear();
    QVERIFY(WriteBytes(path, QByteArray("one\r\ntwo")));
    QVERIFY(Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Kind.parsed, QStringList({"one", "two"}));
}

// A missing settings file is reported by the return value alone, while a missing data file also
// brings up a box. That box has text number 0 and carries its own text. The single reset counted
// over both reads shows that the parser can be reset although no line follows.
void TestWarpTextFile::missingFiles()
{
    QString settings = FilePath(QStringLiteral("missing.ini"));
    QVERIFY(!Qmscheck::ReadTextFile(settings, QStringLiteral("ini")));
    QVERIFY(m_Prompt->boxes.isEmpty());

    QString data = FilePath(QStringLiteral("missing.wr4"));
    QVERIFY(!Qmscheck::ReadTextFile(data, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->boxes.size(), 1);
    QCOMPARE(m_Prompt->boxes.first().textNumber, 0u);
    QCOMPARE(m_Prompt->boxes.first().icon, Qmsmsg::Icon::Critical);
    QVERIFY(!m_Prompt->boxes.first().text.isEmpty());
    QCOMPARE(m_Kind.resets, 1);
}

// Parser results are not file codes, although both are negative numbers. The parser's -9 leads to
// text 274, which MapFileError gives for file code -12, whereas file code -9 stands for text 229.
// The last two rows show different results ending in the same text 197.
void TestWarpTextFile::parserResultsBecomeFileCodes_data()
{
    QTest::addColumn<qint32>("result");
    QTest::addColumn<quint32>("text");
    QTest::newRow("grid size") << -9 << 274u;
    QTest::newRow("declined old form") << -10 << 148u;
    QTest::newRow("unknown header") << -13 << 290u;
    QTest::newRow("value") << -5 << 197u;
    QTest::newRow("other") << -1 << 197u;
}

void TestWarpTextFile::parserResultsBecomeFileCodes()
{
    QFETCH(qint32, result);
    QFETCH(quint32, text);
    QString path = FilePath(QStringLiteral("data.wr4"));
    QVERIFY(WriteBytes(path, QByteArray("a\r\nb\r\nc\r\n")));
    // The first line gets 5, a positive result that does not stop the reading; the second gets the
    // failing one. Line "c" must then stay unread, so the parser sees just "a" and "b".
    m_Kind.parseResults = {5, result};
    QVERIFY(!Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Kind.parsed, QStringList({"a", "b"}));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{text});
    QCOMPARE(m_Prompt->boxes.first().icon, Qmsmsg::Icon::Critical);
    QCOMPARE(m_Prompt->boxes.first().buttons, Qmsmsg::Buttons::Ok);
}

void TestWarpTextFile::checksRunAfterTheLastLine()
{
    QString path = FilePath(QStringLiteral("data.wr4"));
    QVERIFY(WriteBytes(path, QByteArray("a\r\n")));
    // Header codes are file codes already: -3 gives text 203 here, as it does in
    // fileResultTexts_data().
    m_Kind.headerCode = -3;
    QVERIFY(!Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{203});

    m_Prompt->Clear();
    m_Kind.headerCode = 0;
    m_Kind.valuesInRange = false;
    QVERIFY(!Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{197});

    // An empty file still runs both checks.
    m_Prompt->Clear();
    // The value check is still set to fail from the step before, yet the one box shows 148, the
    // text for -2, so a bad header takes precedence over bad values.
    m_Kind.headerCode = -2;
    QVERIFY(WriteBytes(path, QByteArray()));
    QVERIFY(!Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{148});
}

// The path argument works in both directions: when isCurrentForm says no, the reader lets
// saveConvertedFileAs replace it, and the caller goes on with the new name. The fake just sets the
// path and writes no file, so nothing is checked on disk.
void TestWarpTextFile::tabFormIsSavedUnderANewName()
{
    QString path = FilePath(QStringLiteral("old.wr4"));
    QVERIFY(WriteBytes(path, QByteArray("a\r\n")));
    m_Kind.currentForm = false;
    m_Kind.convertedPath = FilePath(QStringLiteral("new.wr4"));
    QVERIFY(Qmscheck::ReadTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(path, m_Kind.convertedPath);
}

// Kind names are compared with regard to case, so "WRP4" is as unknown as "txt". Both calls must
// return before the parser is reset or the file is changed.
void TestWarpTextFile::unknownKindDoesNothing()
{
    QString path = FilePath(QStringLiteral("data.wr4"));
    QVERIFY(WriteBytes(path, QByteArray("a\r\n")));
    QVERIFY(!Qmscheck::ReadTextFile(path, QStringLiteral("WRP4")));
    QVERIFY(!Qmscheck::WriteTextFile(path, QStringLiteral("txt")));
    QVERIFY(m_Kind.parsed.isEmpty());
    QCOMPARE(m_Kind.resets, 0);
    QCOMPARE(ReadBytes(path), QByteArray("a\r\n"));
}

void TestWarpTextFile::writesTheKindsEncoding()
{
    const QString data = FilePath(QStringLiteral("data.wr4"));
    QVERIFY(Qmscheck::WriteTextFile(data, QStringLiteral("wrp4")));
    QCOMPARE(ReadBytes(data), QByteArray("new line 0\r\nnew line 1\r\nnew line 2\r\n"));
    // Writing again keeps the file's permissions (owner, group, others).
    const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(data, permissions));
    QVERIFY(Qmscheck::WriteTextFile(data, QStringLiteral("wrp4")));
    // Qt also reports the rights of the current user, in the bits 0x0F00. The mask drops them,
    // because only owner, group and others were set: 0x4000 | 0x2000 | 0x0040 = 0x6040.
    QCOMPARE(QFileInfo(data).permissions() & 0xF0FF, permissions);

    // The settings kind writes UTF-16LE with a byte-order mark and reads it
    // back (also with LF line ends).
    const QString settings = FilePath(QStringLiteral("settings.ini"));
    QVERIFY(Qmscheck::WriteTextFile(settings, QStringLiteral("ini")));
    const QByteArray bytes = ReadBytes(settings);
    QVERIFY(bytes.startsWith(Utf16Bytes(QStringLiteral("[Warpline 4]\r\n;0:NormalMode\r\n"))));
    // Skips the two bytes of the first mark; the same pair right after it would mean that the mark
    // was written twice.
    QVERIFY(!bytes.mid(2).startsWith("\xFF\xFE")); // one byte-order mark
    // ReadTextFile may change the path it is given, so it gets a copy of the constant.
    QString path = settings;
    QVERIFY(Qmscheck::ReadTextFile(path, QStringLiteral("ini")));
    QVERIFY(WriteBytes(path, Utf16Bytes(QStringLiteral("[Warpline 4]\nDemoMode=1\n"))));
    QVERIFY(Qmscheck::ReadTextFile(path, QStringLiteral("ini")));
    QCOMPARE(Qmsglobal::Settings.DemoMode, qint16(1));
    // The settings are global and outlive this test, so the value goes back to 0 for the tests
    // that follow.
    Qmsglobal::Settings.DemoMode = 0;
    QVERIFY(m_Prompt->boxes.isEmpty());
}

void TestWarpTextFile::refusedTargetsStayUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("folder") << "folder";
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("dangling symbolic link") << "dangling";
    QTest::newRow("fifo") << "fifo";
}

// The plain file exists in every row, and path points either at it or at another kind of target
// beside it. Each row expects the same refusal, text 206, which belongs to file code -7.
void TestWarpTextFile::refusedTargetsStayUntouched()
{
    QFETCH(QString, kind);
    const QByteArray old("old content\r\n");
    const QString plain = FilePath(QStringLiteral("target.wr4"));
    QVERIFY(WriteBytes(plain, old));
    QString path = plain;
    if (kind == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else if (kind == QLatin1String("hidden")) {
        // The leading dot is what makes a file hidden on Unix.
        path = FilePath(QStringLiteral(".target.wr4"));
        QVERIFY(WriteBytes(path, old));
    } else if (kind == QLatin1String("folder")) {
        path = FilePath(QStringLiteral("folder.wr4"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link")) {
        path = FilePath(QStringLiteral("link.wr4"));
        QVERIFY(QFile::link(plain, path));
    } else if (kind == QLatin1String("dangling")) {
        path = FilePath(QStringLiteral("dangling.wr4"));
        // The link's target does not exist. A writer that followed the link would create it, which
        // the check for nowhere.wr4 below would notice.
        QVERIFY(QFile::link(FilePath(QStringLiteral("nowhere.wr4")), path));
    } else if (kind == QLatin1String("fifo")) {
        path = FilePath(QStringLiteral("fifo.wr4"));
        // Opening a fifo for writing alone waits until a reader comes, so the refusal has to
        // happen before the open or the test would hang.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    QVERIFY(!Qmscheck::WriteTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{206});
    QCOMPARE(ReadBytes(plain), old);
    QVERIFY(!QFileInfo::exists(FilePath(QStringLiteral("nowhere.wr4"))));
    if (kind == QLatin1String("hidden"))
        QCOMPARE(ReadBytes(path), old);
}

// The rows sit on both sides of the limit: 2047 is refused and 2048 is enough.
void TestWarpTextFile::freeSpaceLimit_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("written");
    QTest::newRow("2047") << qint64(2047) << false;
    QTest::newRow("2048") << qint64(2048) << true;
}

void TestWarpTextFile::freeSpaceLimit()
{
    QFETCH(qint64, free);
    QFETCH(bool, written);
    QString probed;
    // The probe replaces the real query and notes which path it was asked about. It refers to
    // local variables, so it must be gone before a later test writes; cleanup() sees to that.
    Qmscheck::SetFreeSpaceProbe([&](const QString& path) {
        probed = path;
        return free;
    });
    const QString existing = FilePath(QStringLiteral("existing.wr4"));
    QVERIFY(WriteBytes(existing, QByteArray("old\r\n")));
    QCOMPARE(Qmscheck::WriteTextFile(existing, QStringLiteral("wrp4")), written);
    QCOMPARE(probed, existing);
    QCOMPARE(ReadBytes(existing).startsWith("new line"), written);
    // The same limit holds for a target that does not exist yet, and a refusal must not leave an
    // empty file behind.
    const QString fresh = FilePath(QStringLiteral("fresh.wr4"));
    QCOMPARE(Qmscheck::WriteTextFile(fresh, QStringLiteral("wrp4")), written);
    QCOMPARE(QFileInfo::exists(fresh), written);
    // Both writes are refused in the first row, so text 204, the one for file code -4, appears
    // twice.
    const QVector<quint32> expected = written ? QVector<quint32>() : QVector<quint32>{204, 204};
    QCOMPARE(m_Prompt->TextNumbers(), expected);
}

void TestWarpTextFile::failedWriterLeavesTheOldFileWhole()
{
    const QString path = FilePath(QStringLiteral("data.wr4"));
    const QByteArray old("old first\r\nold second\r\n");
    QVERIFY(WriteBytes(path, old));
    m_Kind.linesBeforeFailure = 2; // two lines reach the stream, then it fails
    QVERIFY(!Qmscheck::WriteTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{149});
    QCOMPARE(ReadBytes(path), old);
    // Hidden files are listed too, so a temporary file left in the folder would be noticed.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.wr4"});
}

void TestWarpTextFile::failedWriterRemovesAFileItCreated()
{
    const QString path = FilePath(QStringLiteral("new.wr4"));
    // One line goes out before the failure, so the writer has begun its output and still must
    // leave neither the target nor a helper file in the folder.
    m_Kind.linesBeforeFailure = 1;
    QVERIFY(!Qmscheck::WriteTextFile(path, QStringLiteral("wrp4")));
    QCOMPARE(m_Prompt->TextNumbers(), QVector<quint32>{149});
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestWarpTextFile::settingsWriterReportsAFailingDevice()
{
    // The limit is 150 characters in UTF-16. QTextStream collects text in its own buffer, so the
    // device's failure shows up only when that is flushed, and WriteSettings has to notice it
    // before it returns.
    FailingDevice device(300);
    QTextStream stream(&device);
    stream.setCodec("UTF-16LE");
    QVERIFY(!inifile::WriteSettings(stream));
    QVERIFY(device.written.size() <= 300);

    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QTextStream whole(&buffer);
    whole.setCodec("UTF-16LE");
    QVERIFY(inifile::WriteSettings(whole));
    // Shows that the full output is longer than 300 bytes, so the first half of the test really
    // ran into the limit. The stream is still alive here, so the bytes were flushed by
    // WriteSettings itself.
    QVERIFY(buffer.size() > 300);
}

void TestWarpTextFile::fileResultTexts_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<quint32>("text");
    // Pairs of file code and text number. Text 0 means that no box is shown, which covers -10,
    // -14, success and positive codes.
    const QList<QPair<qint32, quint32>> table = {
        {-1, 147}, {-2, 148}, {-3, 203}, {-4, 204}, {-5, 201}, {-6, 202}, {-7, 206},
        {-8, 197}, {-9, 229}, {-10, 0}, {-11, 273}, {-12, 274}, {-13, 290}, {-14, 0}, {0, 0}, {5, 0}};
    for (const auto& row : table)
        QTest::addRow("%d", row.first) << row.first << row.second;
}

void TestWarpTextFile::fileResultTexts()
{
    QFETCH(qint32, code);
    QFETCH(quint32, text);
    QCOMPARE(Qmsmsg::MapFileError(code), text);
    Qmsmsg::ShowFileError(code);
    QCOMPARE(m_Prompt->TextNumbers(), text ? QVector<quint32>{text} : QVector<quint32>());
    if (text) {
        QCOMPARE(m_Prompt->boxes.first().icon, Qmsmsg::Icon::Critical);
        QCOMPARE(m_Prompt->boxes.first().buttons, Qmsmsg::Buttons::Ok);
    }
}

void TestWarpTextFile::boxesWithoutAPromptGiveTheirDefault()
{
    // Destroying the recorder also takes it out as the current prompt, as the next check shows.
    // Without a prompt ShowTextBox returns its last argument, here AnswerYes, instead of waiting
    // for someone to answer.
    m_Prompt.reset();
    QCOMPARE(Qmsmsg::CurrentPrompt(), nullptr);
    QCOMPARE(Qmsmsg::ShowTextBox(199, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::YesNoCancel, Qmsmsg::AnswerYes),
             Qmsmsg::AnswerYes);
    m_Prompt = std::make_unique<PromptRecorder>();
    m_Prompt->answers = {Qmsmsg::AnswerCancel};
    QCOMPARE(Qmsmsg::ShowTextBox(150, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel, Qmsmsg::AnswerCancel),
             Qmsmsg::AnswerCancel);
    QCOMPARE(m_Prompt->boxes.first().buttons, Qmsmsg::Buttons::OkCancel);
}

// Makes a QCoreApplication without a GUI, which is enough because the boxes go to the recorder.
// The moc include is needed since the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWarpTextFile)
#include "tst_warptextfile.moc"
