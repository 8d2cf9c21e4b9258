#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "../../support/PrivateMounts.h"
#include "../model/CorrectionTestSupport.h"
#include "../link/BoxAnswerer.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/inifile.h"
#include "warpline/model/wrpfile.h"

using lumoratest::SmallTmpfs;

// The tool's writers on a folder that fills: each one is run once with room
// (its files are then the user's old files, changed a little), then with no
// room, or one block less than it needs. The old files stay byte for byte,
// the failure comes back, and where the user acted the box is shown, in
// the tool's real prompt closed by a key. The folder is a small tmpfs in a
// mount namespace of the test's own; mounting needs root.
class tst_warpsavefailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void failedWriteKeepsOldFiles_data();
    void failedWriteKeepsOldFiles();
};

namespace {

// Every file of the folder but the filler, with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/.filler")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

qint64 TotalSize(const QMap<QString, QByteArray>& files)
{
    qint64 size = 0;
    for (const QByteArray& bytes : files)
        size = qMax<qint64>(size, bytes.size());
    return size;
}

} // namespace

void tst_warpsavefailures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    Qmsglobal::InstallTgfBlockBuilder();
}

void tst_warpsavefailures::cleanupTestCase()
{
    Qmsresource::FreeTextLibrary();
}

// writer: which one; box: the text number the user sees when it fails
// (0: none, as for the point position file, whose failure the save
// reports by its result alone).
void tst_warpsavefailures::failedWriteKeepsOldFiles_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("fullBox");
    QTest::addColumn<int>("shortBox");
    // The data file refuses a drive with less than 2048 bytes free before
    // it writes (-4, text 204); with room to start, the write itself fails.
    const struct
    {
        const char* name;
        int fullBox;
        int shortBox;
    } writers[] = {{"data file .wr4 (Save)", 204, 149},
                   {"point positions .wrx", 0, 0},
                   {"projector block .tgf", 149, 149},
                   {"settings Warpline4.ini", 204, 149},
                   {"binary work file", 0, 0},
                   {"default data program", 0, 0}};
    for (const auto& w : writers) {
        QTest::addRow("%s, full", w.name) << QString::fromLatin1(w.name) << true << w.fullBox
                                          << w.shortBox;
        QTest::addRow("%s, one block short", w.name)
            << QString::fromLatin1(w.name) << false << w.fullBox << w.shortBox;
    }
}

void tst_warpsavefailures::failedWriteKeepsOldFiles()
{
    QFETCH(QString, writer);
    QFETCH(bool, full);
    QFETCH(int, fullBox);
    QFETCH(int, shortBox);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    // The default data program writes a whole folder of files.
    const bool program = writer.startsWith(QLatin1String("default data"));
    SmallTmpfs tmpfs(folder, program ? 1024 : 64);
    if (!tmpfs.IsMounted())
        QSKIP(qPrintable(QStringLiteral("needs root: %1").arg(tmpfs.why)));

    // 1024 x 768 with 17 x 13 points, geometric type 0 (.wrx and .tgf).
    ResetCorrectionModel(0);

    Qmsmsg::WidgetPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
    struct Restore
    {
        QByteArray home = qgetenv("HOME");
        ~Restore()
        {
            Qmsmsg::SetPrompt(nullptr);
            qputenv("HOME", home);
        }
    } restore;

    const QString base = folder + QStringLiteral("/correction");
    std::function<bool()> act;
    if (writer.startsWith(QLatin1String("data file"))) {
        act = [base]() {
            QString path = base + QStringLiteral(".wr4");
            return wrpfile::SaveDataFile(path);
        };
    } else if (writer.startsWith(QLatin1String("point positions"))) {
        act = [base]() { return wrpfile::WriteWrxFile(base + QStringLiteral(".wrx")); };
    } else if (writer.startsWith(QLatin1String("projector block"))) {
        act = [base]() { return Qmsglobal::SaveTgfFile(base + QStringLiteral(".tgf")); };
    } else if (writer.startsWith(QLatin1String("settings"))) {
        // The settings file lies in the tool's per-user folder, below HOME
        // in test mode.
        qputenv("HOME", QFile::encodeName(folder));
        act = []() { return inifile::SaveSettings(); };
    } else if (writer.startsWith(QLatin1String("binary"))) {
        QByteArray bytes(10000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        act = [base, bytes]() {
            return StandLib::WriteBinaryFile(base + QStringLiteral(".bin"), bytes);
        };
    } else {
        act = [folder]() {
            QProcess program;
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            program.start(QStringLiteral(LUMORA_BIN_DIR "/warpline_defaults"), {folder});
            if (!program.waitForFinished(60000)) {
                program.kill();
                program.waitForFinished();
                return false;
            }
            return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        };
    }

    // With room: the writer works and says nothing.
    {
        BoxAnswerer answerer;
        QVERIFY(act());
        QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(QLatin1Char('|'))));
    }
    const QMap<QString, QByteArray> made = Snapshot(folder);
    QMap<QString, QByteArray> old = made;
    QVERIFY(!old.isEmpty());
    const qint64 largest = TotalSize(old);
    const qint64 blocks = (largest + SmallTmpfs::BlockSize() - 1) / SmallTmpfs::BlockSize();
    // What the user had: every file a little different from what the
    // writer makes.
    for (auto it = old.begin(); it != old.end(); ++it) {
        it.value()[it.value().size() / 2] = char(it.value().at(it.value().size() / 2) ^ 0x01);
        QFile file(folder + QLatin1Char('/') + it.key());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(it.value()), qint64(it.value().size()));
    }

    // A one-block file has no "short": a block is there or not.
    QVERIFY2(tmpfs.LeaveFree(full ? 0 : blocks - 1), qPrintable(tmpfs.why));
    QStringList shown;
    bool written = true;
    {
        BoxAnswerer answerer;
        written = act();
        shown = answerer.texts;
    }
    QVERIFY(!written);
    const QMap<QString, QByteArray> after = Snapshot(folder);
    if (program) {
        // The program goes on with the files that still fit: each file is
        // the old one or the whole new one, never a cut one.
        QCOMPARE(after.keys(), old.keys());
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QVERIFY2(it.value() == old.value(it.key()) || it.value() == made.value(it.key()),
                     qPrintable(it.key()));
        QVERIFY(after != made);
    } else {
        QCOMPARE(after, old);
    }
    const int box = full ? fullBox : shortBox;
    if (box == 0) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(Qmsresource::LoadText(quint32(box))),
                 qPrintable(shown.first()));
    }
    tmpfs.FreeAll();
}

QTEST_MAIN(tst_warpsavefailures)
#include "tst_warpsavefailures.moc"
