#include <QtTest>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <functional>
#include <memory>

#include "../store/LayoutTestSupport.h"
#include "OfflineWindow.h"
#include "PrivateMounts.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LanguageInfo.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

using lumoratest::ReadOnlyFolder;
using lumoratest::SmallTmpfs;

// What Lumora's writers do when the disk is full or read-only: the file the
// user saved before stays byte for byte, the failure comes back, and the
// user is told (the export's and the adjustment file's box; one warning for
// the projector list, then quiet until a save works again). The per-user
// folder is a small tmpfs (or a read-only mount) in a mount namespace of
// the test's own; mounting needs root.
class TestSaveFailures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void failedListSaveWarnsOnce_data();
    void failedListSaveWarnsOnce();
    void warningInEachLanguage_data();
    void warningInEachLanguage();

private:
    // The window on a per-user folder that is a fresh 64 KiB tmpfs.
    bool MakeWindow(const QStringList& arguments = QStringList());
    // Twenty projectors, two of them in the layout "G" (cells 0 and 1):
    // a list of three blocks.
    void BuildList();
    QString UserFolder() const;
    QString ListPath() const { return CLumoraData::GetLayoutListPath(); }
    // The files of the per-user folder but the filler.
    QStringList FolderFiles() const;

    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<SmallTmpfs> m_Tmpfs;
    std::unique_ptr<LumoraMainWindow> m_Window;
    CLumoraData* m_Data = nullptr;
};

void TestSaveFailures::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
}

void TestSaveFailures::cleanup()
{
    m_Window.reset();
    m_Data = nullptr;
    m_Tmpfs.reset();
    m_Home.reset();
}

QString TestSaveFailures::UserFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QStringList TestSaveFailures::FolderFiles() const
{
    QStringList files;
    QDirIterator it(UserFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("/.filler")))
            files << QDir(UserFolder()).relativeFilePath(path);
    }
    files.sort();
    return files;
}

bool TestSaveFailures::MakeWindow(const QStringList& arguments)
{
    if (!QDir().mkpath(UserFolder()))
        return false;
    m_Tmpfs = std::make_unique<SmallTmpfs>(UserFolder());
    if (!m_Tmpfs->IsMounted()) {
        qWarning("no tmpfs: %s", qPrintable(m_Tmpfs->why));
        return false;
    }
    CCorrectionToolSetup tool;
    tool.program = QStringLiteral("/nonexistent/Warpline4");
    MainAreaWidget::SetToolSetup(tool);
    CMainWindowSetup setup = OfflineWindowSetup();
    setup.arguments << arguments;
    m_Window = std::make_unique<LumoraMainWindow>(setup);
    m_Data = m_Window->Data();
    return m_Window->IsProfileLoaded();
}

void TestSaveFailures::BuildList()
{
    for (int n = 1; n <= 20; ++n) {
        CProjectorData* record = m_Data->AddProjector(
            QStringLiteral("Projector %1 in the hall").arg(n), 0, 1,
            QStringLiteral("127.0.0.%1").arg(n), QStringLiteral("7142"), true,
            QStringLiteral("comment of projector number %1").arg(n));
        QVERIFY(record);
    }
    const QString path = QStringLiteral("G");
    const int id = m_Data->AddGroup(path);
    CProjectorGroup* group = m_Data->GetGroup(id);
    QVERIFY(group);
    for (int i = 0; i < 2; ++i) {
        group->m_Layout->m_ProjectorIds[i] = i + 1;
        group->m_Layout->m_Cells[i] = QPoint(i, 0);
        group->m_Members->insert(i + 1, i + 1);
        m_Data->GetProjector(i + 1)->m_GroupList.insert(id, path);
    }
    QCOMPARE(m_Data->SaveLayoutList(), 0);
}

// One row per writer that replaces a file the user has: it runs the user's
// action once with room (so that the size of what it writes is known and
// the action is known to work), puts the old file back, takes the room away
// (all of it, or all but one block less than the write needs) and runs the
// action again.
void TestSaveFailures::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("full");
    for (const char* writer : {"layout.lst", "export", "adjustment data"}) {
        QTest::addRow("%s, full", writer) << QString::fromLatin1(writer) << true;
        QTest::addRow("%s, one block short", writer) << QString::fromLatin1(writer) << false;
    }
}

void TestSaveFailures::failedWriteKeepsOldFile()
{
    QFETCH(QString, writer);
    QFETCH(bool, full);
    if (!MakeWindow())
        QSKIP("needs root: a tmpfs in a mount namespace of its own");
    BuildList();

    QString target;
    QString expectedBox;
    // The action as the user starts it, and the store's own result for the
    // same write.
    std::function<void(int)> act;
    std::function<int()> storeResult;
    if (writer == QLatin1String("layout.lst")) {
        target = ListPath();
        expectedBox = QStringLiteral("The projector list could not be saved");
        // A tile dragged to another cell; both cells keep the size of the
        // text (1 and 2 below the first row: "12", "13").
        act = [this](int round) {
            m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 1 + round % 2, 1);
        };
        storeResult = [this]() { return m_Data->SaveLayoutList(); };
    } else if (writer == QLatin1String("export")) {
        target = UserFolder() + QStringLiteral("/exported.lst");
        expectedBox = QStringLiteral("Failed to save the file.");
        act = [this, target](int) { m_Window->OnExportRequest(target, QString()); };
        storeResult = [this, target]() { return m_Data->ExportLayoutList(target, QString()); };
    } else {
        target = UserFolder() + QStringLiteral("/projector.dat");
        expectedBox = QStringLiteral("Failed to save the file.");
        PJ_LIST_SELECTION_INFO entry;
        entry.kind = 0;
        entry.id = 1;
        m_Data->m_ProjectorListSelection = {entry};
        // A uniformity grid (all 0 while its mode is off) makes the file a
        // few blocks long.
        m_Data->GetProjector(1)->m_UniformityColumns.SetInt(20);
        m_Data->GetProjector(1)->m_UniformityRows.SetInt(15);
        act = [this, target](int) { m_Window->OnSaveRequest(target); };
        storeResult = [this, target]() { return m_Data->SaveDataFile(target); };
    }

    CScriptedPrompt prompt;
    // With room: the action writes, and says nothing.
    act(0);
    QCoreApplication::processEvents();
    QVERIFY(QFileInfo(target).isFile());
    QCOMPARE(prompt.messages.size(), 0);
    const qint64 written = QFileInfo(target).size();
    const qint64 blocks = (written + SmallTmpfs::BlockSize() - 1) / SmallTmpfs::BlockSize();

    // What the user had before: a different file at the target.
    QByteArray old = ReadBytes(target);
    const auto utf16 = [](const char* text) {
        const QString string = QString::fromLatin1(text);
        return QByteArray(reinterpret_cast<const char*>(string.utf16()), string.size() * 2);
    };
    old.replace(utf16("127.0.0."), utf16("127.0.9."));
    old.replace("127.0.0.", "127.0.9.");
    old.replace(utf16("Brightness="), utf16("Brightness=1"));
    QVERIFY(old != ReadBytes(target));
    QVERIFY(WriteText(target, old));
    const QStringList filesBefore = FolderFiles();

    if (!full)
        QVERIFY2(blocks >= 2, qPrintable(QStringLiteral("%1 bytes").arg(written)));
    QVERIFY2(m_Tmpfs->LeaveFree(full ? 0 : blocks - 1), qPrintable(m_Tmpfs->why));

    prompt.AnswerWithRealBox();
    act(1);
    QTRY_COMPARE(prompt.messages.size(), 1);
    QVERIFY2(prompt.messages.first().message.startsWith(expectedBox),
             qPrintable(prompt.messages.first().message));
    QCOMPARE(ReadBytes(target), old);
    QCOMPARE(FolderFiles(), filesBefore); // no temporary file left behind

    // The store gives the failure back; the file stays as it was.
    QVERIFY(storeResult() != 0);
    QCOMPARE(ReadBytes(target), old);

    if (writer == QLatin1String("layout.lst")) {
        // The next start reads the list the user had and puts nothing
        // aside: a failed save is never taken for a broken file.
        m_Tmpfs->FreeAll();
        m_Window.reset();
        const auto store = MakeStore();
        QCOMPARE(store->LoadLayoutList(), 0);
        QCOMPARE(store->GetProjectorCount(), 20);
        QVERIFY(store->GetProjector(1));
        QCOMPARE(store->GetProjector(1)->m_Address, QStringLiteral("127.0.9.1"));
        QVERIFY(!QFileInfo::exists(ListPath() + QStringLiteral(".bak")));
    }
}

// The first failed save of the projector list warns, naming the folder;
// the next failures stay quiet; a save that works again re-arms the
// warning. Read-only (a read-only bind mount: root writes through a
// folder's mode) and full.
void TestSaveFailures::failedListSaveWarnsOnce_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("full folder") << false;
}

void TestSaveFailures::failedListSaveWarnsOnce()
{
    QFETCH(bool, readOnly);
    if (!MakeWindow())
        QSKIP("needs root: a tmpfs in a mount namespace of its own");
    BuildList();
    const QByteArray saved = ReadBytes(ListPath());
    const QString folder = QFileInfo(ListPath()).absolutePath();

    std::unique_ptr<ReadOnlyFolder> readOnlyMount;
    const auto takeAway = [&]() {
        if (readOnly) {
            readOnlyMount = std::make_unique<ReadOnlyFolder>(folder);
            QVERIFY2(readOnlyMount->why.isEmpty(), qPrintable(readOnlyMount->why));
            QVERIFY(readOnlyMount->IsReadOnly());
        } else {
            QVERIFY2(m_Tmpfs->Fill(), qPrintable(m_Tmpfs->why));
        }
    };
    const auto giveBack = [&]() {
        readOnlyMount.reset();
        m_Tmpfs->FreeAll();
    };

    CScriptedPrompt prompt;
    takeAway();
    prompt.AnswerWithRealBox();
    m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 3, 1);
    QTRY_COMPARE(prompt.messages.size(), 1);
    const CMessageRequest warning = prompt.messages.first();
    QVERIFY2(warning.message.contains(folder), qPrintable(warning.message));
    QCOMPARE(warning.icon, int(QMessageBox::Warning));
    QCOMPARE(ReadBytes(ListPath()), saved);

    // More edits, more failed saves (also the coalesced one of the update
    // procedure): quiet.
    m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 4, 1);
    m_Window->OnSetOrientationRequest(QStringLiteral("G"), 1);
    QTest::qWait(50);
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(ReadBytes(ListPath()), saved);

    // Room again: the next save writes every edit made meanwhile, quietly.
    giveBack();
    m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 5, 1);
    QTest::qWait(50);
    QCOMPARE(prompt.messages.size(), 1);
    {
        const auto store = MakeStore();
        QCOMPARE(store->LoadLayoutList(), 0);
        const CProjectorGroup* group = store->FindGroupByPath(QStringLiteral("G"));
        QVERIFY(group);
        QCOMPARE(group->m_Layout->m_Orientation, 1);
        QCOMPARE(group->m_Layout->m_Cells[1], QPoint(5, 1));
    }

    // And a new failure after that success warns again.
    const QByteArray resaved = ReadBytes(ListPath());
    takeAway();
    prompt.AnswerWithRealBox();
    m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 6, 1);
    QTRY_COMPARE(prompt.messages.size(), 2);
    QCOMPARE(prompt.messages.last().message, warning.message);
    QCOMPARE(ReadBytes(ListPath()), resaved);
    giveBack();
}

// The warning in each of Lumora's languages, in the real window.
// SAVE_WARNING_SCREENSHOT=PREFIX (under a real X server) keeps the screen
// with the window up as PREFIX-<language>.png.
void TestSaveFailures::warningInEachLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("start");
    QTest::newRow("English") << "/L=ENG" << "The projector list could not be saved";
    QTest::newRow("Japanese") << "/L=JPN" << QString::fromUtf8("プロジェクターリストを");
    // French has no switch: it follows the system country (the run with
    // LC_ALL=fr_FR.UTF-8).
    QTest::newRow("French") << "" << "La liste des projecteurs n'a pas pu";
    QTest::newRow("Chinese") << "/L=CHI" << QString::fromUtf8("无法将投影机列表保存");
}

void TestSaveFailures::warningInEachLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, start);
    if (code.isEmpty() && QLocale::system().country() != QLocale::France)
        QSKIP("French is chosen by the system country: run with LC_ALL=fr_FR.UTF-8");
    if (!MakeWindow(code.isEmpty() ? QStringList() : QStringList{code}))
        QSKIP("needs root: a tmpfs in a mount namespace of its own");
    // The translations lie beside the programs, not beside the test.
    CLanguageInfo& language = m_Data->m_LanguageInfo;
    language.LoadTranslator(m_Window.get(), QStringLiteral(LUMORA_BIN_DIR),
                            QStringLiteral("Lumora"));
    QVERIFY(language.m_pTranslator);
    if (language.m_nLanguage != 0)
        QVERIFY(!language.m_pTranslator->isEmpty());
    QCoreApplication::installTranslator(language.m_pTranslator);
    BuildList();
    QVERIFY2(m_Tmpfs->Fill(), qPrintable(m_Tmpfs->why));
    m_Window->show();

    CScriptedPrompt prompt;
    QString shown;
    prompt.AnswerWithRealBox(Qt::Key_Return, [&](QWidget* box) {
        const QString prefix = qEnvironmentVariable("SAVE_WARNING_SCREENSHOT");
        if (!prefix.isEmpty()) {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("%1-%2.png").arg(prefix, QTest::currentDataTag()));
        }
        shown = box->windowTitle();
    });
    m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 1, 3, 1);
    QTRY_COMPARE(prompt.messages.size(), 1);
    const QString message = prompt.messages.first().message;
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY(message.contains(QFileInfo(ListPath()).absolutePath()));
    QCOMPARE(shown, QStringLiteral("Lumora"));
}

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
