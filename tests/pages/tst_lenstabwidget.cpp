/*
 * Puts a lens page over a store filled by the test, operates its widgets, and compares the
 * requests it emits and the state it shows with expected rows. Each test describes its targets as
 * Values; Build writes them into the store's records and lists and refreshes the page, Record
 * turns the page's signals into entries of m_Sent, and ToText flattens those for comparison.
 * Store, prompt, page and recording belong to one run of one data row, while the translator, style
 * sheet and periphery model are loaded once. The page holds plain pointers into the store and the
 * style, so both must outlive it. A few tests build their own panel or page instead, to watch it
 * without the refresh that Build does.
 */
#include <QtTest>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include <functional>
#include <memory>

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/LensControlPanelWidget.h"
#include "pages/LensFocusWidget.h"
#include "pages/LensTabWidget.h"
#include "store/LanguageInfo.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/LongPressAdjustmentButton.h"
#include "widgets/QCheckBoxEx.h"

// The lens page and its drive panels on the offscreen platform: the
// requests of presses, releases, switches, angles, orientations and
// confirmations (answered through the prompt seam, in the shipped English
// translation), the folding of several targets' values and the keyboard.

namespace {

// One request signal as the page emitted it.
struct Sent
{
    // The label that Record gives the signal, not the signal's own name; the expected entries in
    // the tests must use the same text, such as "load by signal".
    QByteArray name;
    // A copy taken while the signal is being emitted. It stays empty when the signal carried a
    // null list.
    QList<int> targets;
    // The integer arguments in signal order, without the trailing pointer. A shift holds its kind
    // first and then the drive value, so the up button gives 3, 127; a request without arguments
    // leaves this empty.
    QList<int> values;
};

// The values one target record holds.
struct Values
{
    // 1 is open and 0 is closed, so 0 shows as a checked shutter box. The shutter request runs the
    // other way round: there 1 closes and 0 opens.
    int shutter = 1;
    int loadBySignal = 0;
    int forcedMute = 0;
    // Indexes the angle buttons: 0, 1 and 2 stand for 0, 90 and 270 degrees. -1 is used for an
    // unknown angle.
    int angle = 0;
    // The value of the record, not the row of the combo box: 4 is Auto in row 0, while 0 to 3 are
    // found in rows 1 to 4. -1 is used for an unknown orientation.
    int orientation = 0;
    bool asleep = false;
    // Chooses between the shared periphery model and no model at all for the record.
    bool periphery = false;
    // 3 counts as connected and makes the entry a target; tests set 1 to keep an entry selected
    // but out of the targets.
    int state = 3;
};

// Comparing text rather than structures lets a failed QCOMPARE print both sequences. An up press
// and release on two targets reads "shift [1,2] 3 127; stop [1,2] 3". An entry without values
// keeps the blank after its bracket, and an empty list gives an empty string, so both sides of a
// comparison must go through this function.
QString ToText(const QList<Sent>& sent)
{
    QStringList rows;
    for (const Sent& s : sent) {
        QStringList targets, values;
        for (int t : s.targets)
            targets << QString::number(t);
        for (int v : s.values)
            values << QString::number(v);
        rows << QStringLiteral("%1 [%2] %3")
                    .arg(QString::fromLatin1(s.name), targets.join(','), values.join(' '));
    }
    return rows.join(QStringLiteral("; "));
}

} // namespace

using Row = QList<int>;
// Lets a whole list of targets be a test data column, as addColumn and QFETCH need a known meta
// type. It has to stand after Values and before the first data function that uses it.
Q_DECLARE_METATYPE(QList<Values>)

class TestLensTabWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before all tests, and init and cleanup around each test function,
    // once for every data row. Rows therefore share nothing but what is set up here.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a function with the one of the same name plus _data, and runs it once per row
    // that the latter adds. Renaming one of a pair without the other breaks the link.
    void panelRows_data();
    void panelRows();
    void disabledPanelKeepsName();

    void driveRows_data();
    void driveRows();
    void holdingSendsOneDrive_data();
    void holdingSendsOneDrive();
    void stopReachesTargetsOfThePress();
    void spaceOnFocusedUpButton();

    void switches_data();
    void switches();
    void menuAngleNeeded_data();
    void menuAngleNeeded();
    void orientationRows_data();
    void orientationRows();

    void folding_data();
    void folding();
    void mixedAngleUnchecksEarlierButton();
    void focusPanelFollowsTargets_data();
    void focusPanelFollowsTargets();
    void targetsAreConnectedProjectorEntries();
    void noTargetsDisablesAndClears();
    void refreshSendsNothing();

    void confirmations_data();
    void confirmations();

    void radioGroupsAreOneTabStop();
    void styleAtFirstShow();
    void refreshBeforeFirstShowKeepsPeripheryDrive();

private:
    // Records, shows and refreshes a page over the given targets, ids 1,
    // 2, ... in order.
    void Build(const QList<Values>& targets);
    // Connects the page's request signals to m_Sent. It must run once per page, since a second run
    // would record each request twice.
    void Record();
    // Searches the whole tree below the page, so a name that occurs in several rows, such as
    // pushButtonPlus, needs Button instead. The warning names a child that is absent or of another
    // type, because many callers use the result directly.
    template <class T> T* Child(const char* name) const
    {
        T* child = m_Page->findChild<T*>(QLatin1String(name));
        if (!child)
            qWarning("no child %s", name);
        return child;
    }
    // Takes object names separated by slashes, each looked up below the one before it. The result
    // is null if a part is not found or the last one is no long-press button.
    LongPressAdjustmentButton* Button(const QString& path) const;

    std::unique_ptr<CLanguageInfo> m_Language;
    QObject m_TranslatorOwner;
    std::unique_ptr<CLumoraData> m_Store;
    // One model shared by all periphery records. They hold a plain pointer to it, so it is created
    // once and stands before the page in this list, which means it is destroyed after it.
    std::unique_ptr<CModelProfile> m_PeripheryModel;
    CDesignStyle m_Style;
    // Made by the first Build of a test and kept by later ones, so a press can span a refresh.
    std::unique_ptr<LensTabWidget> m_Page;
    // Answers the page's questions from a queue and keeps each request for inspection, so that no
    // dialog waits for a user.
    std::unique_ptr<CScriptedPrompt> m_Prompt;
    // Requests in the order of emission. init clears it, and tests clear it between two phases.
    QList<Sent> m_Sent;
};

void TestLensTabWidget::initTestCase()
{
    // The English translation, as the program loads it for English.
    m_Language = std::make_unique<CLanguageInfo>(CLanguageInfo::kEnglish);
    // Fills m_pTranslator, which the next lines check. The tests compare literal English texts
    // such as "Zoom" and the questions, so an absent or empty translator is reported here rather
    // than as many text mismatches later.
    m_Language->LoadTranslator(&m_TranslatorOwner);
    QVERIFY(m_Language->m_pTranslator);
    QVERIFY(!m_Language->m_pTranslator->isEmpty());
    QCoreApplication::installTranslator(m_Language->m_pTranslator);
    QVERIFY(m_Style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    m_PeripheryModel = std::make_unique<CModelProfile>();
    // The one setting that makes a target count as a periphery model in these tests; everything
    // else in the profile keeps its default.
    m_PeripheryModel->UsePeripheryFocus = true;
}

void TestLensTabWidget::init()
{
    // A new store per run keeps records and selections of one row from reaching the next. No page
    // is made here, because Build creates it once the records are filled in.
    m_Store = MakeStore();
    m_Prompt = std::make_unique<CScriptedPrompt>();
    m_Sent.clear();
}

void TestLensTabWidget::cleanup()
{
    // The page goes first: UpdateView takes no argument and reads the store through the pointer
    // that SetData received, so the store must still exist while the page does.
    m_Page.reset();
    m_Prompt.reset();
    m_Store.reset();
}

// May be called again within a test to change the targets under a living page. Records are then
// reused and overwritten, and only the two lists are rebuilt. An empty list leaves the old records
// in the store but selects none of them, which is how the case without targets is made.
void TestLensTabWidget::Build(const QList<Values>& targets)
{
    // Without clearing, a second call over two targets would leave the ids 1, 2, 1, 2 in both
    // lists.
    m_Store->m_ProjectorListSelection.clear();
    m_Store->m_LayoutedProjectors.clear();
    for (int i = 0; i < targets.size(); ++i) {
        const Values& v = targets.at(i);
        const int id = i + 1;
        // The record exists already on a second call, and after a call with fewer targets as well,
        // so it is looked up before one is created.
        CProjectorData* record = m_Store->GetProjector(id);
        if (!record)
            record = m_Store->CreateProjector(id);
        QVERIFY(record);
        record->m_ConnectionState = v.state;
        record->m_PowerSaveStandby.SetBool(v.asleep);
        record->m_ShutterMode.SetInt(v.shutter);
        record->m_LoadBySignal.SetInt(v.loadBySignal);
        record->m_ForcedMute.SetInt(v.forcedMute);
        record->m_MenuAngle.SetInt(v.angle);
        record->m_Orientation.SetInt(v.orientation);
        // The null also takes the model away from a record that had one in an earlier call.
        record->m_ModelProfile = v.periphery ? m_PeripheryModel.get() : nullptr;
        PJ_LIST_SELECTION_INFO entry;
        // Kind 0 marks a projector entry; other kinds are passed over when the page gathers its
        // targets.
        entry.kind = 0;
        entry.id = id;
        m_Store->m_ProjectorListSelection << entry;
        // The selection alone is not enough: with no laid-out projectors the page has no targets,
        // so each id goes into both lists.
        m_Store->m_LayoutedProjectors << id;
    }
    // Only the first call makes and connects a page. A new one per call would lose a button that
    // is still held, and with it the targets its stop has to reach.
    if (!m_Page) {
        m_Page = std::make_unique<LensTabWidget>();
        m_Page->SetData(m_Store.get());
        m_Page->SetDesignStyle(&m_Style);
        // Connected before the show and the first refresh, so that a request wrongly sent by
        // either would appear in m_Sent. The tests that expect an empty recording rely on this
        // order.
        Record();
        m_Page->show();
        // Keyboard focus goes to widgets of the active window only, so the focus and Tab tests
        // need the page activated.
        QApplication::setActiveWindow(m_Page.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_Page.get()));
    }
    // Runs on each call, after the show on the first one. Changed records reach the widgets only
    // through this refresh.
    m_Page->UpdateView();
}

// Each connection names this object as its context and the page as its sender, so it ends with the
// page that cleanup destroys. The last pointer argument of the signals is not recorded.
void TestLensTabWidget::Record()
{
    LensTabWidget* page = m_Page.get();
    // Copies the list behind the pointer at once, because the page may change or drop it after the
    // signal returns. A null pointer becomes an empty list instead of a crash.
    auto add = [this](const char* name, QList<int>* targets, QList<int> values) {
        m_Sent << Sent{name, targets ? *targets : QList<int>(), values};
    };
    using W = LumoraSubWidget;
    connect(page, &W::PJSetZoomRequest, this,
            [add](QList<int>* t, int v, int*) { add("zoom", t, {v}); });
    connect(page, &W::PJSetFocusRequest, this,
            [add](QList<int>* t, int v, int*) { add("focus", t, {v}); });
    connect(page, &W::PJSetPeripheryFocusRequest, this,
            [add](QList<int>* t, int v, int*) { add("periphery", t, {v}); });
    // The one request with two values. The kind is 2 for right and left and 3 for up and down, and
    // the stop that follows carries the same number.
    connect(page, &W::PJSetLensShiftRequest, this, [add](QList<int>* t, int k, int v, int*) {
        add("shift", t, {k, v});
    });
    connect(page, &W::PJSetLensControlStopRequest, this,
            [add](QList<int>* t, int k, int*) { add("stop", t, {k}); });
    connect(page, &W::PJSetLensShiftHomeRequest, this,
            [add](QList<int>* t, int*) { add("home", t, {}); });
    connect(page, &W::PJExecLensCaribrationRequest, this,
            [add](QList<int>* t, int*) { add("calibration", t, {}); });
    connect(page, &W::PJLensMemoryStoreRequest, this,
            [add](QList<int>* t, int*) { add("memory store", t, {}); });
    connect(page, &W::PJLensMemoryMoveRequest, this,
            [add](QList<int>* t, int*) { add("memory move", t, {}); });
    connect(page, &W::PJLensMemoryResetRequest, this,
            [add](QList<int>* t, int*) { add("memory reset", t, {}); });
    // The value of the three reference memory requests is the profile counted from 0, so Profile 2
    // is sent as 1.
    connect(page, &W::PJRefLensMemoryStoreRequest, this,
            [add](QList<int>* t, int p, int*) { add("ref store", t, {p}); });
    connect(page, &W::PJRefLensMemoryMoveRequest, this,
            [add](QList<int>* t, int p, int*) { add("ref move", t, {p}); });
    connect(page, &W::PJRefLensMemoryResetRequest, this,
            [add](QList<int>* t, int p, int*) { add("ref reset", t, {p}); });
    connect(page, &W::PJSetShutterRequest, this,
            [add](QList<int>* t, int v, int*) { add("shutter", t, {v}); });
    connect(page, &W::PJSetLoadBySignalRequest, this,
            [add](QList<int>* t, int v, int*) { add("load by signal", t, {v}); });
    connect(page, &W::PJSetForcedMuteRequest, this,
            [add](QList<int>* t, int v, int*) { add("forced mute", t, {v}); });
    connect(page, &W::PJSetMenuAngleRequest, this,
            [add](QList<int>* t, int v, int*) { add("angle", t, {v}); });
    connect(page, &W::PJSetOrientationRequest, this,
            [add](QList<int>* t, int v, int*) { add("orientation", t, {v}); });
}

// For "widgetFocusSet/widgetCenter/pushButtonPlus" it finds the focus set, then the centre row
// inside it, then that row's plus button. Searching for the last name alone could return the
// button of another row. Once a part is missing, null is carried through the remaining parts, and
// the cast of null is null again.
LongPressAdjustmentButton* TestLensTabWidget::Button(const QString& path) const
{
    QObject* at = m_Page.get();
    for (const QString& part : path.split('/')) {
        at = at ? at->findChild<QObject*>(part) : nullptr;
    }
    return qobject_cast<LongPressAdjustmentButton*>(at);
}

// ---- Panels.

void TestLensTabWidget::panelRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("stopType");
    // The direction follows the button and the stop kind follows the row: 1 for the centre, 6 for
    // the periphery. The page's own stops in driveRows use the same two kinds.
    QTest::newRow("centre plus") << "widgetCenter" << true << 1 << 1;
    QTest::newRow("centre minus") << "widgetCenter" << false << -1 << 1;
    QTest::newRow("periphery plus") << "widgetPeriphery" << true << 1 << 6;
    QTest::newRow("periphery minus") << "widgetPeriphery" << false << -1 << 6;
}

// A press of a row's button is one event with its direction, the release
// one stop with the row's lens-control kind; the row's own signals fire
// once each on the way.
void TestLensTabWidget::panelRows()
{
    QFETCH(QString, row);
    QFETCH(bool, plus);
    QFETCH(int, dir);
    QFETCH(int, stopType);

    // Tested without page or store, so a failure here lies in the focus widget or its rows and not
    // in how the page forwards them.
    LensFocusWidget focus;
    focus.SetPanelStyle(&m_Style);
    focus.show();
    QVERIFY(QTest::qWaitForWindowExposed(&focus));
    auto* panel = focus.findChild<LensControlPanelWidget*>(row);
    QVERIFY(panel);
    // Spies on both levels, the row and the widget around it, show that one press passes through
    // each of them once.
    QSignalSpy rowPlus(panel, &LensControlPanelWidget::PlusChangeEvent);
    QSignalSpy rowMinus(panel, &LensControlPanelWidget::MinusChangeEvent);
    QSignalSpy rowStop(panel, &LensControlPanelWidget::ControlSendStop);
    QSignalSpy center(&focus, &LensFocusWidget::FocCenterEvent);
    QSignalSpy periphery(&focus, &LensFocusWidget::FocPeripheryEvent);
    QSignalSpy stop(&focus, &LensFocusWidget::FocBtmControlSendStop);

    LongPressAdjustmentButton* button = plus ? panel->PlusButton() : panel->MinusButton();
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(rowPlus.size(), plus ? 1 : 0);
    QCOMPARE(rowMinus.size(), plus ? 0 : 1);
    QCOMPARE(rowStop.size(), 0);
    // The spy that must have fired and the one that must stay silent change places with the row,
    // which catches a row wired to the signal of the other.
    QSignalSpy& moved = row == QLatin1String("widgetCenter") ? center : periphery;
    QSignalSpy& other = row == QLatin1String("widgetCenter") ? periphery : center;
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().at(0).toInt(), dir);
    QCOMPARE(other.size(), 0);
    QCOMPARE(stop.size(), 0);

    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(rowStop.size(), 1);
    QCOMPARE(stop.size(), 1);
    QCOMPARE(stop.first().at(0).toInt(), stopType);
    // Still one after the release, so letting go sends a stop and no second drive.
    QCOMPARE(moved.size(), 1);

    QCOMPARE(panel->NameLabel()->text(), row == QLatin1String("widgetCenter")
                                             ? QStringLiteral("Center")
                                             : QStringLiteral("Periphery"));
    QCOMPARE(focus.findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(),
             QStringLiteral("Focus"));
}

void TestLensTabWidget::disabledPanelKeepsName()
{
    LensControlPanelWidget panel;
    panel.SetPanelStyle(QStringLiteral("Zoom"), &m_Style);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy plus(&panel, &LensControlPanelWidget::PlusChangeEvent);
    QSignalSpy minus(&panel, &LensControlPanelWidget::MinusChangeEvent);
    QSignalSpy stop(&panel, &LensControlPanelWidget::ControlSendStop);
    // Must disable the two buttons and leave the label alone; disabling the panel as a whole would
    // grey out the name too.
    panel.SetPanelEnabled(false);
    QTest::mouseClick(panel.PlusButton(), Qt::LeftButton);
    QTest::mouseClick(panel.MinusButton(), Qt::LeftButton);
    // Counts cannot be negative, so a sum of zero proves that each of the three is zero.
    QCOMPARE(plus.size() + minus.size() + stop.size(), 0);
    QVERIFY(panel.NameLabel()->isEnabled());
    QCOMPARE(panel.NameLabel()->text(), QStringLiteral("Zoom"));
    QVERIFY(panel.NameLabel()->isVisible());

    panel.SetPanelEnabled(true);
    // A click is a press and a release, hence one plus and one stop once the panel is enabled
    // again.
    QTest::mouseClick(panel.PlusButton(), Qt::LeftButton);
    QCOMPARE(plus.size(), 1);
    QCOMPARE(stop.size(), 1);
}

// ---- Drive.

void TestLensTabWidget::driveRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("periphery");
    QTest::addColumn<QByteArray>("drive");
    QTest::addColumn<Row>("driveValues");
    QTest::addColumn<int>("stopKind");
    // Plus, up and right send 127, minus, down and left send 129. The last column is the kind
    // expected in the stop.
    QTest::newRow("zoom plus") << "widgetZoom/pushButtonPlus" << false << QByteArray("zoom")
                               << Row{127} << 0;
    QTest::newRow("zoom minus") << "widgetZoom/pushButtonMinus" << false << QByteArray("zoom")
                                << Row{129} << 0;
    QTest::newRow("focus plus") << "widgetFocus/pushButtonPlus" << false << QByteArray("focus")
                                << Row{127} << 1;
    QTest::newRow("focus minus") << "widgetFocus/pushButtonMinus" << false << QByteArray("focus")
                                 << Row{129} << 1;
    // The centre row sends the same focus request as the single focus row, with the same stop kind
    // 1. Only the periphery row has a request and a kind of its own.
    QTest::newRow("centre plus") << "widgetFocusSet/widgetCenter/pushButtonPlus" << true
                                 << QByteArray("focus") << Row{127} << 1;
    QTest::newRow("centre minus") << "widgetFocusSet/widgetCenter/pushButtonMinus" << true
                                  << QByteArray("focus") << Row{129} << 1;
    QTest::newRow("periphery plus") << "widgetFocusSet/widgetPeriphery/pushButtonPlus" << true
                                    << QByteArray("periphery") << Row{127} << 6;
    QTest::newRow("periphery minus") << "widgetFocusSet/widgetPeriphery/pushButtonMinus" << true
                                     << QByteArray("periphery") << Row{129} << 6;
    QTest::newRow("up") << "pushButtonSftTop" << false << QByteArray("shift") << Row{3, 127} << 3;
    QTest::newRow("down") << "pushButtonSftBtm" << false << QByteArray("shift") << Row{3, 129} << 3;
    QTest::newRow("right") << "pushButtonSftRgt" << false << QByteArray("shift") << Row{2, 127}
                           << 2;
    QTest::newRow("left") << "pushButtonSftLft" << false << QByteArray("shift") << Row{2, 129} << 2;
}

// Press and release on a page with two targets: one drive request to both,
// then one stop of the button's kind to both.
void TestLensTabWidget::driveRows()
{
    QFETCH(QString, button);
    QFETCH(bool, periphery);
    QFETCH(QByteArray, drive);
    QFETCH(Row, driveValues);
    QFETCH(int, stopKind);

    Values second;
    // Only the second target gets the model. One is enough to bring up the two-row panel, and the
    // requests still go to both ids, including the target without the model.
    second.periphery = periphery;
    Build({Values(), second});
    LongPressAdjustmentButton* b = Button(button);
    QVERIFY(b);
    // Confirms that the targets brought up the panel this row is about, as the single focus row
    // and the two-row panel take turns.
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());

    QTest::mousePress(b, Qt::LeftButton);
    // Checked before the release as well, so a stop sent too early cannot hide behind the final
    // sequence.
    QCOMPARE(ToText(m_Sent), ToText({Sent{drive, {1, 2}, driveValues}}));
    QTest::mouseRelease(b, Qt::LeftButton);
    QCOMPARE(ToText(m_Sent),
             ToText({Sent{drive, {1, 2}, driveValues}, Sent{"stop", {1, 2}, {stopKind}}}));
}

// The lens keeps moving while the button is held: what a hold delivers
// (pointer moves over the button, the keyboard's auto-repeat pairs of a
// held Space) sends no further drive, and the toolkit's own auto-repeat,
// the one timer that would act during a hold, stays off.
void TestLensTabWidget::holdingSendsOneDrive_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("mouse") << false;
    QTest::newRow("Space") << true;
}

void TestLensTabWidget::holdingSendsOneDrive()
{
    QFETCH(bool, byKey);
    Build({Values(), Values()});
    LongPressAdjustmentButton* b = Button(QStringLiteral("widgetZoom/pushButtonPlus"));
    QVERIFY(b);
    QVERIFY(!b->autoRepeat());
    // Builds the event by hand because QTest::keyPress has no argument for the auto-repeat flag.
    // sendEvent delivers it before returning, so the event may live on the stack.
    const auto sendKey = [b](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(b, &event);
    };
    const QList<Sent> drive{Sent{"zoom", {1, 2}, {127}}};

    if (byKey) {
        sendKey(QEvent::KeyPress, false);
        // A held key arrives as flagged release and press pairs. If the button took such a release
        // for a real one, the lens would stop and start again five times here.
        for (int i = 0; i < 5; ++i) {
            sendKey(QEvent::KeyRelease, true);
            sendKey(QEvent::KeyPress, true);
        }
    } else {
        QTest::mousePress(b, Qt::LeftButton);
        // Moves from two pixels left of the centre to two pixels right of it, so the pointer stays
        // on the button and the hold is not broken by leaving it.
        for (int i = 0; i < 5; ++i)
            QTest::mouseMove(b, QPoint(b->width() / 2 + i - 2, b->height() / 2));
    }
    QVERIFY(b->IsPressed());
    QCOMPARE(ToText(m_Sent), ToText(drive));

    // This release is not flagged as auto-repeat, so it counts as the end of the hold and brings
    // the single stop, kind 0 for zoom.
    if (byKey)
        sendKey(QEvent::KeyRelease, false);
    else
        QTest::mouseRelease(b, Qt::LeftButton);
    QCOMPARE(ToText(m_Sent), ToText({drive.first(), Sent{"stop", {1, 2}, {0}}}));
}

// A refresh between press and release that drops a target (here: its
// read is in progress, state 1) must not leave that lens moving: the stop
// goes to the projectors the drive went to, and to the current targets.
void TestLensTabWidget::stopReachesTargetsOfThePress()
{
    Values first, second, third;
    third.state = 1;
    // The third target is not connected yet, so the press below drives ids 1 and 2 only.
    Build({first, second, third});
    LongPressAdjustmentButton* b = Button(QStringLiteral("pushButtonSftRgt"));
    QVERIFY(b);
    QTest::mousePress(b, Qt::LeftButton);
    first.state = 1;
    third.state = 3;
    // Swaps the first target out and the third in while the button is down. The page is kept, and
    // the release then stops 1 and 2 from the press joined with 2 and 3 from now: each id once, 1,
    // 2, 3.
    Build({first, second, third});
    QCOMPARE(m_Page->TargetIds(), (QList<int>{2, 3}));
    QTest::mouseRelease(b, Qt::LeftButton);
    QCOMPARE(ToText(m_Sent),
             ToText({Sent{"shift", {1, 2}, {2, 127}}, Sent{"stop", {1, 2, 3}, {2}}}));

    // The next press and release of the kind go to the targets of then.
    m_Sent.clear();
    // Id 1 must not show up any more, which proves that the targets remembered from the press are
    // dropped once their stop is sent.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"shift", {2, 3}, {2, 127}}, Sent{"stop", {2, 3}, {2}}}));
}

void TestLensTabWidget::spaceOnFocusedUpButton()
{
    Build({Values()});
    LongPressAdjustmentButton* up = Button(QStringLiteral("pushButtonSftTop"));
    QVERIFY(up);
    up->setFocus(Qt::OtherFocusReason);
    // Waits for the focus instead of checking once, as it may arrive only when the window
    // activation has been processed.
    QTRY_VERIFY(up->hasFocus());

    QTest::keyPress(up, Qt::Key_Space);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"shift", {1}, {3, 127}}}));
    QTest::keyRelease(up, Qt::Key_Space);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"shift", {1}, {3, 127}}, Sent{"stop", {1}, {3}}}));

    // Tab away while Space is still held: the focus loss stops the lens.
    m_Sent.clear();
    QTest::keyPress(up, Qt::Key_Space);
    // No release of Space is sent in this part, so the one recorded stop can come only from the
    // loss of focus.
    QTest::keyClick(up, Qt::Key_Tab);
    QVERIFY(!up->hasFocus());
    QCOMPARE(ToText(m_Sent), ToText({Sent{"shift", {1}, {3, 127}}, Sent{"stop", {1}, {3}}}));
}

// ---- Switches, angles, orientation.

void TestLensTabWidget::switches_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("shutter") << "checkBoxShutter" << QByteArray("shutter");
    QTest::newRow("load by signal") << "checkBoxLoadBySig" << QByteArray("load by signal");
    QTest::newRow("forced mute") << "checkBoxForceMute" << QByteArray("forced mute");
}

// Every click sends the new state (for the shutter 1 closes, 0 opens), by
// the mouse and by the arrow keys; an arrow that changes nothing sends
// nothing.
void TestLensTabWidget::switches()
{
    QFETCH(QString, box);
    QFETCH(QByteArray, request);
    Build({Values(), Values()});
    auto* check = m_Page->findChild<QCheckBoxEx*>(box);
    QVERIFY(check);
    QVERIFY(!check->isChecked());
    // Five inputs give four requests. The clicks turn the unchecked box on and off, Right turns it
    // on, the second Right finds it on and sends nothing, and Left turns it off: 1, 0, 1, 0. No
    // refresh runs in between, so the values follow the box and not the records.
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(check, Qt::LeftButton);
    check->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(check, Qt::Key_Right);
    QTest::keyClick(check, Qt::Key_Right);
    QTest::keyClick(check, Qt::Key_Left);
    QCOMPARE(ToText(m_Sent), ToText({Sent{request, {1, 2}, {1}}, Sent{request, {1, 2}, {0}},
                                     Sent{request, {1, 2}, {1}}, Sent{request, {1, 2}, {0}}}));
}

void TestLensTabWidget::menuAngleNeeded_data()
{
    QTest::addColumn<QList<Values>>("targets");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Row>("sent");
    // The angle is given as an index, so at(1) is a target at 90 degrees. An empty Row in the
    // table means that the click sends no request.
    auto at = [](int angle, bool asleep = false) {
        Values v;
        v.angle = angle;
        v.asleep = asleep;
        return v;
    };
    QTest::newRow("all at 90, click 90")
        << QList<Values>{at(1), at(1)} << "radioButtonMA_90" << Row{};
    QTest::newRow("0 and 90, click 90")
        << QList<Values>{at(0), at(1)} << "radioButtonMA_90" << Row{1};
    QTest::newRow("all at 90, click 0")
        << QList<Values>{at(1), at(1)} << "radioButtonMA_0" << Row{0};
    QTest::newRow("all at 270, click 270")
        << QList<Values>{at(2), at(2)} << "radioButtonMA_270" << Row{};
    // The sleeping target stands at 0, yet clicking 90 sends nothing, because only the awake
    // target is asked whether a change is needed. The display does count sleeping targets, as the
    // last row of folding_data shows.
    QTest::newRow("sleeping target not considered")
        << QList<Values>{at(1), at(0, true)} << "radioButtonMA_90" << Row{};
    // The comparison starts from the first known angle: -1 then 1 folds to 1, so 90 is already
    // set. In the next row the unknown comes after a known value, counts as different, and the
    // request is sent.
    QTest::newRow("leading unknown passed over")
        << QList<Values>{at(-1), at(1)} << "radioButtonMA_90" << Row{};
    QTest::newRow("later unknown mixes")
        << QList<Values>{at(1), at(-1)} << "radioButtonMA_90" << Row{1};
}

void TestLensTabWidget::menuAngleNeeded()
{
    QFETCH(QList<Values>, targets);
    QFETCH(QString, button);
    QFETCH(Row, sent);
    Build(targets);
    auto* radio = m_Page->findChild<QRadioButton*>(button);
    QVERIFY(radio);
    // Clicks near the left end, since a radio button reacts only over its indicator and text, and
    // the centre of a wide one may lie beyond them.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(10, radio->height() / 2));
    QList<Sent> expected;
    if (!sent.isEmpty())
        expected << Sent{"angle", m_Page->TargetIds(), sent};
    QCOMPARE(ToText(m_Sent), ToText(expected));
}

void TestLensTabWidget::orientationRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Auto leads the box but has the highest value. For the other rows the value is the row less
    // one, so Ceiling Front in row 4 sends 3.
    QTest::newRow("Auto") << 0 << "Auto" << 4;
    QTest::newRow("Desktop Front") << 1 << "Desktop Front" << 0;
    QTest::newRow("Ceiling Rear") << 2 << "Ceiling Rear" << 1;
    QTest::newRow("Desktop Rear") << 3 << "Desktop Rear" << 2;
    QTest::newRow("Ceiling Front") << 4 << "Ceiling Front" << 3;
}

// Each row sends its value, also the row that is already current.
void TestLensTabWidget::orientationRows()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, value);
    Values current;
    current.orientation = value;
    Build({current, current});
    auto* box = Child<QComboBox>("comboBoxOrientation");
    QVERIFY(box);
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->currentIndex(), row);
    QCOMPARE(box->itemText(row), text);
    // A user's choice raises activated even when the row does not change, unlike
    // currentIndexChanged. Emitting it directly avoids opening the popup.
    emit box->activated(row);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"orientation", {1, 2}, {value}}}));

    // And chosen from another current row.
    m_Sent.clear();
    Values other;
    // Picks a value that surely differs from the tested one: 0 when Auto is tested, otherwise
    // Auto.
    other.orientation = value == 4 ? 0 : 4;
    Build({other, other});
    QVERIFY(box->currentIndex() != row);
    // The emit leaves the current index where it was, so the right value is sent only if the page
    // uses the row it is handed and not the row on display.
    emit box->activated(row);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"orientation", {1, 2}, {value}}}));
}

// ---- View.

void TestLensTabWidget::folding_data()
{
    QTest::addColumn<QList<Values>>("targets");
    QTest::addColumn<bool>("shutterClosed");
    QTest::addColumn<bool>("loadBySignal");
    QTest::addColumn<bool>("forcedMute");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("orientation");

    // Arguments come in the order of the columns: shutter, load by signal, forced mute, angle,
    // orientation. The shutter is the record's value, so 0 is expected as closed.
    auto v = [](int shutter, int lbs, int fm, int angle, int orientation, bool asleep = false) {
        Values values;
        values.shutter = shutter;
        values.loadBySignal = lbs;
        values.forcedMute = fm;
        values.angle = angle;
        values.orientation = orientation;
        values.asleep = asleep;
        return values;
    };
    QTest::newRow("one target, all on")
        << QList<Values>{v(0, 1, 1, 2, 4)} << true << true << true << 2 << "Auto";
    // A switch shows on only if it is on for every target. One open shutter is enough to show
    // open, and one target without forced mute is enough to show it off.
    QTest::newRow("shutter open and closed shows open")
        << QList<Values>{v(1, 1, 1, 0, 0), v(0, 1, 1, 0, 0)} << false << true << true << 0
        << "Desktop Front";
    QTest::newRow("both closed") << QList<Values>{v(0, 0, 0, 1, 1), v(0, 0, 0, 1, 1)} << true
                                 << false << false << 1 << "Ceiling Rear";
    QTest::newRow("switches mixed") << QList<Values>{v(0, 1, 0, 1, 2), v(0, 0, 1, 1, 2)} << true
                                    << false << false << 1 << "Desktop Rear";
    // -1 is the expected index when the targets disagree, and stands for no checked button.
    QTest::newRow("angles 0 and 1 check none") << QList<Values>{v(1, 0, 0, 0, 0), v(1, 0, 0, 1, 0)}
                                               << false << false << false << -1 << "Desktop Front";
    QTest::newRow("angles 2 and 2") << QList<Values>{v(1, 0, 0, 2, 0), v(1, 0, 0, 2, 0)} << false
                                    << false << false << 2 << "Desktop Front";
    // A leading unknown is passed over, so -1, 3, 3 shows the row of 3. In the next row, 3
    // followed by -1 counts as mixed and shows no row.
    QTest::newRow("orientations -1, 3, 3")
        << QList<Values>{v(1, 0, 0, 0, -1), v(1, 0, 0, 0, 3), v(1, 0, 0, 0, 3)} << false << false
        << false << 0 << "Ceiling Front";
    QTest::newRow("orientations 3, -1") << QList<Values>{v(1, 0, 0, 0, 3), v(1, 0, 0, 0, -1)}
                                        << false << false << false << 0 << QString();
    // The third target agrees with the first again, which must not bring the row back after the
    // second has already made the values mixed.
    QTest::newRow("orientations 3, 0, 3")
        << QList<Values>{v(1, 0, 0, 0, 3), v(1, 0, 0, 0, 0), v(1, 0, 0, 0, 3)} << false << false
        << false << 0 << QString();
    // The sleeping target has its shutter open and the awake one closed. The box shows open, so
    // sleep does not keep a target out of the folded view.
    QTest::newRow("sleeping target folded too")
        << QList<Values>{v(0, 1, 1, 1, 3), v(1, 1, 1, 1, 3, true)} << false << true << true << 1
        << "Ceiling Front";
}

void TestLensTabWidget::folding()
{
    QFETCH(QList<Values>, targets);
    QFETCH(bool, shutterClosed);
    QFETCH(bool, loadBySignal);
    QFETCH(bool, forcedMute);
    QFETCH(int, angle);
    QFETCH(QString, orientation);
    Build(targets);

    QCOMPARE(Child<QCheckBox>("checkBoxShutter")->isChecked(), shutterClosed);
    QCOMPARE(Child<QCheckBox>("checkBoxLoadBySig")->isChecked(), loadBySignal);
    QCOMPARE(Child<QCheckBox>("checkBoxForceMute")->isChecked(), forcedMute);
    // Listed in the order of the angle values, so position i is the button for value i. An
    // expected angle of -1 equals no position, and the loop then requires all three to be
    // unchecked.
    const QList<QRadioButton*> angles{Child<QRadioButton>("radioButtonMA_0"),
                                      Child<QRadioButton>("radioButtonMA_90"),
                                      Child<QRadioButton>("radioButtonMA_270")};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(angles.at(i)->isChecked(), i == angle);
    auto* box = Child<QComboBox>("comboBoxOrientation");
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->currentText(), orientation);
    // Tells a box that has no row selected from one that shows a row with an empty text.
    QCOMPARE(box->currentIndex() == -1, orientation.isEmpty());
    QVERIFY(box->isEnabled());
    QVERIFY(m_Sent.isEmpty());
}

// A mixed refresh after a uniform one clears the button checked before,
// and the group is exclusive again afterwards.
void TestLensTabWidget::mixedAngleUnchecksEarlierButton()
{
    Values a, b;
    a.angle = b.angle = 2;
    Build({a, b});
    auto* angle270 = Child<QRadioButton>("radioButtonMA_270");
    auto* angle0 = Child<QRadioButton>("radioButtonMA_0");
    QVERIFY(angle270->isChecked());
    // An exclusive button group does not let its checked button be unchecked directly, so clearing
    // needs the exclusivity lifted for a moment. The checks below make sure that it is put back.
    b.angle = 0;
    Build({a, b});
    QVERIFY(!angle270->isChecked());
    QVERIFY(!angle0->isChecked());
    QVERIFY(angle270->group()->exclusive());
    QVERIFY(angle270->autoExclusive());
    // Tests exclusivity by its effect: checking 270 after 0 has to clear 0.
    angle0->setChecked(true);
    angle270->setChecked(true);
    QVERIFY(!angle0->isChecked());
}

void TestLensTabWidget::focusPanelFollowsTargets_data()
{
    QTest::addColumn<QList<Values>>("targets");
    QTest::addColumn<bool>("periphery");
    QTest::addColumn<bool>("enabled");
    Values plain, withPeriphery, asleepPeriphery;
    withPeriphery.periphery = true;
    asleepPeriphery.periphery = true;
    asleepPeriphery.asleep = true;
    QTest::newRow("no periphery model") << QList<Values>{plain, plain} << false << true;
    QTest::newRow("one periphery model among three")
        << QList<Values>{plain, withPeriphery, plain} << true << true;
    // Sleep and model act separately: the sleeping target's model still selects the two-row panel,
    // but with no target awake the drive buttons are disabled.
    QTest::newRow("only sleeping targets, periphery model")
        << QList<Values>{asleepPeriphery} << true << false;
}

void TestLensTabWidget::focusPanelFollowsTargets()
{
    QFETCH(QList<Values>, targets);
    QFETCH(bool, periphery);
    QFETCH(bool, enabled);
    Build(targets);
    QCOMPARE(Child<QWidget>("widgetFocusSet")->isVisible(), periphery);
    QCOMPARE(Child<QWidget>("widgetFocus")->isVisible(), !periphery);
    // The two-row focus panel pushes the zoom row down by 24 pixels, from 134 to 158.
    QCOMPARE(Child<QWidget>("widgetZoom")->pos(), periphery ? QPoint(248, 158) : QPoint(248, 134));
    QCOMPARE(Button(QStringLiteral("widgetZoom/pushButtonPlus"))->isEnabled(), enabled);
    QCOMPARE(Child<QWidget>("pushButtonSftHome")->isEnabled(), enabled);
}

// Targets: projector entries (kind 0) whose record exists and is
// connected, in selection order; the page's list is what requests carry.
void TestLensTabWidget::targetsAreConnectedProjectorEntries()
{
    Values connected, communicating;
    communicating.state = 1;
    Build({connected, communicating, connected});
    PJ_LIST_SELECTION_INFO group;
    // The group entry has the id of a connected projector on purpose. If the kind were ignored, 3
    // would be added a second time.
    group.kind = 1;
    group.id = 3;
    PJ_LIST_SELECTION_INFO missing;
    missing.kind = 0;
    missing.id = 77;
    // Selection order 3, group, 1, 2, missing.
    QList<PJ_LIST_SELECTION_INFO> selection = m_Store->m_ProjectorListSelection;
    // Walks through each reason to skip: 3 is taken, the group has the wrong kind, 1 is taken, 2
    // is in state 1, and 77 has no record. That leaves 3, 1, in selection order and not sorted by
    // id.
    m_Store->m_ProjectorListSelection = {selection.at(2), group, selection.at(0), selection.at(1),
                                         missing};
    m_Page->UpdateView();
    QCOMPARE(m_Page->TargetIds(), (QList<int>{3, 1}));
    QTest::mouseClick(Child<QCheckBox>("checkBoxShutter"), Qt::LeftButton);
    QCOMPARE(ToText(m_Sent), ToText({Sent{"shutter", {3, 1}, {1}}}));

    // No laid-out projectors: no targets, whatever the selection.
    m_Store->m_LayoutedProjectors.clear();
    m_Page->UpdateView();
    QVERIFY(m_Page->TargetIds().isEmpty());
    QVERIFY(!Child<QWidget>("checkBoxShutter")->isEnabled());
}

void TestLensTabWidget::noTargetsDisablesAndClears()
{
    Values all;
    // Sets everything away from its cleared look, so that the checks after the second Build see a
    // real change and not an initial state.
    all.shutter = 0;
    all.loadBySignal = all.forcedMute = 1;
    all.angle = 1;
    all.orientation = 3;
    all.periphery = true;
    Build({all});
    QVERIFY(Child<QCheckBox>("checkBoxShutter")->isChecked());
    Build({});

    for (const char* name : {"checkBoxShutter", "checkBoxLoadBySig", "checkBoxForceMute"}) {
        QVERIFY2(!Child<QCheckBox>(name)->isChecked(), name);
        QVERIFY2(!Child<QCheckBox>(name)->isEnabled(), name);
    }
    for (const char* name : {"radioButtonMA_0", "radioButtonMA_90", "radioButtonMA_270"}) {
        QVERIFY2(!Child<QRadioButton>(name)->isChecked(), name);
        QVERIFY2(!Child<QRadioButton>(name)->isEnabled(), name);
    }
    for (const char* name :
         {"pushButtonSftTop", "pushButtonSftBtm", "pushButtonSftLft", "pushButtonSftRgt",
          "pushButtonSftHome", "pushButtonCalibExe", "pushButtonLMStore", "pushButtonLMMove",
          "pushButtonLMReset", "pushButtonRLMStore", "pushButtonRLMMove", "pushButtonRLMReset",
          "radioButtonPro1", "radioButtonPro2", "comboBoxOrientation"})
        QVERIFY2(!Child<QWidget>(name)->isEnabled(), name);
    // These names repeat in several rows, so they go by path. The periphery button sits in the
    // panel that is hidden by now and has to be disabled all the same.
    for (const char* path : {"widgetZoom/pushButtonPlus", "widgetFocus/pushButtonMinus",
                             "widgetFocusSet/widgetPeriphery/pushButtonPlus"})
        QVERIFY2(!Button(QLatin1String(path))->isEnabled(), path);
    // Labels stay enabled.
    QVERIFY(Child<QLabel>("labelShutter")->isEnabled());
    // Without targets the box is emptied and not merely left without a selection; with targets it
    // has its five rows.
    QCOMPARE(Child<QComboBox>("comboBoxOrientation")->count(), 0);
    QVERIFY(Child<QWidget>("widgetFocus")->isVisible());
    QVERIFY(!Child<QWidget>("widgetFocusSet")->isVisible());
    QVERIFY(m_Sent.isEmpty());
}

// A refresh while the page is in use fills the box anew and restores the
// rows from the records, and sends nothing.
void TestLensTabWidget::refreshSendsNothing()
{
    Values v;
    v.shutter = 0;
    v.loadBySignal = 1;
    v.angle = 2;
    v.orientation = 2;
    Build({v, v});
    auto* box = Child<QComboBox>("comboBoxOrientation");
    // Moves the view away from the records. Neither call counts as a user's action:
    // setCurrentIndex does not raise activated and setChecked does not raise clicked, so nothing
    // is sent.
    box->setCurrentIndex(0);
    Child<QRadioButton>("radioButtonMA_0")->setChecked(true);
    // Repeated so that a refresh that adds rows without clearing first would show more than five.
    // The index then returns to 3, the row of value 2.
    for (int i = 0; i < 3; ++i)
        m_Page->UpdateView();
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->currentIndex(), 3);
    QVERIFY(Child<QRadioButton>("radioButtonMA_270")->isChecked());
    QVERIFY(m_Sent.isEmpty());
}

// ---- Confirmations.

void TestLensTabWidget::confirmations_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("profile2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<Row>("values");

    // The values column is empty for the actions without a profile. For the reference rows it
    // holds the profile index, which has to agree with the profile named at the end of the
    // question.
    QTest::newRow("home") << "pushButtonSftHome" << false
                          << "Are you sure you want to move current lens position to home "
                             "position?"
                          << QByteArray("home") << Row{};
    QTest::newRow("calibration") << "pushButtonCalibExe" << false
                                 << "Are you sure you want to perform lens calibration?"
                                 << QByteArray("calibration") << Row{};
    QTest::newRow("memory store")
        << "pushButtonLMStore" << false
        << "Are you sure you want to store current lens settings in the lens memory?"
        << QByteArray("memory store") << Row{};
    QTest::newRow("memory move")
        << "pushButtonLMMove" << false
        << "Are you sure you want to load stored lens settings from the lens memory?"
        << QByteArray("memory move") << Row{};
    QTest::newRow("memory reset")
        << "pushButtonLMReset" << false
        << "Are you sure you want to reset stored lens settings in the lens memory?"
        << QByteArray("memory reset") << Row{};
    QTest::newRow("reference store, profile 2")
        << "pushButtonRLMStore" << true
        << "Are you sure you want to store lens settings in the reference lens memory of "
           "following profile?\n\nProfile 2"
        << QByteArray("ref store") << Row{1};
    QTest::newRow("reference store, profile 1")
        << "pushButtonRLMStore" << false
        << "Are you sure you want to store lens settings in the reference lens memory of "
           "following profile?\n\nProfile 1"
        << QByteArray("ref store") << Row{0};
    QTest::newRow("reference move, profile 2")
        << "pushButtonRLMMove" << true
        << "Are you sure you want to load stored lens settings from the reference lens memory "
           "of following profile?\n\nProfile 2"
        << QByteArray("ref move") << Row{1};
    QTest::newRow("reference reset, profile 1")
        << "pushButtonRLMReset" << false
        << "Are you sure you want to reset stored reference lens settings of following "
           "profile?\n\nProfile 1"
        << QByteArray("ref reset") << Row{0};
}

// Cancel (and a closed window) sends nothing; Ok sends the action once, to
// every target. The question is the page's: title, buttons, Cancel as the
// default, the question icon, the store's language and the page's style.
void TestLensTabWidget::confirmations()
{
    QFETCH(QString, button);
    QFETCH(bool, profile2);
    QFETCH(QString, message);
    QFETCH(QByteArray, request);
    QFETCH(Row, values);
    Build({Values(), Values()});
    // Rows that leave this out expect Profile 1 and index 0, so they also check that the first
    // profile is the initial choice.
    if (profile2)
        Child<QRadioButton>("radioButtonPro2")->click();
    auto* push = m_Page->findChild<QPushButton*>(button);
    QVERIFY(push);

    // Answers are used up in the order they are queued, one per question. The first two clicks
    // therefore send nothing and the third sends the request, which also shows that a refusal does
    // not disable the button or suppress the next question.
    m_Prompt->AnswerMessage(QMessageBox::Cancel);
    m_Prompt->AnswerMessage(0);
    m_Prompt->AnswerMessage(QMessageBox::Ok);
    QTest::mouseClick(push, Qt::LeftButton);
    QTest::mouseClick(push, Qt::LeftButton);
    QVERIFY(m_Sent.isEmpty());
    QTest::mouseClick(push, Qt::LeftButton);
    QCOMPARE(ToText(m_Sent), ToText({Sent{request, {1, 2}, values}}));

    QCOMPARE(m_Prompt->messages.size(), 3);
    const CMessageRequest& asked = m_Prompt->messages.last();
    QCOMPARE(asked.message, message);
    QCOMPARE(asked.title, QStringLiteral("Lumora"));
    // QCOMPARE wants both sides to have the same type, hence the cast of the page pointer here and
    // the int conversions of the button flags below.
    QCOMPARE(asked.parent, static_cast<QWidget*>(m_Page.get()));
    QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
    QCOMPARE(asked.icon, int(QMessageBox::Question));
    QCOMPARE(asked.language, m_Store->m_LanguageInfo.m_nLanguage);
    QCOMPARE(asked.style, &m_Style);
}

// ---- Keyboard and look.

// Tab into a radio group lands on its checked button, forwards and back;
// Tab inside the group leaves it.
void TestLensTabWidget::radioGroupsAreOneTabStop()
{
    Values v;
    // Checks the middle angle button, and below the second profile. Were the first of each group
    // checked, landing on the checked button could not be told from landing on the first.
    v.angle = 1;
    Build({v});
    auto* profile2 = Child<QRadioButton>("radioButtonPro2");
    profile2->click();
    auto* lmReset = Child<QWidget>("pushButtonLMReset");
    lmReset->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(lmReset->hasFocus());
    QTest::keyClick(lmReset, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(profile2));
    QTest::keyClick(profile2, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>("pushButtonRLMStore"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(profile2));

    auto* forcedMute = Child<QWidget>("checkBoxForceMute");
    forcedMute->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(forcedMute->hasFocus());
    QTest::keyClick(forcedMute, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>("radioButtonMA_90"));
    QVERIFY(m_Sent.isEmpty());

    // The shift buttons lead the order.
    auto* top = Child<QWidget>("pushButtonSftTop");
    top->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(top, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>("pushButtonSftLft"));
    // Stops and no drive: Tab is no press.
    QVERIFY(m_Sent.isEmpty());
}

// Makes its own page because Build shows and refreshes at once, which would hide the state before
// the first show.
void TestLensTabWidget::styleAtFirstShow()
{
    LensTabWidget page;
    page.SetData(m_Store.get());
    page.SetDesignStyle(&m_Style);
    auto* label = page.findChild<QLabel*>(QStringLiteral("labelShutter"));
    auto* orientation = page.findChild<QLabel*>(QStringLiteral("labelOrientation"));
    // Goes through the zoom row because each drive row has its own labelName.
    auto* zoomName = page.findChild<QWidget*>(QStringLiteral("widgetZoom"))
                         ->findChild<QLabel*>(QStringLiteral("labelName"));
    // Handing over the style changes nothing visible yet; sheets and row names appear with the
    // first show. A caller must therefore set the style before showing the page.
    QVERIFY(label->styleSheet().isEmpty());
    QVERIFY(zoomName->text().isEmpty());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(label->styleSheet(), m_Style[CDesignStyle::CmnLabelStyle]);
    QVERIFY(orientation->styleSheet().isEmpty());
    QCOMPARE(zoomName->text(), QStringLiteral("Zoom"));
    QCOMPARE(page.findChild<QWidget*>(QStringLiteral("centralWidget"))->styleSheet(),
             m_Style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    QVERIFY(page.hasMouseTracking());
    // The language font replaced the form's family, sizes kept.
    QCOMPARE(label->font().family(), m_Store->m_LanguageInfo.GetFontName());
    QCOMPARE(label->font().pointSize(), 16);
    QVERIFY(label->font().bold());
    // Until the first refresh: one-row focus drive after the style.
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("widgetFocusSet"))->isVisible());

    // Later shows leave the sheets alone.
    label->setStyleSheet(QString());
    page.hide();
    page.show();
    QVERIFY(label->styleSheet().isEmpty());

    // The central widget has to follow the window's size, here to the full 1200 by 700.
    page.resize(1200, 700);
    QCOMPARE(page.findChild<QWidget*>(QStringLiteral("centralWidget"))->size(), QSize(1200, 700));
}

// A refresh before the first show keeps its drive through the show: a
// periphery model among the targets still has its periphery row.
void TestLensTabWidget::refreshBeforeFirstShowKeepsPeripheryDrive()
{
    Values withPeriphery;
    withPeriphery.periphery = true;
    // Used here for filling the store. The page it creates is shown before it is refreshed, so a
    // second page is needed to test the opposite order.
    Build({withPeriphery});
    LensTabWidget page;
    page.SetData(m_Store.get());
    page.SetDesignStyle(&m_Style);
    // Comes before the show on purpose. Applying the style at the first show sets up the one-row
    // focus drive for a page not yet refreshed, and must not undo the choice made here.
    page.UpdateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("widgetFocusSet"))->isVisible());
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("widgetFocus"))->isVisible());
    QCOMPARE(page.findChild<QWidget*>(QStringLiteral("widgetZoom"))->pos(), QPoint(248, 158));
}

// Supplies the main function, with the application object that widgets need, and runs the test
// slots. The moc include after it is required because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestLensTabWidget)
#include "tst_lenstabwidget.moc"
