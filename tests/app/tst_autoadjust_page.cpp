#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <memory>

#include "../autoadjust/SceneCamera.h"
#include "PageTestRig.h"

#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/camera/AutoAdjustCamera.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "base/RequestCommand.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "scenesim/Scene.h"
#include "scenesim/Truth.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/Prompt.h"

// The multi-screen page in Lumora's window: its checks before a run, the
// confirmation, demo runs through the real engine, the relay of the
// engine's requests to simulated projectors and the matching of their
// ends, and the guards that keep a second run and the list editor out
// while a run is active.

using Relay = std::function<void(AutoAdjustTabWidget*, int id)>;
Q_DECLARE_METATYPE(Relay)

namespace {

const QString kSelectTwo = QStringLiteral("Please select two projectors for Auto Adjust.");
const QString kModelsDiffer = QStringLiteral(
    "Auto adjustment cannot be performed when the models differ between the projectors.");
const QString kNotSupported = QStringLiteral("The connected projector is not supported.");
const QString kEdgeBlending = QStringLiteral(
    "For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.");
const QString kConfirm =
    QStringLiteral("Are you sure you want to execute auto adjustment of the projector?");
const QString kComplete = QStringLiteral("Auto adjustment is complete.");
const QString kCommandFailed = QStringLiteral("The command execution failed.");

// One progress value as the page showed it, with the caption of that moment.
struct Shown
{
    QString number;
    QString item;
    QString total;
    int value = 0;
};

// The run area as it stood while a real message box was open.
struct AtBox
{
    QString message;
    bool runActive = false;
    bool barVisible = false;
    int barValue = -1;
    bool cancelVisible = false;
    bool cancelEnabled = false;
    bool executionVisible = false;
};

} // namespace

class TestAutoAdjustPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formFitsTheMainArea_data();
    void formFitsTheMainArea();
    void checksBeforeARun_data();
    void checksBeforeARun();
    void demoSkipsTheModelChecks();
    void warmUpNoticeComesBeforeTheQuestion();
    void cancelAtTheConfirmationLeavesThePageIdle();

    void demoExecutionStepsAndResult_data();
    void demoExecutionStepsAndResult();
    void demoCancelMidRun();
    void demoFrameTest();

    void relayReachesTheWindow_data();
    void relayReachesTheWindow();
    void endsMatchOnlyTheRequestPending();
    void uniformityColourOutOfRange();

    void fullRunAgainstSimulators();
    void cameraFaultEndsTheRunAtOnce_data();
    void cameraFaultEndsTheRunAtOnce();
    void cameraControlsFollowTheCameraAfterARun();
    void failedRunTellsWhy_data();
    void failedRunTellsWhy();
    void fullRunEndsOnTheEnginesLimit_data();
    void fullRunEndsOnTheEnginesLimit();
    void whiteBalanceOnTheScene();
    void whiteBalanceOverflowLowersTheLight();
    void gammaToneOnTheScene();

    void noSecondRunWhileOneIsActive();
    void listEditorStaysClosedDuringARun();
    void closingTheWindowEndsTheRun();
    void anEngineLeftRunningIsStoppedAfterItsGrace();
    void everyRunEndsAtARealMessage_data();
    void everyRunEndsAtARealMessage();

private:
    // Answers the next message with the real modal window, closed by a
    // Return key press once it is the active modal widget, as a user does;
    // what the page showed behind the open box goes to m_AtBox.
    void AnswerWithRealBox();
    // Runs a finished run (Execution, every step off in a simulated pair)
    // whose message the real box shows; true when it ended idle.
    void FinishedRunThroughRealBox(const QString& expected);
    // The rig's selection lives in the store alone: the window's list hands
    // its own (empty) one back once a real box has had the focus.
    void Reselect() { m_Rig->SelectProjectors(m_Pair); }
    QList<int> m_Pair;
    void MakeRig(bool demo, const QString& locale = QString(), bool debug = false);
    // Two simulated projectors of the model, edge blending on, selected.
    QList<int> AddPair(const pagetest::Model& model = pagetest::models::kU950);
    // Puts the scene simulator's camera on the page, looking at the two
    // simulated projectors set to the scene's start: a full run captures.
    void UseSceneCamera(const QList<int>& ids,
                        scenesim::Scenario::Variant variant = scenesim::Scenario::Variant::Start);
    const scenesim::Scene& SceneOf() const
    {
        return static_cast<CSceneCamera*>(m_Page->Camera())->Scene();
    }
    void SelectDemoPair();
    QList<Shown> RecordProgress();
    bool WaitForRunEnd();
    template <class W> W* Child(const char* name) const
    {
        return m_Page->findChild<W*>(QLatin1String(name));
    }
    QStringList MessageTexts() const;

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    AutoAdjustTabWidget* m_Page = nullptr;
    QList<Shown> m_Shown;
    QList<AtBox> m_AtBox;
};

void TestAutoAdjustPage::initTestCase()
{
    // A nominal hour of engine waiting passes in seconds; a poll pause
    // lasts at least 1 ms so that real replies can come in between.
    CAutoAdjustClock::SetTimeScale(0.001, 1);
}

void TestAutoAdjustPage::cleanup()
{
    m_Page = nullptr;
    m_Shown.clear();
    m_AtBox.clear();
    m_Rig.reset();
    CAutoAdjustCamera::SetFactory({});
    CAutoAdjustClock::SetTimeScale(0.001, 1);
}

void TestAutoAdjustPage::UseSceneCamera(const QList<int>& ids, scenesim::Scenario::Variant variant)
{
    QCOMPARE(ids.size(), 2);
    const scenesim::Scenario scenario(scenesim::Layout::Side, variant);
    scenario.Apply(m_Rig->SimState(ids.at(0)), m_Rig->SimState(ids.at(1)));
    QVERIFY(m_Rig->Refresh(ids));
    m_Rig->SelectProjectors(ids);
    pagetest::PageTestRig* rig = m_Rig.get();
    CAutoAdjustCamera::SetFactory([rig, ids, scenario]() -> CAutoAdjustCamera* {
        return new CSceneCamera(rig->SimState(ids.at(0)), rig->SimState(ids.at(1)), scenario);
    });
    m_Page->on_pushButtonCameraUpdate_clicked();
    QCOMPARE(m_Page->GetCameraName(), QStringLiteral("Scene Camera"));
    QCOMPARE(m_Page->IsCaptureNotReady(), 0);
}

void TestAutoAdjustPage::MakeRig(bool demo, const QString& locale, bool debug)
{
    m_Rig = std::make_unique<pagetest::PageTestRig>(demo, locale, debug);
    QVERIFY(m_Rig->IsReady());
    m_Page = m_Rig->Page<AutoAdjustTabWidget>();
    QVERIFY(m_Page);
}

QList<int> TestAutoAdjustPage::AddPair(const pagetest::Model& model)
{
    QList<int> ids;
    for (int i = 0; i < 2; ++i) {
        const int id = m_Rig->AddProjector(model);
        if (id < 0)
            return {};
        m_Rig->SimState(id).edgeBlending.mode = 1;
        ids << id;
    }
    if (!m_Rig->Refresh(ids))
        return {};
    m_Rig->SelectProjectors(ids);
    return ids;
}

void TestAutoAdjustPage::SelectDemoPair()
{
    const QList<int> ids = m_Rig->ProjectorIds();
    QVERIFY(ids.size() >= 2);
    m_Rig->SelectProjectors({ids.at(1), ids.at(0)});
}

QList<Shown> TestAutoAdjustPage::RecordProgress()
{
    auto* bar = Child<QProgressBar>("progressBarAutoAdjust");
    connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
        Shown shown;
        shown.number = Child<QLabel>("labelExecutingNum")->text();
        shown.item = Child<QLabel>("labelExecuteItem")->text();
        shown.total = Child<QLabel>("labelExecutingTotal")->text();
        shown.value = value;
        m_Shown << shown;
    });
    return m_Shown;
}

bool TestAutoAdjustPage::WaitForRunEnd()
{
    const bool ended =
        m_Rig->WaitFor([this]() { return !m_Page->IsRunActive(); }, pagetest::kRunEndWaitMs);
    // The engine object goes once its thread has ended.
    QTest::qWait(0);
    return ended;
}

QStringList TestAutoAdjustPage::MessageTexts() const
{
    QStringList texts;
    for (const CMessageRequest& request : m_Rig->Prompt().messages)
        texts << request.message;
    return texts;
}

// ---------------------------------------------------------------------------
// Form

void TestAutoAdjustPage::formFitsTheMainArea_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("debug");
    QTest::newRow("English") << QString() << false;
    QTest::newRow("Japanese") << QStringLiteral("ja_JP") << false;
    QTest::newRow("Chinese") << QStringLiteral("zh_CN") << false;
    QTest::newRow("French") << QStringLiteral("fr_FR") << false;
    // The debug switches and their captions under them.
    QTest::newRow("English /DEBUG") << QString() << true;
    QTest::newRow("Japanese /DEBUG") << QStringLiteral("ja_JP") << true;
    QTest::newRow("Chinese /DEBUG") << QStringLiteral("zh_CN") << true;
    QTest::newRow("French /DEBUG") << QStringLiteral("fr_FR") << true;
}

// The page shown in the window with its style, before and during a run of
// all four steps, in every language: every control lies inside the main
// area's width, and no text of a label or button is wider than its control
// (a label that wraps breaks between words only, so each word fits),
// checked at every caption of the run (and the frame test's caption, the
// form's text, before it); the run's Cancel says what it does.
void TestAutoAdjustPage::formFitsTheMainArea()
{
    QFETCH(QString, locale);
    QFETCH(bool, debug);
    const bool english = locale.isEmpty();
    MakeRig(true, locale, debug);
    m_Rig->Window().show();
    m_Rig->MainArea()
        .findChild<QTabWidget*>(QStringLiteral("tabWidgetControlArea"))
        ->setCurrentIndex(7);
    QVERIFY(QTest::qWaitForWindowExposed(&m_Rig->Window()));
    QVERIFY(m_Page->isVisible());
    // After the show: the list pane reports its own selection when it
    // builds its tree.
    SelectDemoPair();
    auto* cancel = Child<QPushButton>("pushButtonExecuteCancel");
    if (english)
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    else
        QVERIFY(cancel->text() != QLatin1String("Cancel"));

    auto check = [this](const QString& when) {
        const int width = m_Rig->MainArea().width();
        for (QWidget* widget : m_Page->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(m_Page) ||
                widget->parentWidget()->objectName() != QLatin1String("centralWidget"))
                continue;
            QVERIFY2(widget->geometry().right() < width,
                     qPrintable(QStringLiteral("%1: %2 ends at %3 of %4")
                                    .arg(when, widget->objectName())
                                    .arg(widget->geometry().right())
                                    .arg(width)));
            QString text;
            bool wraps = false;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
                wraps = label->wordWrap();
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                text = button->text();
            }
            if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                continue;
            const QStringList pieces =
                wraps ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{text};
            for (const QString& piece : pieces) {
                const int advance = widget->fontMetrics().horizontalAdvance(piece);
                QVERIFY2(advance <= widget->width(),
                         qPrintable(QStringLiteral("%1: %2 needs %3 of %4 for \"%5\"")
                                        .arg(when, widget->objectName())
                                        .arg(advance)
                                        .arg(widget->width())
                                        .arg(piece)));
            }
        }
    };
    check(QStringLiteral("idle"));
    auto* item = Child<QLabel>("labelExecuteItem");
    auto translated = [](const char* source) {
        return QCoreApplication::translate("AutoAdjustTabWidget", source);
    };
    // Hidden until a run: the form's caption, the frame test's.
    QCOMPARE(item->text(), translated("Frame Detecting..."));
    QVERIFY2(item->fontMetrics().horizontalAdvance(item->text()) <= item->width(),
             qPrintable(item->text()));

    // Each caption in the order a run of all four steps shows them.
    QStringList expected;
    for (const char* source :
         {"Initializing...", "Uniformity Adjustment...", "White Balance Adjustment...",
          "Black Level Adjustment...", "Gamma Tone Adjustment...",
          "Adjustment Results Setting..."}) {
        expected << translated(source);
        if (!english)
            QVERIFY2(expected.last() != QLatin1String(source), source);
    }
    m_Page->SetAdjustSteps(false, true, true, true, true);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    QStringList captions;
    QString lastNumber;
    connect(Child<QProgressBar>("progressBarAutoAdjust"), &QProgressBar::valueChanged, this,
            [&](int) {
                // A step that passes without ticks (black level without edge
                // blending on both) still moves the bar back to 0.
                const QString number = Child<QLabel>("labelExecutingNum")->text();
                if (number == lastNumber)
                    return;
                lastNumber = number;
                captions << item->text();
                QCOMPARE(Child<QLabel>("labelExecutingTotal")->text(), QStringLiteral("6 )"));
                check(QStringLiteral("running %1 %2").arg(number, item->text()));
            });
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());
    if (english)
        QCOMPARE(MessageTexts(), (QStringList{kConfirm, kComplete}));
    else
        QCOMPARE(MessageTexts().size(), 2);
    QCOMPARE(captions, expected);
}

// ---------------------------------------------------------------------------
// Checks

void TestAutoAdjustPage::checksBeforeARun_data()
{
    QTest::addColumn<int>("projectors");
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<QString>("secondModel");
    QTest::addColumn<bool>("secondBlends");
    QTest::addColumn<bool>("uniformityOnly");
    QTest::addColumn<QString>("message");

    QTest::newRow("none") << 0 << false << "" << true << false << kSelectTwo;
    QTest::newRow("one") << 1 << false << "" << true << false << kSelectTwo;
    QTest::newRow("three") << 3 << false << "" << true << false << kSelectTwo;
    QTest::newRow("one and a group") << 1 << true << "" << true << false << kSelectTwo;
    QTest::newRow("models differ") << 2 << false << "U900" << true << false << kModelsDiffer;
    QTest::newRow("not supported") << 2 << false << "E200" << true << false << kNotSupported;
    QTest::newRow("one without blending") << 2 << false << "" << false << false << kEdgeBlending;
    // Uniformity alone needs no edge blending: the question comes.
    QTest::newRow("uniformity only") << 2 << false << "" << false << true << kConfirm;
}

void TestAutoAdjustPage::checksBeforeARun()
{
    QFETCH(int, projectors);
    QFETCH(bool, withGroup);
    QFETCH(QString, secondModel);
    QFETCH(bool, secondBlends);
    QFETCH(bool, uniformityOnly);
    QFETCH(QString, message);

    MakeRig(false);
    QList<int> ids;
    for (int i = 0; i < projectors; ++i) {
        pagetest::Model model = pagetest::models::kU950;
        if (i == 1 && secondModel == QLatin1String("U900"))
            model = pagetest::models::kU900;
        if (secondModel == QLatin1String("E200"))
            model = pagetest::models::kE200;
        const int id = m_Rig->AddProjector(model);
        QVERIFY(id > 0);
        m_Rig->SimState(id).edgeBlending.mode = (i == 1 && !secondBlends) ? 0 : 1;
        ids << id;
    }
    if (!ids.isEmpty())
        QVERIFY(m_Rig->Refresh(ids));
    QList<PJ_LIST_SELECTION_INFO> selection;
    for (int id : ids)
        selection << pagetest::PageTestRig::ProjectorEntry(id);
    if (withGroup)
        selection << pagetest::PageTestRig::GroupEntry(1, 2);
    m_Rig->SetSelection(selection, ids);
    if (uniformityOnly)
        m_Page->SetAdjustSteps(false, false, false, false, true);

    m_Rig->Prompt().AnswerMessage(QMessageBox::Cancel);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();

    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
    const CMessageRequest& shown = m_Rig->Prompt().messages.first();
    QCOMPARE(shown.message, message);
    QCOMPARE(shown.icon, int(QMessageBox::Warning));
    QCOMPARE(shown.title, QStringLiteral("Lumora"));
    QCOMPARE(shown.buttons, message == kConfirm ? int(QMessageBox::Ok | QMessageBox::Cancel)
                                                : int(QMessageBox::Ok));
    QVERIFY(!m_Page->Engine());
    QVERIFY(!m_Page->IsRunActive());
    QVERIFY(!m_Rig->Data().m_AutoAdjustRunActive);
    QVERIFY(!Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
    QVERIFY(Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
}

void TestAutoAdjustPage::demoSkipsTheModelChecks()
{
    MakeRig(true);
    const QList<int> ids = m_Rig->ProjectorIds();
    QVERIFY(ids.size() >= 2);
    // Demo records of different models with no profile support at all.
    m_Rig->Record(ids.at(0))->m_ModelCode3.SetUChar(1);
    m_Rig->Record(ids.at(1))->m_ModelCode3.SetUChar(2);
    m_Rig->SelectProjectors({ids.at(0), ids.at(1)});
    m_Rig->Prompt().AnswerMessage(QMessageBox::Cancel);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QCOMPARE(MessageTexts(), QStringList{kConfirm});
}

void TestAutoAdjustPage::warmUpNoticeComesBeforeTheQuestion()
{
    MakeRig(true);
    const QList<int> ids = m_Rig->ProjectorIds();
    QVERIFY(ids.size() >= 2);
    const QDateTime now = platform::Clock::Instance().CurrentDateTime();
    struct Row
    {
        qint64 secondsAgo;
        bool notice;
    };
    for (const Row& row : {Row{299, true}, Row{301, false}}) {
        m_Rig->Record(ids.at(1))->m_PowerOnTime = now.addSecs(-row.secondsAgo);
        m_Rig->SelectProjectors({ids.at(0), ids.at(1)});
        m_Rig->Prompt().messages.clear();
        m_Rig->Prompt().AnswerMessage(QMessageBox::Cancel);
        m_Page->on_pushButtonAutoAdjustExecution_clicked();
        QCOMPARE(m_Rig->Prompt().messages.size(), 1);
        const QString text = m_Rig->Prompt().messages.first().message;
        const QString notice = QStringLiteral(
            "The projector has not yet been powered on continuously for at least 5 minutes and "
            "may not yet be fully warmed up and stabilized.\nThe accuracy of the Auto Adjust "
            "may be reduced.\n \n");
        QCOMPARE(text, row.notice ? notice + kConfirm : kConfirm);
    }
}

void TestAutoAdjustPage::cancelAtTheConfirmationLeavesThePageIdle()
{
    MakeRig(true);
    SelectDemoPair();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Cancel);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();

    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
    const CMessageRequest& asked = m_Rig->Prompt().messages.first();
    QCOMPARE(asked.message, kConfirm);
    QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, int(QMessageBox::Warning));
    QVERIFY(!m_Page->Engine());
    QVERIFY(!m_Page->IsRunActive());
    QCOMPARE(m_Page->GetUIState(), 0);
    QVERIFY(Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
    QVERIFY(!Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
}

// ---------------------------------------------------------------------------
// Demo runs

void TestAutoAdjustPage::demoExecutionStepsAndResult_data()
{
    QTest::addColumn<bool>("referenceChanged");
    QTest::newRow("plain") << false;
    QTest::newRow("reference changed") << true;
}

void TestAutoAdjustPage::demoExecutionStepsAndResult()
{
    QFETCH(bool, referenceChanged);
    MakeRig(true);
    SelectDemoPair();
    RecordProgress();
    if (referenceChanged) {
        connect(Child<QProgressBar>("progressBarAutoAdjust"), &QProgressBar::valueChanged, this,
                [this]() { m_Page->SetReferenceChanged(true); });
    }
    m_Rig->Prompt().AnswerMessageWith(
        [this](const CMessageRequest&) { return int(QMessageBox::Ok); });
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(m_Page->IsRunActive());
    QVERIFY(m_Rig->Data().m_AutoAdjustRunActive);
    QVERIFY(Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
    QVERIFY(!Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
    QVERIFY(!Child<QPushButton>("pushButtonFrameTest")->isEnabled());
    QVERIFY(WaitForRunEnd());

    // Four steps of 0 to 100 on the bar, each under its caption.
    const QStringList items = {QStringLiteral("Initializing..."),
                               QStringLiteral("White Balance Adjustment..."),
                               QStringLiteral("Gamma Tone Adjustment..."),
                               QStringLiteral("Adjustment Results Setting...")};
    QCOMPARE(m_Shown.size(), 4 * 101);
    for (int step = 0; step < 4; ++step) {
        for (int v = 0; v <= 100; ++v) {
            const Shown& shown = m_Shown.at(step * 101 + v);
            QCOMPARE(shown.value, v);
            QCOMPARE(shown.number, QStringLiteral("( %1").arg(step + 1));
            QCOMPARE(shown.item, items.at(step));
            QCOMPARE(shown.total, QStringLiteral("4 )"));
        }
    }
    QCOMPARE(m_Rig->Prompt().messages.size(), 2);
    const CMessageRequest& result = m_Rig->Prompt().messages.last();
    QCOMPARE(result.message,
             referenceChanged
                 ? kComplete + QStringLiteral("\nThe setting of the reference projector has "
                                              "changed since the adjustment limit was exceeded.")
                 : kComplete);
    QCOMPARE(result.icon, int(QMessageBox::Information));
    QVERIFY(!m_Page->Engine());
    QVERIFY(!m_Rig->Data().m_AutoAdjustRunActive);
    QCOMPARE(m_Page->GetUIState(), 0);
    QVERIFY(Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
    QVERIFY(Child<QPushButton>("pushButtonFrameTest")->isEnabled());
}

void TestAutoAdjustPage::demoCancelMidRun()
{
    MakeRig(true);
    SelectDemoPair();
    RecordProgress();
    bool canceled = false;
    connect(Child<QProgressBar>("progressBarAutoAdjust"), &QProgressBar::valueChanged, this,
            [this, &canceled](int value) {
                if (!canceled && m_Shown.size() > 150 && value == 50) {
                    canceled = true;
                    QTest::mouseClick(Child<QPushButton>("pushButtonExecuteCancel"),
                                      Qt::LeftButton);
                }
            });
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());
    QVERIFY(canceled);
    QVERIFY(m_Shown.size() < 4 * 101);
    QCOMPARE(m_Rig->Prompt().messages.size(), 2);
    QCOMPARE(m_Rig->Prompt().messages.last().message, QStringLiteral("User canceled."));
    QCOMPARE(m_Rig->Prompt().messages.last().icon, int(QMessageBox::Warning));
    QCOMPARE(m_Page->GetCancelState(), 0);
    QVERIFY(Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
    QVERIFY(!Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
    QVERIFY(Child<QPushButton>("pushButtonFrameTest")->isEnabled());
}

void TestAutoAdjustPage::demoFrameTest()
{
    MakeRig(true);
    SelectDemoPair();
    RecordProgress();
    auto* stack = Child<QStackedWidget>("stackedWidget");
    QString pageDuringMessage;
    m_Rig->Prompt().AnswerMessageWith([&](const CMessageRequest&) {
        pageDuringMessage = stack->currentWidget()->objectName();
        return int(QMessageBox::Ok);
    });
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(m_Page->IsRunActive());
    QCOMPARE(Child<QLabel>("labelExecutingTotal")->text(), QStringLiteral("1 )"));
    QVERIFY(WaitForRunEnd());

    QVERIFY(!m_Shown.isEmpty());
    QCOMPARE(m_Shown.first().number, QStringLiteral("( 1"));
    QCOMPARE(m_Shown.first().item, QStringLiteral("Frame Detecting..."));
    QCOMPARE(MessageTexts(),
             QStringList{QStringLiteral(
                 "Frame Test is complete.\nCheck the result on the camera setting screen.\nThe "
                 "detection results will be deleted when this dialog is closed.")});
    QCOMPARE(m_Rig->Prompt().messages.first().icon, int(QMessageBox::Information));
    QCOMPARE(pageDuringMessage, QStringLiteral("previewPage"));
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!m_Page->Engine());
}

// ---------------------------------------------------------------------------
// Relay

void TestAutoAdjustPage::relayReachesTheWindow_data()
{
    using P = AutoAdjustTabWidget;
    QTest::addColumn<Relay>("relay");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("withKey");

    auto row = [](const char* name, Relay relay, int command, int act, bool key = true) {
        QTest::newRow(name) << relay << command << act << key;
    };
    constexpr int get = 1;
    constexpr int set = 2;
    row(
        "sigPJGetRefWhiteBalance",
        [](P* p, int id) { p->slotPJGetRefWhiteBalance(id, 0x3A, 0x02); }, CmdGain, get);
    row(
        "sigPJGetDynamicContrast",
        [](P* p, int id) { p->slotPJGetGainParameterRequest(id, 0x9F, 0x00); }, CmdGain, get);
    row(
        "sigPJSetGainRefWhiteBalanceAdjust",
        [](P* p, int id) { p->slotPJSetGainRefWhiteBalanceAdjust(id, 1, 3, false); }, CmdGain, set);
    row(
        "sigPJSetDynamicContrast",
        [](P* p, int id) { p->slotPJSetGainParameterRequest(id, 0x9F, 0xFF, 1); }, CmdGain, set);
    row(
        "sigPJSetLightAdjust", [](P* p, int id) { p->slotPJSetLightAdjust(id, 90, false); },
        CmdGain, set);
    row(
        "sigPJGetEdgeBlendingRange", [](P* p, int id) { p->slotPJGetEdgeBlendingRange(id, 2); },
        CmdEdgeBlendingRange, get);
    row(
        "sigPJGetEdgeBlendingBlackLevel",
        [](P* p, int id) { p->slotPJGetEdgeBlendingBlackLevel(id, 0, 0); },
        CmdEdgeBlendingBlackLevel, get);
    row(
        "sigPJSetEdgeBlendingMode", [](P* p, int id) { p->slotPJSetEdgeBlendingMode(id, 0); },
        CmdEdgeBlendingMode, set);
    row(
        "sigPJSetEdgeBlendingBlackLevel",
        [](P* p, int id) { p->slotPJSetEdgeBlendingBlackLevel(id, 0, 0, 2); },
        CmdEdgeBlendingBlackLevel, set);
    row(
        "sigPJSetEdgeBlendingMarkerRequest",
        [](P* p, int id) { p->slotPJSetEdgeBlendingMarkerRequest(id, 0); }, CmdEdgeBlendingMarker,
        set);
    row(
        "sigPJSetTestPatternType", [](P* p, int id) { p->slotPJSetTestPatternType(id, 48, 30); },
        CmdTestPattern, set);
    row(
        "sigPJSetGammaToneMode", [](P* p, int id) { p->slotPJSetGammaToneMode(id, 1); },
        CmdGammaToneMode, set);
    row(
        "sigPJGetGammaToneValue", [](P* p, int id) { p->slotPJGetGammaToneValue(id, 1, 0); },
        CmdGammaToneValue, get);
    row(
        "sigPJSetGammaToneValue", [](P* p, int id) { p->slotPJSetGammaToneValue(id, 3, 1, 0); },
        CmdGammaToneValue, set);
    row(
        "sigPJSaveGammaTone", [](P* p, int id) { p->slotPJSaveGammaTone(id, 0); }, CmdSaveGammaTone,
        set);
    row(
        "sigPJGetLampMode", [](P* p, int id) { p->slotPJGetLampMode(id); }, CmdLampMode, get);
    row(
        "sigPJSetLightMode", [](P* p, int id) { p->slotPJSetLightMode(id, 0); }, CmdLampMode, set);
    row(
        "sigPJGetShutterMode", [](P* p, int id) { p->slotPJGetShutterMode(id); }, CmdShutterMode,
        get);
    row(
        "sigPJSetShutter", [](P* p, int id) { p->slotPJSetShutter(id, 0); }, CmdLensMuteOff, set);
    row(
        "sigPJSetUniformityMode", [](P* p, int id) { p->slotPJSetUniformityMode(id, 1); },
        CmdUniformityMode, set);
    row(
        "sigPJGetUniformityParamRequest",
        [](P* p, int id) { p->slotPJGetUniformityParamRequest(id, 0, 2, 0, 0, 1, 1); },
        CmdUniformityParameter, get);
    row(
        "sigPJSetUniformityParamRequest",
        [](P* p, int id) { p->slotPJSetUniformityParamRequest(id, 0, 2, 0, 0, 1, 1, {128}); },
        CmdUniformityParameter, set);
    row(
        "sigPJSaveUniformityRequest", [](P* p, int id) { p->slotPJSaveUniformityRequest(id, 0); },
        CmdSaveUniformity, set);
    row(
        "sigPJSetUniformityGridRequest",
        [](P* p, int id) { p->slotPJSetUniformityGridRequest(id, 0, 0); }, CmdUniformityGrid, set,
        false);
    row(
        "sigPJGetOrientation", [](P* p, int id) { p->slotPJGetOrientation(id); }, CmdGetOrientation,
        get);
    row(
        "sigPJSetGainPresetRequest", [](P* p, int id) { p->slotPJSetGainPresetRequest(id, 5); },
        CmdGain, set);
    row(
        "sigPJSetGainGammaCorrectionRequest",
        [](P* p, int id) { p->slotPJSetGainGammaCorrectionRequest(id, 1); }, CmdGain, set);
    row(
        "sigPJSetGainGammaSettingsRequest",
        [](P* p, int id) { p->slotPJSetGainGammaSettingsRequest(id, 22); }, CmdGain, set);
    row(
        "sigPJGetInputRequest", [](P* p, int id) { p->slotPJGetInputRequest(id); },
        CmdGetInputTerminal, get);
    row(
        "sigPJSetInputRequest", [](P* p, int id) { p->slotPJSetInputRequest(id, 1); },
        CmdInputTerminal, set);
    row(
        "sigPJSetMarkerModeRequest", [](P* p, int id) { p->slotPJSetMarkerModeRequest(id, 0); },
        CmdMarkerMode, set);
}

void TestAutoAdjustPage::relayReachesTheWindow()
{
    QFETCH(Relay, relay);
    QFETCH(int, command);
    QFETCH(int, act);
    QFETCH(bool, withKey);

    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    const int id = ids.at(1);
    m_Rig->ClearSent();
    relay(m_Page, id);

    // The request for the one target, sent during the relay (a follow-up
    // of the window's, without a key, may come after it).
    QCOMPARE(m_Page->GetUIState(), 7);
    QCOMPARE(m_Page->GetPendingTargetId(), id);
    const QList<CSentRequest> sent = m_Rig->SentWithoutRefreshes();
    QVERIFY(!sent.isEmpty());
    for (int i = 1; i < sent.size(); ++i)
        QCOMPARE(sent.at(i).ackKey, 0);
    QCOMPARE(sent.first().command, command);
    QCOMPARE(sent.first().act, act);
    QCOMPARE(sent.first().targets, QList<int>{id});
    if (withKey) {
        QVERIFY(sent.first().ackKey > 0);
        QCOMPARE(m_Page->PendingAckKey(), sent.first().ackKey);
        // The projector's own answer ends the request.
        QVERIFY(m_Rig->WaitFor([this]() { return m_Page->GetUIState() != 7; }));
        QCOMPARE(m_Page->GetUIState(), 8);
        QCOMPARE(m_Page->PendingAckKey(), -1);
    } else {
        QCOMPARE(sent.first().ackKey, 0);
        QVERIFY(m_Rig->WaitForIdle());
        QCOMPARE(m_Page->GetUIState(), 7);
    }
    if (QByteArray(QTest::currentDataTag()) == "sigPJSetDynamicContrast") {
        QCOMPARE(sent.first().params.mid(1), (QList<int>{0x9F, 0xFF, 1}));
        QVERIFY(m_Rig->WaitForIdle());
        QCOMPARE(int(m_Rig->SimState(id).gains.value(0x9F00).current), 1);
    }
}

void TestAutoAdjustPage::endsMatchOnlyTheRequestPending()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    m_Page->slotPJGetShutterMode(ids.at(0));
    const int first = m_Page->PendingAckKey();
    m_Page->slotPJGetShutterMode(ids.at(1));
    const int second = m_Page->PendingAckKey();
    QVERIFY(second != first);

    // An earlier key for the right projector, the right key for the other
    // projector: neither is the request pending.
    m_Page->OnAckEndReceived(ids.at(1), first);
    QCOMPARE(m_Page->GetUIState(), 7);
    m_Page->OnNackEndReceived(ids.at(0), second);
    QCOMPARE(m_Page->GetUIState(), 7);
    m_Page->OnErrorEndReceived(ids.at(1), second);
    QCOMPARE(m_Page->GetUIState(), 9);
    QCOMPARE(m_Page->PendingAckKey(), -1);
    QVERIFY(m_Rig->WaitForIdle());
    // The real ends came later and matched nothing.
    QCOMPARE(m_Page->GetUIState(), 9);
}

void TestAutoAdjustPage::uniformityColourOutOfRange()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    m_Rig->ClearSent();
    m_Page->slotPJGetUniformityParamRequest(ids.at(0), 0, 3, 0, 0, 1, 1);
    QCOMPARE(m_Page->GetUIState(), 9);
    QCOMPARE(m_Page->GetPendingTargetId(), ids.at(0));
    m_Page->SetUIState(1);
    m_Page->slotPJSetUniformityParamRequest(ids.at(1), 0, 3, 0, 0, 1, 1, {1});
    QCOMPARE(m_Page->GetUIState(), 9);
    QCOMPARE(m_Page->GetPendingTargetId(), ids.at(1));
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
}

// ---------------------------------------------------------------------------
// Runs against simulators

void TestAutoAdjustPage::fullRunAgainstSimulators()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    // The checks are the initialisation's and the targets'; the adjustment
    // steps have their own scene tests below.
    m_Page->SetAdjustSteps(false, false, false, false, false);
    m_Rig->ClearSent();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(m_Page->IsRunActive());
    QVERIFY(WaitForRunEnd());

    QCOMPARE(m_Rig->Prompt().messages.last().message, kComplete);
    // The initialisation: markers of every target off, then each target's
    // shutter read, in target order.
    QList<QPair<int, int>> seen;
    for (const CSentRequest& sent : m_Rig->SentWithoutRefreshes()) {
        if (sent.command == CmdMarkerMode || sent.command == CmdShutterMode)
            seen << qMakePair(int(sent.command), sent.targets.value(0));
    }
    QVERIFY(seen.size() >= 4);
    QCOMPARE(seen.mid(0, 4), (QList<QPair<int, int>>{{CmdMarkerMode, ids.at(0)},
                                                     {CmdMarkerMode, ids.at(1)},
                                                     {CmdShutterMode, ids.at(0)},
                                                     {CmdShutterMode, ids.at(1)}}));
    for (const CSentRequest& sent : m_Rig->SentWithoutRefreshes()) {
        QCOMPARE(sent.targets.size(), 1);
        QVERIFY(ids.contains(sent.targets.first()));
    }
    QVERIFY(!m_Rig->Data().m_AutoAdjustRunActive);
}

void TestAutoAdjustPage::cameraFaultEndsTheRunAtOnce_data()
{
    QTest::addColumn<QString>("at"); // first, middle or last frame request
    QTest::addColumn<bool>("cameraError");
    QTest::newRow("capture error at the first capture") << "first" << false;
    QTest::newRow("capture error at a middle capture") << "middle" << false;
    QTest::newRow("capture error at the last capture") << "last" << false;
    QTest::newRow("camera error at a middle capture") << "middle" << true;
}

// A camera that stops delivering ends the run at once through its
// restores, with the camera's text: from the fault to the finish less than
// one wait of nominal time, wherever in the run the fault comes.
void TestAutoAdjustPage::cameraFaultEndsTheRunAtOnce()
{
    QFETCH(QString, at);
    QFETCH(bool, cameraError);
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    auto* camera = static_cast<CSceneCamera*>(m_Page->Camera());
    m_Page->SetAdjustSteps(false, true, false, false, false);

    // The frame requests of the same run without a fault (the scene is the
    // same in every row).
    static int requests = 0;
    if (requests == 0) {
        const int before = camera->Requests();
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
        m_Page->on_pushButtonAutoAdjustExecution_clicked();
        QVERIFY(WaitForRunEnd());
        QCOMPARE(m_Rig->Prompt().messages.last().message, kComplete);
        requests = camera->Requests() - before;
        QVERIFY(requests > 10);
        qInfo("the run without a fault: %d frame requests, nominal %.1f s", requests,
              m_Page->LastRunNominalMsecs() / 1000.0);
        // Start again from the scene's start.
        cleanup();
        MakeRig(false);
        const QList<int> again = AddPair();
        QCOMPARE(again.size(), 2);
        UseSceneCamera(again);
        camera = static_cast<CSceneCamera*>(m_Page->Camera());
        m_Page->SetAdjustSteps(false, true, false, false, false);
    }
    const int n = at == QLatin1String("first")  ? 1
                  : at == QLatin1String("last") ? requests
                                                : requests / 2;
    camera->FailFromRequest(camera->Requests() + n, cameraError);

    qint64 atFault = -1;
    qint64 atFinish = -1;
    auto noteFault = [this, &atFault]() {
        if (atFault < 0 && m_Page->Engine())
            atFault = m_Page->Engine()->NominalMsecs();
    };
    connect(camera, &CAutoAdjustCamera::CaptureError, this, noteFault);
    connect(camera, &CAutoAdjustCamera::CameraError, this, noteFault);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    AutoAdjustThread* engine = m_Page->Engine();
    QVERIFY(engine);
    connect(
        engine, &AutoAdjustThread::sigAdjustFinishToUI, this,
        [engine, &atFinish]() { atFinish = engine->NominalMsecs(); }, Qt::DirectConnection);
    QVERIFY(WaitForRunEnd());
    disconnect(camera, nullptr, this, nullptr);

    QCOMPARE(m_Rig->Prompt().messages.last().message, cameraError
                                                          ? QStringLiteral("Camera startup error.")
                                                          : QStringLiteral("Capture failed."));
    QVERIFY(atFault >= 0);
    QVERIFY2(
        atFinish >= atFault,
        qPrintable(QStringLiteral("fault at %1 ms, finish at %2 ms").arg(atFault).arg(atFinish)));
    // The page keeps the run's own clock sum (what the benchmark prints).
    QCOMPARE(m_Page->LastRunNominalMsecs(), atFinish);
    qInfo("fault at frame request %d of %d: nominal %.1f s at the fault, %.1f s at the end", n,
          requests, atFault / 1000.0, atFinish / 1000.0);
    QVERIFY2(atFinish - atFault < 60000,
             qPrintable(QStringLiteral("%1 ms after the fault").arg(atFinish - atFault)));
}

// The run sets the camera's exposure and gain; at its end the sliders show
// what the camera holds.
void TestAutoAdjustPage::cameraControlsFollowTheCameraAfterARun()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    auto* camera = static_cast<CSceneCamera*>(m_Page->Camera());
    auto* exposure = Child<AdjustmentSliderWidget>("widgetAdjustmentExposure");
    auto* gain = Child<AdjustmentSliderWidget>("widgetAdjustmentGain");
    QVERIFY(exposure && gain);
    const int exposureBefore = exposure->Value();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonFrameTest_clicked();
    QVERIFY(WaitForRunEnd());
    // The sweep moved the camera away from where the slider stood.
    QVERIFY(camera->ShutterSpeed() != exposureBefore);
    QCOMPARE(exposure->Value(), camera->ShutterSpeed());
    QCOMPARE(gain->Value(), int(std::lround(camera->Gain() * 255)));
}

void TestAutoAdjustPage::failedRunTellsWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("frameTest");
    QTest::addColumn<QString>("message");
    QTest::newRow("capture error") << "capture" << true << QStringLiteral("Capture failed.");
    QTest::newRow("capture error in a run")
        << "capture" << false << QStringLiteral("Capture failed.");
    QTest::newRow("camera error") << "camera" << true << QStringLiteral("Camera startup error.");
    QTest::newRow("frame not found")
        << "covered" << true << QStringLiteral("Frame detection failed.");
    QTest::newRow("frame not found in a run")
        << "covered" << false << QStringLiteral("Frame detection failed.");
    QTest::newRow("refused") << "refused" << false << kCommandFailed;
    QTest::newRow("grid above 32 x 24") << "grid" << false << QStringLiteral("Could not adjust.");
}

// A failed run names its failure, whatever the restores that follow it
// answer: the message and its warning icon, and the projectors' state put
// back.
void TestAutoAdjustPage::failedRunTellsWhy()
{
    QFETCH(QString, fault);
    QFETCH(bool, frameTest);
    QFETCH(QString, message);
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    if (fault == QLatin1String("grid")) {
        for (int id : ids) {
            m_Rig->SimState(id).uniformity.columns = 40;
            m_Rig->Data().GetProjector(id)->m_UniformityColumns.SetUChar(40);
        }
    }
    auto* camera = static_cast<CSceneCamera*>(m_Page->Camera());
    if (fault == QLatin1String("grid"))
        m_Page->SetAdjustSteps(false, false, false, false, true);
    else
        m_Page->SetAdjustSteps(false, true, false, false, false);
    if (fault == QLatin1String("capture"))
        camera->FailFromRequest(camera->Requests() + 1);
    else if (fault == QLatin1String("camera"))
        camera->FailFromRequest(camera->Requests() + 1, true);
    else if (fault == QLatin1String("covered"))
        camera->SetCovered(true);
    else if (fault == QLatin1String("refused"))
        m_Rig->Sim(ids.at(1)).SetScript(pjsim::ReplyScript::Refused(0x02, 0x01));
    const int inputBefore = m_Rig->SimState(ids.at(0)).input.terminal;
    if (!frameTest)
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    if (frameTest)
        m_Page->on_pushButtonFrameTest_clicked();
    else
        m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(m_Page->IsRunActive());
    QVERIFY(WaitForRunEnd());
    QVERIFY(!m_Rig->Prompt().messages.isEmpty());
    QCOMPARE(m_Rig->Prompt().messages.last().message, message);
    QCOMPARE(m_Rig->Prompt().messages.last().icon, int(QMessageBox::Warning));
    QCOMPARE(m_Page->GetUIState(), 0);
    if (fault != QLatin1String("refused"))
        QCOMPARE(int(m_Rig->SimState(ids.at(0)).input.terminal), inputBefore);
}

void TestAutoAdjustPage::fullRunEndsOnTheEnginesLimit_data()
{
    QTest::addColumn<int>("silentCommand");
    QTest::addColumn<int>("silentAct");
    QTest::addColumn<bool>("bothRestored");
    // PJ2 falls silent on its shutter read: only PJ1 was seen by the
    // shutter step, so only PJ1 gets its edge blending back.
    QTest::newRow("shutter read") << int(CmdShutterMode) << 1 << false;
    // PJ2 falls silent later (frame detection turns its blend markers
    // off): both get it back.
    QTest::newRow("after the shutters") << int(CmdEdgeBlendingMarker) << 2 << true;
}

void TestAutoAdjustPage::fullRunEndsOnTheEnginesLimit()
{
    QFETCH(int, silentCommand);
    QFETCH(int, silentAct);
    QFETCH(bool, bothRestored);
    // No pause floor: the engine's limit passes long before the device
    // access gives up on the silent projector.
    CAutoAdjustClock::SetTimeScale(0.001, 0);
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    const int silent = ids.at(1);
    UseSceneCamera(ids);
    QList<CSentRequest> sent;
    int silentAt = -1;
    m_Rig->Window().SetRequestRecorder([&](const CSentRequest& request) {
        if (silentAt < 0 && request.command == silentCommand && request.act == silentAct &&
            request.targets.value(0) == silent) {
            silentAt = sent.size();
            m_Rig->Sim(silent).SetScript(pjsim::ReplyScript::Silent());
        }
        sent << request;
    });
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());

    QVERIFY(silentAt >= 0);
    QCOMPARE(m_Rig->Prompt().messages.size(), 2);
    QCOMPARE(m_Rig->Prompt().messages.last().message, kCommandFailed);
    QCOMPARE(m_Rig->Prompt().messages.last().icon, int(QMessageBox::Warning));
    // Nothing after the silent request but the restores.
    QSet<int> restored;
    for (int i = silentAt + 1; i < sent.size(); ++i) {
        if (sent.at(i).command == CmdEdgeBlendingMode)
            restored << sent.at(i).targets.value(0);
    }
    QCOMPARE(restored, bothRestored ? (QSet<int>{ids.at(0), ids.at(1)}) : QSet<int>{ids.at(0)});
    QVERIFY(!m_Rig->Data().m_AutoAdjustRunActive);
    m_Rig->Sim(silent).SetScript(pjsim::ReplyScript());
}

// ---------------------------------------------------------------------------
// Guards

namespace {

// |Y1 - Y2| / mean of the own areas' luminance at one grey drive, in percent.
double GreyMismatchPct(const scenesim::Scene& scene, double drive)
{
    const scenesim::Rgb d{{drive, drive, drive}};
    const double y1 = scenesim::Truth::OwnAreaMean(scene, 0, d)[1];
    const double y2 = scenesim::Truth::OwnAreaMean(scene, 1, d)[1];
    return 200.0 * std::abs(y1 - y2) / (y1 + y2);
}

int Contrast(const pjsim::ProjectorState& state, int channel)
{
    return state.gains.value(quint16(0x3A03 + channel)).current;
}

} // namespace

// White balance alone with automatic reference on the simulated scene:
// the brighter PJ2 comes down, PJ1 keeps its contrasts, and the screen's
// white point and luminance agree far better than at the start.
void TestAutoAdjustPage::whiteBalanceOnTheScene()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    const scenesim::Truth before(SceneOf());
    m_Page->SetAdjustSteps(false, true, false, false, false);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Rig->Prompt().messages.last().message, kComplete);

    const pjsim::ProjectorState& pj1 = m_Rig->SimState(ids.at(0));
    const pjsim::ProjectorState& pj2 = m_Rig->SimState(ids.at(1));
    int lowered = 0;
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(Contrast(pj1, c), 0);
        QVERIFY(Contrast(pj2, c) <= 0);
        lowered += Contrast(pj2, c) < 0;
    }
    QVERIFY(lowered >= 2);
    const scenesim::Truth after(SceneOf());
    // The fine stages stop once each colour's d lies in -3..1 camera
    // counts: at the levels measured here (about 180 to 200) that leaves
    // one colour of PJ2 up to about 3.5 % low, up to about 0.0034 u'v' at
    // the measuring points. This run ends with PJ2's green 2 % low there
    // (read as d = -1, true -2.2), 0.0020 at the points and 0.0023 over
    // the own areas (their different fall-off adds the rest): the white
    // point difference halves; the window does not ensure a third.
    QVERIFY2(after.DeltaUv() < before.DeltaUv() / 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(before.DeltaUv()).arg(after.DeltaUv())));
    QVERIFY2(after.LuminanceMismatchPct() < before.LuminanceMismatchPct() / 3,
             qPrintable(QStringLiteral("%1 -> %2")
                            .arg(before.LuminanceMismatchPct())
                            .arg(after.LuminanceMismatchPct())));
}

// PJ2 far brighter with a narrow contrast range: its green runs out of
// range, PJ2's light is lowered, and the run still completes.
void TestAutoAdjustPage::whiteBalanceOverflowLowersTheLight()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids, scenesim::Scenario::Variant::BrightPj2);
    // The red contrast's limits serve every colour.
    pjsim::ProjectorState::Gain& red = m_Rig->SimState(ids.at(1)).gains[0x3A03];
    red.upper = 20;
    red.lower = -20;
    QVERIFY(m_Rig->Refresh(ids));
    m_Page->SetAdjustSteps(false, true, false, false, false);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Rig->Prompt().messages.last().message, kComplete);
    QCOMPARE(m_Rig->SimState(ids.at(0)).gains.value(0x9600).current, 100);
    QVERIFY(m_Rig->SimState(ids.at(1)).gains.value(0x9600).current < 100);
}

// Gamma tone added on a model whose mask enables 20 % and 60 %: only
// those points change, both projectors store table 0, and the grey
// mismatch at those levels falls.
void TestAutoAdjustPage::gammaToneOnTheScene()
{
    MakeRig(false);
    const QList<int> ids = AddPair();
    QCOMPARE(ids.size(), 2);
    UseSceneCamera(ids);
    for (int id : ids)
        m_Rig->SimState(id).gamma.storedTable = 3;
    const double grey20 = GreyMismatchPct(SceneOf(), 0.2);
    const double grey60 = GreyMismatchPct(SceneOf(), 0.6);
    m_Page->SetAdjustSteps(false, true, false, true, false);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(WaitForRunEnd());
    QCOMPARE(m_Rig->Prompt().messages.last().message, kComplete);
    QCOMPARE(m_Page->GetGammaToneLevel(), 0x05);
    bool changed = false;
    for (int id : ids) {
        const pjsim::ProjectorState& state = m_Rig->SimState(id);
        QCOMPARE(int(state.gamma.storedTable), 0);
        for (quint8 channel = 0; channel < 3; ++channel) {
            for (quint8 point = 0; point < 6; ++point) {
                const int v =
                    state.gamma.points.value(pjsim::ProjectorState::GammaKey(channel, point));
                if (point != 1 && point != 3)
                    QCOMPARE(v, 0);
                changed = changed || v != 0;
            }
        }
    }
    QVERIFY(changed);
    QVERIFY2(
        GreyMismatchPct(SceneOf(), 0.2) < grey20,
        qPrintable(QStringLiteral("%1 -> %2").arg(grey20).arg(GreyMismatchPct(SceneOf(), 0.2))));
    QVERIFY2(
        GreyMismatchPct(SceneOf(), 0.6) < grey60,
        qPrintable(QStringLiteral("%1 -> %2").arg(grey60).arg(GreyMismatchPct(SceneOf(), 0.6))));
}

void TestAutoAdjustPage::noSecondRunWhileOneIsActive()
{
    MakeRig(true);
    SelectDemoPair();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    AutoAdjustThread* engine = m_Page->Engine();
    QVERIFY(engine);

    m_Page->on_pushButtonGetColorValue_clicked();
    QCOMPARE(m_Page->Engine(), engine);
    QVERIFY(!m_Page->IsColorValueMode());
    m_Page->on_pushButtonFrameTest_clicked();
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QCOMPARE(m_Page->Engine(), engine);
    QVERIFY(!m_Page->IsFrameTestMode());
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);

    m_Page->on_pushButtonExecuteCancel_clicked();
    QVERIFY(WaitForRunEnd());

    // Get Color Value is a run of its own, without progress widgets.
    m_Page->on_pushButtonGetColorValue_clicked();
    QVERIFY(m_Page->IsRunActive());
    QVERIFY(m_Rig->Data().m_AutoAdjustRunActive);
    QVERIFY(!Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
    AutoAdjustThread* colour = m_Page->Engine();
    QVERIFY(colour);
    m_Rig->Prompt().messages.clear();
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(m_Rig->Prompt().messages.isEmpty());
    QCOMPARE(m_Page->Engine(), colour);
    QVERIFY(WaitForRunEnd());
    QVERIFY(!m_Page->IsColorValueMode());
}

void TestAutoAdjustPage::listEditorStaysClosedDuringARun()
{
    MakeRig(true);
    SelectDemoPair();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY(m_Page->IsRunActive());

    auto* edit = m_Rig->Window().findChild<QPushButton*>(QStringLiteral("pushButtonEdit"));
    QVERIFY(edit);
    QVERIFY(!edit->isEnabled());
    m_Rig->Window().OnOpenProjectorListEditRequest();
    QVERIFY(!m_Rig->Window().ProjectorListEditor());

    m_Page->on_pushButtonExecuteCancel_clicked();
    QVERIFY(WaitForRunEnd());
    QVERIFY(edit->isEnabled());
}

void TestAutoAdjustPage::closingTheWindowEndsTheRun()
{
    MakeRig(true);
    SelectDemoPair();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QPointer<AutoAdjustThread> engine = m_Page->Engine();
    QVERIFY(engine);
    QVERIFY(m_Rig->WaitFor([&]() { return engine->isRunning(); }));

    // A timer of the event loop still fires while the page waits.
    bool loopRan = false;
    QTimer::singleShot(0, [&]() { loopRan = true; });
    m_Rig->Window().close();

    QVERIFY(!engine);
    QVERIFY(loopRan);
    QVERIFY(!m_Page->IsRunActive());
    QVERIFY(!m_Rig->Data().m_AutoAdjustRunActive);
    // No result message for a run the window ended.
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
    QTest::qWait(0);
    QCOMPARE(m_Rig->Prompt().messages.size(), 1);
}

// The finish of a run whose thread has not ended (here: an engine held in
// its first poll pause by a clock that stands still): the page is idle at
// once; the engine is told to stop only 3000 ms later, then ends by itself
// and is deleted.
void TestAutoAdjustPage::anEngineLeftRunningIsStoppedAfterItsGrace()
{
    MakeRig(true);
    SelectDemoPair();
    platform::ScopedTestClock clock;
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QPointer<AutoAdjustThread> engine = m_Page->Engine();
    QVERIFY(engine);
    QVERIFY(m_Rig->WaitFor([&]() { return engine->isRunning(); }));

    m_Page->slotAdjustFinishFromThread();
    QVERIFY(!m_Page->IsRunActive());
    QVERIFY(!m_Page->Engine());
    clock.Advance(2999);
    QTest::qWait(50);
    QVERIFY(engine);
    QVERIFY(engine->isRunning());
    clock.Advance(1);
    QVERIFY(m_Rig->WaitFor([&]() { return !engine; }, 5000));
}

void TestAutoAdjustPage::AnswerWithRealBox()
{
    m_Rig->Prompt().AnswerMessageWith([this](const CMessageRequest& request) {
        // Polls until the box is up and modal, then presses Return on the
        // widget that has the focus in it (the OK button).
        auto* closer = new QTimer;
        closer->setInterval(10);
        QObject::connect(closer, &QTimer::timeout, closer, [this, closer, request]() {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            closer->stop();
            closer->deleteLater();
            AtBox at;
            at.message = request.message;
            at.runActive = m_Page->IsRunActive();
            auto* bar = Child<QProgressBar>("progressBarAutoAdjust");
            at.barVisible = bar->isVisibleTo(m_Page);
            at.barValue = bar->value();
            auto* cancel = Child<QPushButton>("pushButtonExecuteCancel");
            at.cancelVisible = cancel->isVisibleTo(m_Page);
            at.cancelEnabled = cancel->isEnabled();
            at.executionVisible =
                Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page);
            m_AtBox << at;
            // AUTOADJUST_PAGE_SCREENSHOT=PREFIX (with QT_QPA_PLATFORM=xcb)
            // saves the screen behind each box as PREFIX-N.png.
            const QString prefix = qEnvironmentVariable("AUTOADJUST_PAGE_SCREENSHOT");
            if (!prefix.isEmpty()) {
                static int shot = 0;
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QStringLiteral("%1-%2.png").arg(prefix).arg(++shot));
            }
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Return);
        });
        closer->start();
        CDialogPrompt real;
        return real.Message(request);
    });
}

void TestAutoAdjustPage::FinishedRunThroughRealBox(const QString& expected)
{
    Reselect();
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    AnswerWithRealBox();
    const int before = m_Rig->Prompt().messages.size();
    m_Page->on_pushButtonAutoAdjustExecution_clicked();
    QVERIFY2(m_Page->IsRunActive(), qPrintable(MessageTexts().mid(before).join(QLatin1Char('|'))));
    QVERIFY(WaitForRunEnd());
    QCOMPARE(MessageTexts().mid(before), (QStringList{kConfirm, expected}));
    QVERIFY(!m_Page->Engine());
}

void TestAutoAdjustPage::everyRunEndsAtARealMessage_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("message");
    QTest::newRow("finished") << "finished" << true << kComplete;
    QTest::newRow("canceled") << "canceled" << true << QStringLiteral("User canceled.");
    QTest::newRow("failed") << "failed" << false << QStringLiteral("Capture failed.");
}

// Each way a run ends, its message shown by the real modal window and
// closed by a key press: while the box is open the run area still shows
// the run (its progress bar and Cancel, no Execution), as the result is
// told before the page goes idle; after the box the page is idle and its
// engine gone, and Undo (a run of its own) and the next run work.
void TestAutoAdjustPage::everyRunEndsAtARealMessage()
{
    QFETCH(QString, ending);
    QFETCH(bool, demo);
    QFETCH(QString, message);
    MakeRig(demo);
    if (demo) {
        const QList<int> ids = m_Rig->ProjectorIds();
        QVERIFY(ids.size() >= 2);
        m_Pair = {ids.at(1), ids.at(0)};
    } else {
        m_Pair = AddPair();
        QCOMPARE(m_Pair.size(), 2);
        UseSceneCamera(m_Pair);
        m_Page->SetAdjustSteps(false, false, false, false, false);
    }
    // A finished run first, so that there is a record to undo.
    FinishedRunThroughRealBox(kComplete);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Child<QPushButton>("pushButtonUndo")->isEnabled());

    if (ending == QLatin1String("canceled")) {
        bool canceled = false;
        connect(Child<QProgressBar>("progressBarAutoAdjust"), &QProgressBar::valueChanged, this,
                [this, &canceled](int value) {
                    if (!canceled && value == 50) {
                        canceled = true;
                        QTest::mouseClick(Child<QPushButton>("pushButtonExecuteCancel"),
                                          Qt::LeftButton);
                    }
                });
        m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
        AnswerWithRealBox();
        Reselect();
        m_Page->on_pushButtonAutoAdjustExecution_clicked();
        QVERIFY(WaitForRunEnd());
        QVERIFY(canceled);
        disconnect(Child<QProgressBar>("progressBarAutoAdjust"), nullptr, this, nullptr);
    } else if (ending == QLatin1String("failed")) {
        // The camera stops delivering: the Frame Test's first capture fails.
        static_cast<CSceneCamera*>(m_Page->Camera())
            ->FailFromRequest(static_cast<CSceneCamera*>(m_Page->Camera())->Requests() + 1);
        AnswerWithRealBox();
        Reselect();
        m_Page->on_pushButtonFrameTest_clicked();
        QVERIFY(m_Page->IsRunActive());
        QVERIFY(WaitForRunEnd());
    }
    QCOMPARE(m_Rig->Prompt().messages.last().message, message);
    QVERIFY(!m_AtBox.isEmpty());
    const AtBox& atBox = m_AtBox.last();
    QCOMPARE(atBox.message, message);
    QVERIFY(atBox.runActive);
    QVERIFY(atBox.barVisible);
    QVERIFY(atBox.cancelVisible);
    QVERIFY(atBox.cancelEnabled);
    QVERIFY(!atBox.executionVisible);
    if (ending == QLatin1String("finished"))
        QCOMPARE(atBox.barValue, 100);
    QCOMPARE(
        m_Rig->Prompt().messages.last().icon,
        int(ending == QLatin1String("finished") ? QMessageBox::Information : QMessageBox::Warning));
    QVERIFY(!m_Page->IsRunActive());
    QVERIFY(!m_Page->Engine());
    QCOMPARE(m_Page->GetUIState(), 0);
    QCOMPARE(m_Page->GetCancelState(), 0);
    QVERIFY(Child<QPushButton>("pushButtonAutoAdjustExecution")->isVisibleTo(m_Page));
    QVERIFY(!Child<QProgressBar>("progressBarAutoAdjust")->isVisibleTo(m_Page));
    QVERIFY(!Child<QPushButton>("pushButtonExecuteCancel")->isVisibleTo(m_Page));
    QVERIFY(Child<QPushButton>("pushButtonFrameTest")->isEnabled());

    // Undo: a run of its own, which ends without a message.
    const int messages = m_Rig->Prompt().messages.size();
    QVERIFY(Child<QPushButton>("pushButtonUndo")->isEnabled());
    m_Page->on_pushButtonUndo_clicked();
    QVERIFY(m_Page->IsUndoRedoMode());
    QVERIFY(WaitForRunEnd());
    QVERIFY(!m_Page->Engine());
    QCOMPARE(MessageTexts().mid(messages).join(QLatin1Char('|')), QString());
    QVERIFY(Child<QPushButton>("pushButtonRedo")->isEnabled());

    // And the next run.
    if (!demo)
        static_cast<CSceneCamera*>(m_Page->Camera())->FailFromRequest(0);
    FinishedRunThroughRealBox(kComplete);
    if (QTest::currentTestFailed())
        return;
}

QTEST_MAIN(TestAutoAdjustPage)
#include "tst_autoadjust_page.moc"
