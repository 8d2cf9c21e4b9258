#include <QtTest>

#include <QMessageBox>
#include <QTreeWidgetItemIterator>

#include <memory>

#include "../listedit/ListEditCommandSupport.h"
#include "../store/LayoutTestSupport.h"
#include "OfflineWindow.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"
#include "TreeTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "listedit/DialogProjectorListEdit.h"
#include "listedit/LayoutSelectAreaWidget.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/QTreeWidgetEx.h"

// The select area's add, rename and delete commands in the open editor,
// carried out by the main window on a real store in a per-user folder of
// its own: the store, layout.lst and the rebuilt tree. The search and the
// dialogs answer from scripts; the projectors are on loopback addresses.
class TestListEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAddCreatesCurrentLayout();
    void groupRenameChangesStoreAndFile();
    void groupDeleteTakesEverythingInside();

private:
    // The store's records 127.0.0.1 .. count, a group Hall holding the
    // layout Hall\Left with records 1 and 2, and the layout Stage with
    // record 2 and 3; then the editor, open.
    void OpenEditorOnHall();
    CProjectorGroup* MakeLayout(const QString& path, const QList<int>& ids);
    void Select(const QString& path);
    void Click(const char* name);
    QTreeWidgetItem* Item(const QString& path) const;
    QString LayoutFile() const { return ReadUtf16(CLumoraData::GetLayoutListPath()); }

    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<LumoraMainWindow> m_Window;
    CLumoraData* m_Data = nullptr;
    LayoutSelectAreaWidget* m_Area = nullptr;
};

void TestListEditCommands::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    m_Window = MakeOfflineWindow();
    QVERIFY(m_Window->IsProfileLoaded());
    m_Data = m_Window->Data();
}

void TestListEditCommands::cleanup()
{
    m_Area = nullptr;
    m_Window.reset();
    m_Home.reset();
}

CProjectorGroup* TestListEditCommands::MakeLayout(const QString& path, const QList<int>& ids)
{
    const int id = m_Data->AddGroup(path);
    CProjectorGroup* group = m_Data->GetGroup(id);
    for (int i = 0; group && i < ids.size(); ++i) {
        group->m_Layout->m_ProjectorIds[i] = ids[i];
        group->m_Members->insert(ids[i], ids[i]);
        m_Data->GetProjector(ids[i])->m_GroupList.insert(id, path);
    }
    return group;
}

void TestListEditCommands::OpenEditorOnHall()
{
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(m_Data->AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.%1").arg(n),
                                     QStringLiteral("7142"), true, QString()));
    }
    QVERIFY(m_Data->AddGroup(QStringLiteral("Hall")) > 0);
    QVERIFY(MakeLayout(QStringLiteral("Hall\\Left"), {1, 2}));
    QVERIFY(MakeLayout(QStringLiteral("Stage"), {2, 3}));
    m_Data->SaveLayoutList();
    m_Window->OnOpenProjectorListEditRequest();
    DialogProjectorListEdit* editor = m_Window->ProjectorListEditor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    m_Area = editor->SelectArea();
    QVERIFY(Item(QStringLiteral("Hall\\Left")));
}

QTreeWidgetItem* TestListEditCommands::Item(const QString& path) const
{
    return FindTreeItemByPath(m_Area->GetForm().treeWidgetProjectorList, path);
}

void TestListEditCommands::Select(const QString& path)
{
    QTreeWidgetItem* item = Item(path);
    QVERIFY2(item, qPrintable(path));
    m_Area->GetForm().treeWidgetProjectorList->setCurrentItem(item);
}

void TestListEditCommands::Click(const char* name)
{
    auto* button = m_Area->findChild<CustomStylePushButton*>(QString::fromLatin1(name));
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

// Layout Add inside Hall with two found projectors: the store gets the
// layout Hall\Wall with two new records, layout.lst has it, and the
// rebuilt tree makes it the current item.
void TestListEditCommands::layoutAddCreatesCurrentLayout()
{
    OpenEditorOnHall();
    CScriptedPrompt prompt;
    prompt.unscriptedAnswer = QMessageBox::Ok;
    CScriptedDialogs dialogs;
    dialogs.Next(
        [](QDialog& d) { CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Wall")); });
    CFakeProjectorSearch search;
    search.Accept({QStringLiteral("127.0.0.31"), QStringLiteral("127.0.0.32")});
    const qint64 before = m_Data->m_LayoutChangeTime;
    Select(QStringLiteral("Hall"));
    Click("pushButtonLayoutAdd");

    const CProjectorGroup* wall = m_Data->FindGroupByPath(QStringLiteral("Hall\\Wall"));
    QVERIFY(wall);
    QCOMPARE(wall->m_Members->size(), 2);
    QCOMPARE(m_Data->GetProjectorCount(), 5);
    for (const int id : wall->m_Members->keys()) {
        const CProjectorData* record = m_Data->GetProjector(id);
        QVERIFY(record);
        QVERIFY(record->m_Address.startsWith(QStringLiteral("127.0.0.3")));
        QVERIFY(record->m_GroupList.contains(wall->m_Id));
    }
    QVERIFY(m_Data->m_LayoutChangeTime >= before);
    QVERIFY(LayoutFile().contains(QStringLiteral("Hall\\Wall")));

    QTreeWidgetItem* current = m_Area->GetForm().treeWidgetProjectorList->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(1), QStringLiteral("Hall\\Wall"));
    QVERIFY(m_Area->PendingCurrentPath().isEmpty());
    QCOMPARE(Item(QStringLiteral("Hall\\Wall"))->childCount(), 2);
}

// Renaming Hall renames it and the layout inside it in the store and in
// layout.lst; the list is not marked as changed, and the tree refreshes
// the names in place.
void TestListEditCommands::groupRenameChangesStoreAndFile()
{
    OpenEditorOnHall();
    CScriptedPrompt prompt;
    CScriptedDialogs dialogs;
    dialogs.Next(
        [](QDialog& d) { CScriptedDialogs::TypeAndClick(d, "textEdit", QStringLiteral("Foyer")); });
    const qint64 before = m_Data->m_LayoutChangeTime;
    Select(QStringLiteral("Hall"));
    Click("pushButtonGroupEdit");

    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("Foyer")));
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("Foyer\\Left")));
    QVERIFY(!m_Data->FindGroupByPath(QStringLiteral("Hall")));
    QCOMPARE(m_Data->m_LayoutChangeTime, before);
    const QString file = LayoutFile();
    QVERIFY(file.contains(QStringLiteral("Foyer\\Left")));
    QVERIFY(!file.contains(QStringLiteral("Hall")));
    QVERIFY(Item(QStringLiteral("Foyer")));
    QVERIFY(!Item(QStringLiteral("Hall")));
}

// Deleting Hall takes Hall\Left with it and the record that belonged only
// there; the record also in Stage stays. layout.lst and the tree follow.
void TestListEditCommands::groupDeleteTakesEverythingInside()
{
    OpenEditorOnHall();
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Ok);
    Select(QStringLiteral("Hall"));
    Click("pushButtonGroupDelete");

    QCOMPARE(prompt.messages.size(), 1);
    QVERIFY(!m_Data->FindGroupByPath(QStringLiteral("Hall")));
    QVERIFY(!m_Data->FindGroupByPath(QStringLiteral("Hall\\Left")));
    QVERIFY(m_Data->FindGroupByPath(QStringLiteral("Stage")));
    QVERIFY(!m_Data->GetProjector(1));
    QVERIFY(m_Data->GetProjector(2));
    QVERIFY(m_Data->GetProjector(3));
    const QString file = LayoutFile();
    QVERIFY(!file.contains(QStringLiteral("Hall")));
    QVERIFY(file.contains(QStringLiteral("Stage")));
    QVERIFY(!Item(QStringLiteral("Hall")));
    QVERIFY(!Item(QStringLiteral("Hall\\Left")));
    QVERIFY(Item(QStringLiteral("Stage")));
}

QTEST_MAIN(TestListEditCommands)
#include "tst_listeditcommands.moc"
