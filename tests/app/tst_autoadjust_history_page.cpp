#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "../autoadjust/SceneCamera.h"
#include "PageTestRig.h"

#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/DialogAutoAdjustSelect.h"
#include "autoadjust/camera/AutoAdjustCamera.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "model/ProjectorData.h"
#include "widgets/QCheckBoxEx.h"

// The multi-screen page's history in Lumora's window: demo runs that move
// the counters, Undo and Redo against simulated projectors, and the
// settings dialog opened from the page with its write-back.

class TestAutoAdjustHistoryPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void demoRunsMoveTheHistory();
    void settingsDialogWritesBack();
    void settingsCancelKeepsTheRecord();
    void undoAndRedoAgainstSimulators();
    void refusedLightAdjustEndsTheUndo();

private:
    void MakeRig(bool demo)
    {
        m_Rig = std::make_unique<pagetest::PageTestRig>(demo);
        QVERIFY(m_Rig->IsReady());
        m_Page = m_Rig->Page<AutoAdjustTabWidget>();
        QVERIFY(m_Page);
    }
    void SelectDemoPair()
    {
        const QList<int> ids = m_Rig->ProjectorIds();
        QVERIFY(ids.size() >= 2);
        m_Selected = {ids.at(1), ids.at(0)};
        m_Rig->SelectProjectors(m_Selected);
    }
    bool WaitForRunEnd()
    {
        const bool ended =
            m_Rig->WaitFor([this]() { return !m_Page->IsRunActive(); }, pagetest::kRunEndWaitMs);
        QTest::qWait(0);
        return ended;
    }
    // One confirmed execution run to its end, on the pair selected again:
    // the list pane reports its own (empty) selection when the window
    // refreshes it at a run's start and end.
    bool Execute()
    {
        m_Rig->SelectProjectors(m_Selected);
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok); // confirmation
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok); // result
        m_Page->on_pushButtonAutoAdjustExecution_clicked();
        return m_Page->IsRunActive() && WaitForRunEnd();
    }
    QPushButton* Button(const char* name) const
    {
        return m_Page->findChild<QPushButton*>(QLatin1String(name));
    }
    // Runs `act` on the settings dialog once it is shown, from the Settings
    // button; false when no dialog came.
    bool WithSettingsDialog(std::function<void(DialogAutoAdjustSelect*)> act)
    {
        bool seen = false;
        QTimer::singleShot(0, m_Page, [&]() {
            auto* dialog = qobject_cast<DialogAutoAdjustSelect*>(QApplication::activeModalWidget());
            if (!dialog)
                dialog = m_Page->findChild<DialogAutoAdjustSelect*>();
            if (!dialog)
                return;
            seen = true;
            act(dialog);
        });
        m_Page->on_pushButtonAutoAdjustSettings_clicked();
        return seen;
    }

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    AutoAdjustTabWidget* m_Page = nullptr;
    QList<int> m_Selected;
};

void TestAutoAdjustHistoryPage::initTestCase()
{
    CAutoAdjustClock::SetTimeScale(0.001, 1);
}

void TestAutoAdjustHistoryPage::cleanup()
{
    m_Page = nullptr;
    m_Rig.reset();
    CAutoAdjustCamera::SetFactory({});
}

void TestAutoAdjustHistoryPage::demoRunsMoveTheHistory()
{
    MakeRig(true);
    SelectDemoPair();
    QVERIFY(Execute());
    QVERIFY(Execute());
    QCOMPARE(m_Page->GetHistoryIndex(), 2);
    QCOMPARE(m_Page->GetHistoryCount(), 2);
    QVERIFY(Button("pushButtonUndo")->isEnabled());
    QVERIFY(!Button("pushButtonRedo")->isEnabled());

    m_Rig->ClearSent();
    const int messages = m_Rig->Prompt().messages.size();
    m_Page->on_pushButtonUndo_clicked();
    QVERIFY(m_Page->IsUndoRedoMode());
    QVERIFY(WaitForRunEnd());
    m_Page->on_pushButtonUndo_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Page->GetHistoryIndex(), 0);
    QVERIFY(!Button("pushButtonUndo")->isEnabled());
    QVERIFY(Button("pushButtonRedo")->isEnabled());
    m_Page->on_pushButtonRedo_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Page->GetHistoryIndex(), 1);
    QVERIFY(Button("pushButtonUndo")->isEnabled());
    QVERIFY(Button("pushButtonRedo")->isEnabled());
    // Demo undo and redo runs send nothing and say nothing.
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
    QCOMPARE(m_Rig->Prompt().messages.size(), messages);
    // A run from index 1 ends the history there.
    QVERIFY(Execute());
    QCOMPARE(m_Page->GetHistoryIndex(), 2);
    QCOMPARE(m_Page->GetHistoryCount(), 2);
}

void TestAutoAdjustHistoryPage::settingsDialogWritesBack()
{
    MakeRig(true);
    SelectDemoPair();
    QVERIFY(WithSettingsDialog([](DialogAutoAdjustSelect* dialog) {
        dialog->findChild<QCheckBoxEx*>(QStringLiteral("checkBoxBlackLevel"))->click();
        dialog->findChild<QCheckBoxEx*>(QStringLiteral("checkBoxLightAdjust"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("pushButtonOK"))->click();
    }));
    QVERIFY(m_Page->IsBlackLevelEnabled());
    QVERIFY(m_Page->IsLightAdjustEnabled());
    QVERIFY(m_Page->IsWhiteBalanceEnabled());
    QCOMPARE(m_Page->GetRasterLevel(), 30);
    // Three steps on: the next run's caption counts five.
    QStringList totals;
    auto* bar = m_Page->findChild<QProgressBar*>(QStringLiteral("progressBarAutoAdjust"));
    connect(bar, &QProgressBar::valueChanged, this, [&]() {
        totals << m_Page->findChild<QLabel*>(QStringLiteral("labelExecutingTotal"))->text();
    });
    QVERIFY(Execute());
    QVERIFY(!totals.isEmpty());
    QCOMPARE(totals.first(), QStringLiteral("5 )"));
    QCOMPARE(totals.last(), QStringLiteral("5 )"));
}

void TestAutoAdjustHistoryPage::settingsCancelKeepsTheRecord()
{
    MakeRig(true);
    SelectDemoPair();
    QVERIFY(WithSettingsDialog([](DialogAutoAdjustSelect* dialog) {
        dialog->findChild<QCheckBoxEx*>(QStringLiteral("checkBoxWhiteBalance"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("pushButtonCancel"))->click();
    }));
    QVERIFY(m_Page->IsWhiteBalanceEnabled());
    // Nothing selected: the page's check speaks, no dialog opens.
    m_Rig->ClearSelection();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    QVERIFY(!WithSettingsDialog([](DialogAutoAdjustSelect* dialog) { dialog->reject(); }));
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
}

namespace {

// Two simulated projectors set to the scene's start, seen by the scene
// simulator's camera on the page: a full run captures real frames.
QList<int> AddScenePair(pagetest::PageTestRig& rig)
{
    QList<int> ids;
    for (int i = 0; i < 2; ++i) {
        const int id = rig.AddProjector(pagetest::models::kU950);
        if (id < 0)
            return {};
        ids << id;
    }
    const scenesim::Scenario scenario;
    scenario.Apply(rig.SimState(ids.at(0)), rig.SimState(ids.at(1)));
    pagetest::PageTestRig* rigPointer = &rig;
    CAutoAdjustCamera::SetFactory([rigPointer, ids, scenario]() -> CAutoAdjustCamera* {
        return new CSceneCamera(rigPointer->SimState(ids.at(0)), rigPointer->SimState(ids.at(1)),
                                scenario);
    });
    return ids;
}

} // namespace

void TestAutoAdjustHistoryPage::undoAndRedoAgainstSimulators()
{
    MakeRig(false);
    const QList<int> ids = AddScenePair(*m_Rig);
    QCOMPARE(ids.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const int id = ids.at(i);
        pjsim::ProjectorState& state = m_Rig->SimState(id);
        state.edgeBlending.mode = 1;
        // Settings the run's initialisation changes: preset 5, gamma
        // correction 1, gamma settings 22.
        state.gains[0x5300].current = 1;
        state.gains[0x9000].current = 1;
        state.gains[0x1600].current = 2;
        state.gains[0xA900].current = 18;
        state.gains[0x9600].current = 80 + i;
        state.gains[0x3A03].current = 5 + i;
    }
    QVERIFY(m_Rig->Refresh(ids));
    m_Selected = ids;
    m_Rig->SelectProjectors(ids);
    m_Page->on_pushButtonCameraUpdate_clicked();
    QCOMPARE(m_Page->IsCaptureNotReady(), 0);
    QVERIFY(Execute());
    QCOMPARE(m_Page->GetHistoryIndex(), 1);
    for (int id : ids) {
        QCOMPARE(int(m_Rig->SimState(id).gains[0x1600].current), 1);
    }

    // Undo with nothing selected: the profiles are found by id, so gamma
    // correction and settings go back too.
    m_Rig->ClearSelection();
    m_Page->on_pushButtonUndo_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Page->GetHistoryIndex(), 0);
    for (int i = 0; i < 2; ++i) {
        const pjsim::ProjectorState& state = m_Rig->SimState(ids.at(i));
        QCOMPARE(int(state.gains[0x1600].current), 2);
        QCOMPARE(int(state.gains[0x9600].current), 80 + i);
        QCOMPARE(int(state.gains[0x3A03].current), 5 + i);
        QCOMPARE(int(state.edgeBlending.mode), 1);
    }
    QVERIFY(!Button("pushButtonUndo")->isEnabled());
    QVERIFY(Button("pushButtonRedo")->isEnabled());

    m_Page->on_pushButtonRedo_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Page->GetHistoryIndex(), 1);
    for (int id : ids) {
        QCOMPARE(int(m_Rig->SimState(id).gains[0x1600].current), 1);
    }
    QVERIFY(Button("pushButtonUndo")->isEnabled());
    QVERIFY(!Button("pushButtonRedo")->isEnabled());
}

// PJ1 refuses the re-apply's first request, its light adjust: the run ends
// there with its message, PJ2 keeps the run's settings, and the index
// stays where Undo moved it.
void TestAutoAdjustHistoryPage::refusedLightAdjustEndsTheUndo()
{
    MakeRig(false);
    const QList<int> ids = AddScenePair(*m_Rig);
    QCOMPARE(ids.size(), 2);
    for (int id : ids) {
        m_Rig->SimState(id).edgeBlending.mode = 1;
        m_Rig->SimState(id).gains[0x1600].current = 2;
    }
    QVERIFY(m_Rig->Refresh(ids));
    m_Selected = ids;
    m_Page->on_pushButtonCameraUpdate_clicked();
    QCOMPARE(m_Page->IsCaptureNotReady(), 0);
    QVERIFY(Execute());
    QVERIFY(m_Rig->WaitForIdle());
    // The refusal waits for the light adjust's gain set (03h 10h, class
    // 96h), so a refresh that falls before it is answered as usual.
    m_Rig->Sim(ids.at(0)).PushScript(
        pjsim::ReplyScript::Refused(0x02, 0x01).For(0x03, 0x10, QByteArray(1, '\x96')));
    m_Rig->ClearSent();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonUndo_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Rig->Prompt().messages.last().message,
             QStringLiteral("The command execution failed."));
    QCOMPARE(m_Page->GetHistoryIndex(), 0);
    QCOMPARE(int(m_Rig->SimState(ids.at(1)).gains[0x1600].current), 1);
    for (const CSentRequest& sent : m_Rig->SentWithoutRefreshes())
        QCOMPARE(sent.targets, QList<int>{ids.at(0)});
}

QTEST_MAIN(TestAutoAdjustHistoryPage)
#include "tst_autoadjust_history_page.moc"
