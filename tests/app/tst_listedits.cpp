#include <QtTest>

#include <memory>

#include "../store/LayoutTestSupport.h"
#include "OfflineWindow.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "listedit/DialogProjectorListEdit.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

// The main window's list-edit slots on a real store in a per-user folder
// of its own: groups, projectors, layouts, import, export, the editor's
// opening and the selection slot. Requests are seen through the window's
// recorder; messages through the scripted prompt.
class TestListEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addLayoutWithTwoProjectors();
    void addKnownAddressTakesNewPort();
    void deleteFreesSlotToTheEnd();
    void moveLandsOnFreeCell();
    void moveIntoOwnGroupOnlyMarks();
    void freeCell_data();
    void freeCell();
    void badIdsChangeNothing_data();
    void badIdsChangeNothing();
    void renameKeepsChangeTime();
    void editToRegisteredAddressRefused();
    void editChangesAddressAndRefreshes();
    void importResults_data();
    void importResults();
    void exportFailureIsShown();
    void editorOpensOnceAndRecreates();
    void editorPlacesAddedProjectors();
    void paneSelectionRefreshesOnChange();

private:
    // Records with the addresses 127.0.0.<n> for n = 1 .. count, ids 1 ..
    // count.
    void AddRecords(int count);
    // A group at path whose slots hold ids (the rest empty) and whose
    // members are those ids.
    CProjectorGroup* MakeGroup(const QString& path, const QList<int>& ids);
    // Template records as the editor builds them; the test frees them.
    QMap<int, CProjectorData*>* Templates(const QStringList& addresses,
                                          const QString& port = QStringLiteral("7142"));
    QList<CSentRequest> Refreshes() const;

    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<LumoraMainWindow> m_Window;
    CLumoraData* m_Data = nullptr;
    QList<CSentRequest> m_Sent;
    QMap<int, CProjectorData*> m_Templates;
};

void TestListEdits::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    m_Window = MakeOfflineWindow();
    QVERIFY(m_Window->IsProfileLoaded());
    m_Data = m_Window->Data();
    m_Sent.clear();
    m_Window->SetRequestRecorder([this](const CSentRequest& sent) { m_Sent << sent; });
}

void TestListEdits::cleanup()
{
    m_Window.reset();
    qDeleteAll(m_Templates);
    m_Templates.clear();
    m_Home.reset();
}

void TestListEdits::AddRecords(int count)
{
    for (int n = 1; n <= count; ++n) {
        QVERIFY(m_Data->AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.%1").arg(n),
                                     QStringLiteral("7142"), true, QString()));
    }
}

CProjectorGroup* TestListEdits::MakeGroup(const QString& path, const QList<int>& ids)
{
    const int id = m_Data->AddGroup(path);
    CProjectorGroup* group = m_Data->GetGroup(id);
    if (!group)
        return nullptr;
    for (int i = 0; i < ids.size(); ++i) {
        group->m_Layout->m_ProjectorIds[i] = ids[i];
        group->m_Members->insert(ids[i], ids[i]);
        m_Data->GetProjector(ids[i])->m_GroupList.insert(id, path);
    }
    return group;
}

QMap<int, CProjectorData*>* TestListEdits::Templates(const QStringList& addresses,
                                                     const QString& port)
{
    qDeleteAll(m_Templates);
    m_Templates.clear();
    for (const QString& address : addresses) {
        auto* record = new CProjectorData(m_Data->m_ProfileList, 0);
        record->m_LanType = 1;
        record->m_Address = address;
        record->m_PortText = port;
        record->m_Enabled = true;
        m_Templates.insert(m_Templates.size(), record);
    }
    return &m_Templates;
}

QList<CSentRequest> TestListEdits::Refreshes() const
{
    QList<CSentRequest> refreshes;
    for (const CSentRequest& sent : m_Sent) {
        if (sent.command == 1)
            refreshes << sent;
    }
    return refreshes;
}

// Two new projectors in a new layout take its first two slots at (0, 0)
// and (2, 0); group and records list each other, the list is marked and
// written, and the new records are read.
void TestListEdits::addLayoutWithTwoProjectors()
{
    const qint64 before = m_Data->m_LayoutChangeTime;
    QTest::qWait(2);
    m_Window->OnAddLayoutRequest(
        QStringLiteral("Hall"), QStringLiteral("Wall"),
        Templates({QStringLiteral("127.0.0.21"), QStringLiteral("127.0.0.22")}));
    const CProjectorGroup* group = m_Data->FindGroupByPath(QStringLiteral("Hall\\Wall"));
    QVERIFY(group);
    QCOMPARE(group->m_Layout->m_ProjectorIds, (QList<int>{1, 2, -1, -1, -1, -1}));
    QCOMPARE(group->m_Layout->m_Cells.mid(0, 2), (QList<QPoint>{{0, 0}, {2, 0}}));
    QCOMPARE(group->m_Members->keys(), (QList<int>{1, 2}));
    for (int id : {1, 2})
        QCOMPARE(m_Data->GetProjector(id)->m_GroupList.value(group->m_Id),
                 QStringLiteral("Hall\\Wall"));
    QVERIFY(m_Data->m_LayoutChangeTime > before);
    QCOMPARE(Refreshes().size(), 1);
    QCOMPARE(Refreshes().first().targets, (QList<int>{1, 2}));
    const QString file = ReadUtf16(CLumoraData::GetLayoutListPath());
    QVERIFY(file.contains(QLatin1String("127.0.0.22")));
    QVERIFY(file.contains(QLatin1String("Hall\\Wall")));
}

// An address already listed with another port: no second record, the port
// is taken over and read, and the record joins the group.
void TestListEdits::addKnownAddressTakesNewPort()
{
    AddRecords(2);
    MakeGroup(QStringLiteral("A"), {1});
    m_Window->OnAddProjectorRequest(
        QStringLiteral("A"), Templates({QStringLiteral("127.0.0.2")}, QStringLiteral("8000")));
    QCOMPARE(m_Data->GetProjectorCount(), 2);
    QCOMPARE(m_Data->GetProjector(2)->m_PortText, QStringLiteral("8000"));
    QCOMPARE(Refreshes().size(), 1);
    QCOMPARE(Refreshes().first().targets, QList<int>{2});
    const CProjectorGroup* group = m_Data->FindGroupByPath(QStringLiteral("A"));
    QCOMPARE(group->m_Layout->m_ProjectorIds, (QList<int>{1, 2, -1, -1, -1, -1}));
    QVERIFY(m_Data->GetProjector(2)->m_GroupList.contains(group->m_Id));
}

// Deleting 5 of [3, 5, 7]: the slot goes to the end with cell (10, 0), and
// the record, in no other group, leaves the store.
void TestListEdits::deleteFreesSlotToTheEnd()
{
    AddRecords(7);
    CProjectorGroup* group = MakeGroup(QStringLiteral("G"), {3, 5, 7});
    // Everything else belongs to another group, so only 5 is ungrouped.
    MakeGroup(QStringLiteral("Rest"), {1, 2, 4, 6});
    const QList<QPoint> cells = group->m_Layout->m_Cells;
    m_Window->OnDeleteProjectorRequest(QStringLiteral("G"), 5);
    QCOMPARE(group->m_Layout->m_ProjectorIds, (QList<int>{3, 7, -1, -1, -1, -1}));
    QCOMPARE(group->m_Layout->m_Cells,
             (QList<QPoint>{cells[0], cells[2], cells[3], cells[4], cells[5], {10, 0}}));
    QVERIFY(!m_Data->GetProjector(5));
    QCOMPARE(group->m_Members->keys(), (QList<int>{3, 7}));
    QVERIFY(!ReadUtf16(CLumoraData::GetLayoutListPath()).contains(QLatin1String("127.0.0.5")));
}

// A move into a layout with projectors at (0, 0) and (2, 0) lands at
// (4, 0) in its first empty slot, and leaves the source layout.
void TestListEdits::moveLandsOnFreeCell()
{
    AddRecords(3);
    CProjectorGroup* source = MakeGroup(QStringLiteral("S"), {3});
    CProjectorGroup* target = MakeGroup(QStringLiteral("T"), {1, 2});
    m_Window->OnMoveProjectorRequest(3, QStringLiteral("T"), QStringLiteral("S"));
    QCOMPARE(target->m_Layout->m_ProjectorIds, (QList<int>{1, 2, 3, -1, -1, -1}));
    QCOMPARE(target->m_Layout->m_Cells.at(2), QPoint(4, 0));
    QCOMPARE(source->m_Layout->m_ProjectorIds, (QList<int>{-1, -1, -1, -1, -1, -1}));
    QCOMPARE(m_Data->GetProjector(3)->m_GroupList.keys(), QList<int>{target->m_Id});
    QVERIFY(m_Data->GetProjector(3));
}

void TestListEdits::moveIntoOwnGroupOnlyMarks()
{
    AddRecords(2);
    CProjectorGroup* group = MakeGroup(QStringLiteral("T"), {1, 2});
    MakeGroup(QStringLiteral("S"), {2});
    const QList<int> slotIds = group->m_Layout->m_ProjectorIds;
    const qint64 before = m_Data->m_LayoutChangeTime;
    QTest::qWait(2);
    m_Window->OnMoveProjectorRequest(2, QStringLiteral("T"), QStringLiteral("S"));
    QCOMPARE(group->m_Layout->m_ProjectorIds, slotIds);
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("S"))->m_Members->contains(2));
    QVERIFY(m_Data->m_LayoutChangeTime > before);
}

void TestListEdits::freeCell_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<QPoint>("expected");

    const QList<QPoint> row{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    QTest::newRow("empty layout") << QList<int>{-1, -1, -1, -1, -1, -1} << row << QPoint(0, 0);
    QTest::newRow("two placed") << QList<int>{1, 2, -1, -1, -1, -1} << row << QPoint(4, 0);
    // Only the slots before the first empty one count.
    QTest::newRow("after a gap") << QList<int>{1, -1, 2, -1, -1, -1} << row << QPoint(2, 0);
    QTest::newRow("no slots") << QList<int>{} << QList<QPoint>{} << QPoint(0, 0);
    QTest::newRow("row full") << QList<int>{1, 2, 3, 4, 5, 6} << row << QPoint(0, 2);
}

void TestListEdits::freeCell()
{
    QFETCH(QList<int>, ids);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QPoint, expected);
    CProjectorGroup group;
    group.m_Layout->m_ProjectorIds = ids;
    group.m_Layout->m_Cells = cells;
    int x = -7;
    int y = -7;
    m_Window->f_FindFreeLayoutCell(&group, &x, &y);
    QCOMPARE(QPoint(x, y), expected);
}

// Values the editor never sends are ignored: nothing changes, nothing is
// written.
void TestListEdits::badIdsChangeNothing_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("move layout slot 6") << 0;
    QTest::newRow("move layout slot -1") << 1;
    QTest::newRow("delete unknown id") << 2;
    QTest::newRow("move unknown id") << 3;
}

void TestListEdits::badIdsChangeNothing()
{
    QFETCH(int, action);
    AddRecords(2);
    CProjectorGroup* group = MakeGroup(QStringLiteral("G"), {1, 2});
    const QList<QPoint> cells = group->m_Layout->m_Cells;
    const QList<int> slotIds = group->m_Layout->m_ProjectorIds;
    QFile::remove(CLumoraData::GetLayoutListPath());
    switch (action) {
    case 0: m_Window->OnMoveLayoutRequest(QStringLiteral("G"), 6, 3, 3); break;
    case 1: m_Window->OnMoveLayoutRequest(QStringLiteral("G"), -1, 3, 3); break;
    case 2: m_Window->OnDeleteProjectorRequest(QStringLiteral("G"), 99); break;
    default: m_Window->OnMoveProjectorRequest(99, QStringLiteral("G"), QStringLiteral("G")); break;
    }
    QCOMPARE(group->m_Layout->m_Cells, cells);
    QCOMPARE(group->m_Layout->m_ProjectorIds, slotIds);
    QCOMPARE(m_Data->GetProjectorCount(), 2);
    QVERIFY(!QFileInfo::exists(CLumoraData::GetLayoutListPath()));
}

void TestListEdits::renameKeepsChangeTime()
{
    AddRecords(1);
    MakeGroup(QStringLiteral("Old"), {1});
    const qint64 before = m_Data->m_LayoutChangeTime;
    QTest::qWait(2);
    m_Window->OnSetGroupNameRequest(QStringLiteral("New"), QStringLiteral("Old"));
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("New")));
    QCOMPARE(m_Data->m_LayoutChangeTime, before);
    QVERIFY(ReadUtf16(CLumoraData::GetLayoutListPath()).contains(QLatin1String("\"New\"")));
}

void TestListEdits::editToRegisteredAddressRefused()
{
    AddRecords(2);
    CScriptedPrompt prompt;
    m_Window->OnEditProjectorRequest(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"),
                                     Templates({QStringLiteral("127.0.0.2")}));
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().message,
             QStringLiteral("The IP address is already registered."));
    QCOMPARE(prompt.messages.first().icon, int(QMessageBox::Warning));
    QCOMPARE(m_Data->GetProjector(1)->m_Address, QStringLiteral("127.0.0.1"));
    QVERIFY(Refreshes().isEmpty());
}

void TestListEdits::editChangesAddressAndRefreshes()
{
    AddRecords(2);
    CScriptedPrompt prompt;
    m_Window->OnEditProjectorRequest(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.9"),
                                     Templates({QStringLiteral("127.0.0.9")}));
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(m_Data->GetProjector(1)->m_Address, QStringLiteral("127.0.0.9"));
    QCOMPARE(Refreshes().size(), 1);
    QCOMPARE(Refreshes().first().targets, QList<int>{1});
}

// Import with the editor open: a good list replaces the running one and
// layout.lst; a foreign or inconsistent one changes neither and says the
// file is corrupted; a missing one says nothing. Every case reads the
// enabled projectors.
void TestListEdits::importResults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("message");

    const QByteArray good = FamilyHeader() +
                            "[Setting 001]\r\nSettingName=P1\r\nDeviceType=LAN\r\nLanType=IP\r\n"
                            "IPAddress=10.0.0.1\r\nLanPort=7142\r\nEnabled=True\r\n";
    QTest::newRow("good") << good << true << QStringLiteral("The layout list has been imported.");
    QTest::newRow("inconsistent") << good + "GroupList=1\r\n[Group]\r\n001=\"A\"\r\n"
                                  << false << QStringLiteral("The file format is corrupted.");
    QTest::newRow("foreign") << QByteArray("[Header Info]\r\nMagicCode=OTHER-PROGRAM\r\n") << false
                             << QStringLiteral("The file format is corrupted.");
    QTest::newRow("missing") << QByteArray() << false << QString();
}

void TestListEdits::importResults()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, imported);
    QFETCH(QString, message);

    AddRecords(2);
    MakeGroup(QStringLiteral("G"), {1, 2});
    QCOMPARE(m_Data->SaveLayoutList(), 0);
    const QByteArray saved = ReadBytes(CLumoraData::GetLayoutListPath());
    m_Window->OnOpenProjectorListEditRequest();
    QVERIFY(m_Window->ProjectorListEditor());

    const QString path = m_Home->FilePath(QStringLiteral("chosen.lst"));
    if (!content.isEmpty())
        QVERIFY(WriteText(path, content));
    CScriptedPrompt prompt;
    m_Sent.clear();
    m_Window->OnImportRequest(path);

    if (message.isEmpty()) {
        QVERIFY(prompt.messages.isEmpty());
    } else {
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().message, message);
        QCOMPARE(prompt.messages.first().parent, m_Window->ProjectorListEditor());
    }
    const QString file = ReadUtf16(CLumoraData::GetLayoutListPath());
    if (imported) {
        QCOMPARE(m_Data->GetProjectorIds(false), QList<int>{1});
        QVERIFY(file.contains(QLatin1String("10.0.0.1")));
        QVERIFY(!file.contains(QLatin1String("127.0.0.2")));
    } else {
        QCOMPARE(m_Data->GetProjectorIds(false), (QList<int>{1, 2}));
        QVERIFY(m_Data->FindGroupByPath(QStringLiteral("G")));
        QCOMPARE(ReadBytes(CLumoraData::GetLayoutListPath()), saved);
    }
    QCOMPARE(Refreshes().size(), 1);
    QCOMPARE(Refreshes().first().targets, m_Data->GetProjectorIds(true));
}

void TestListEdits::exportFailureIsShown()
{
    AddRecords(1);
    MakeGroup(QStringLiteral("G"), {1});
    // A folder that cannot be made: a file stands in its place.
    QVERIFY(WriteText(m_Home->FilePath(QStringLiteral("file")), "x"));
    CScriptedPrompt prompt;
    m_Window->OnExportRequest(m_Home->FilePath(QStringLiteral("file/x.lst")), QStringLiteral("G"));
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().message, QStringLiteral("Failed to save the file."));

    prompt.messages.clear();
    m_Window->OnExportRequest(m_Home->FilePath(QStringLiteral("x.lst")), QStringLiteral("G"));
    QVERIFY(prompt.messages.isEmpty()); // no editor shown: no confirmation
    QVERIFY(QFileInfo::exists(m_Home->FilePath(QStringLiteral("x.lst"))));
}

// One editor at a time: a shown one gets the focus, a hidden one is made
// anew; its settings come from the window, and its closing refreshes the
// views.
void TestListEdits::editorOpensOnceAndRecreates()
{
    m_Window->OnOpenProjectorListEditRequest();
    QPointer<DialogProjectorListEdit> first = m_Window->ProjectorListEditor();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(first->isModal());
    QCOMPARE(first->size(), QSize(1280, 747));
    QCOMPARE(first->Data(), m_Data);
    QCOMPARE(first->DesignStyle(), m_Window->DesignStyle());
    QCOMPARE(first->Language(), m_Data->m_LanguageInfo.m_nLanguage);

    m_Window->OnOpenProjectorListEditRequest();
    QCOMPARE(m_Window->ProjectorListEditor(), first.data());

    // An edit refreshes the shown editor.
    const int updates = first->UpdateCount();
    emit first->AddGroupRequest(QString(), QStringLiteral("Z"));
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("Z")));
    QCOMPARE(first->UpdateCount(), updates + 1);

    // Closed, it stays until the next open request.
    first->done(QDialog::Accepted);
    QVERIFY(first);
    QVERIFY(!first->isVisible());

    m_Window->OnOpenProjectorListEditRequest();
    QVERIFY(!first);
    QVERIFY(m_Window->ProjectorListEditor());
}

// Projectors added in the open editor to a layout whose tile stands at
// (0, 0) land on the free cells (2, 0) and (4, 0), and layout.lst keeps
// them there (cells as y * 11 + x). The select area hands the dialog the
// template records the projector search made.
void TestListEdits::editorPlacesAddedProjectors()
{
    AddRecords(1);
    CProjectorGroup* group = MakeGroup(QStringLiteral("Hall"), {1});
    QVERIFY(group);
    // The empty places' cells lie far off, so only the editor's moves can
    // bring the new projectors next to the tile.
    group->m_Layout->m_Cells[0] = QPoint(0, 0);
    for (int i = 1; i < CGroupLayout::PlaceCount; ++i)
        group->m_Layout->m_Cells[i] = QPoint(10, 10);

    m_Window->OnOpenProjectorListEditRequest();
    DialogProjectorListEdit* editor = m_Window->ProjectorListEditor();
    QVERIFY(editor);
    LayoutSelectAreaWidget* area = editor->SelectArea();
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 1;
    entry.id = entry.groupId = group->m_Id;
    entry.name = entry.path = QStringLiteral("Hall");
    *area->SelectionList() = {entry};
    *area->LayoutedProjectors() = {1};
    emit area->ProjectorListSelectionChanged(area->SelectionList(), area->LayoutedProjectors());
    emit area->AddProjectorRequest(
        QStringLiteral("Hall"),
        Templates({QStringLiteral("127.0.0.21"), QStringLiteral("127.0.0.22")}));

    QCOMPARE(group->m_Layout->m_ProjectorIds.mid(0, 3), (QList<int>{1, 2, 3}));
    QCOMPARE(group->m_Layout->m_Cells.mid(0, 3), (QList<QPoint>{{0, 0}, {2, 0}, {4, 0}}));
    const QString file = ReadUtf16(CLumoraData::GetLayoutListPath());
    const QRegularExpression cells(
        QStringLiteral("Posi%1=\"?0,2,4,120,").arg(group->m_Id, 3, 10, QLatin1Char('0')));
    QVERIFY2(file.contains(cells), qUtf8Printable(file));
}

// The pane's selection: stored, views refreshed, and the laid-out
// projectors read only when they changed.
void TestListEdits::paneSelectionRefreshesOnChange()
{
    AddRecords(3);
    // The pane has drawn the list, so the redraws below keep its tree and
    // send no selection of their own.
    m_Window->ProjectorSelectArea()->UpdateView();
    m_Sent.clear();
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 0;
    entry.id = 2;
    m_Window->OnProjectorListSelectionChanged({entry}, {2, 3});
    QCOMPARE(m_Data->m_LayoutedProjectors, (QList<int>{2, 3}));
    QCOMPARE(m_Data->m_ProjectorListSelection.size(), 1);
    QCOMPARE(Refreshes().size(), 1);
    QCOMPARE(Refreshes().first().targets, (QList<int>{2, 3}));

    m_Window->OnProjectorListSelectionChanged({entry}, {2, 3});
    QCOMPARE(Refreshes().size(), 1);
    m_Window->OnProjectorListSelectionChanged({}, {});
    QCOMPARE(Refreshes().size(), 1);
    QVERIFY(m_Data->m_LayoutedProjectors.isEmpty());
}

QTEST_MAIN(TestListEdits)
#include "tst_listedits.moc"
