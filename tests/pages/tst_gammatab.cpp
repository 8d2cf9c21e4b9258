// The gamma page on the offscreen platform: when it is live, what it shows
// of the projector, the level picks by radio button and by graph click, the
// requests of the sliders, Reset, Undo, Redo, mode and memories, the
// confirmations, Tab into the radio groups and the radio buttons' look.
#include "GammaPageFixture.h"

#include "pages/GammaGraphDrawWidget.h"
#include "pages/GammaGraphWidget.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QRadioButtonEx.h"

#include <QApplication>
#include <QtTest>

namespace {

// The index is the level number used throughout these tests: 0 to 5 stand for 0 % to 100 % in
// steps of 20, so index 3 is radioButtonLevel60. CurrentLevel(), SelectedLevel() and the level
// inside a request count the same way, so the order here must not change.
const char* const kLevelNames[6] = {"radioButtonLevel0",  "radioButtonLevel20",
                                    "radioButtonLevel40", "radioButtonLevel60",
                                    "radioButtonLevel80", "radioButtonLevel100"};
// The index is the colour number: 0 red, 1 green, 2 blue. It matches the first argument of the
// fixture's SetValue and the last number of a "colour" request.
const char* const kSliderNames[3] = {"widgetAdjustmentRed", "widgetAdjustmentGreen",
                                     "widgetAdjustmentBlue"};

// Finds a child by object name and type together, so a widget that has the name but another class
// counts as missing. A miss ends the whole run through qFatal; callers can therefore use the
// result without a null check.
template <class T> T* Child(GammaTabWidget& page, const char* name)
{
    T* child = page.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

AdjustmentSliderWidget* Slider(GammaTabWidget& page, int color)
{
    return Child<AdjustmentSliderWidget>(page, kSliderNames[color]);
}

// Asks for the base class QRadioButton; findChild also matches classes derived from it.
QRadioButton* Level(GammaTabWidget& page, int level)
{
    return Child<QRadioButton>(page, kLevelNames[level]);
}

CustomStylePushButton* Button(GammaTabWidget& page, const char* name)
{
    return Child<CustomStylePushButton>(page, name);
}

// A confirmed slider value, as the user's release of the slider gives it.
void Confirm(GammaTabWidget& page, int color, int value)
{
    // Emits the slider's signal from outside, so the page's connected slot runs without mouse or
    // key input on the slider. The value is passed as it is, which lets a test confirm a number
    // the slider does not show.
    emit Slider(page, color)->ControlConfirmed(value);
}

} // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows of the slot with the same name. A test that needs the page builds its own
// GammaPageFixture, so history, requests and queued answers do not pass from one test to the next.
class TestGammaTab : public QObject
{
    Q_OBJECT

private slots:
    void notLive_data();
    void notLive();
    void liveView();
    void modeOffOrNoParameterKeys_data();
    void modeOffOrNoParameterKeys();
    void memoryWithoutKeys();
    void curveValues();
    void firstShowKeepsRefreshedValues();
    void levelRadioReloadsSliders();
    void hitTest_data();
    void hitTest();
    void graphClick();
    void graphClickIgnoredWhenNotLive_data();
    void graphClickIgnoredWhenNotLive();
    void sliderConfirm();
    void confirmAtOwnValue();
    void undoRedoSingleColour();
    void undoReset();
    void resetSendsEvenAtZero();
    void resetCancelled();
    void mode();
    void saveAndLoad();
    void loadClearsHistory();
    void confirmations();
    void tabEntersRadioGroups();
    void memoryButtonsLookLikeLevelButtons_data();
    void memoryButtonsLookLikeLevelButtons();
};

// The string selects the one condition that notLive() breaks. The names must agree with its if
// chain: a name without a branch leaves the page live, and the first check on the mode box then
// fails.
void TestGammaTab::notLive_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("two projectors") << "two";
    QTest::newRow("a group") << "group";
    QTest::newRow("nothing selected") << "none";
    QTest::newRow("nothing laid out") << "notLaidOut";
    QTest::newRow("five points") << "five";
    QTest::newRow("seven points") << "seven";
    QTest::newRow("power-saving standby") << "standby";
    QTest::newRow("not connected") << "state1";
    QTest::newRow("no model profile") << "noProfile";
    QTest::newRow("mode function missing") << "noSetMode";
}

// Starts from a live page showing red at 40, breaks one condition, refreshes, and expects the
// controls to be disabled, unchecked and back at 0. Without the live start, widgets that had
// simply never been filled would pass as well.
void TestGammaTab::notLive()
{
    QFETCH(QString, setup);
    GammaPageFixture f;
    f.SetValue(0, 0, 40);
    CProjectorData* second = f.store->CreateProjector(6);
    // Projector 6 gets a valid profile so that the "two projectors" row is turned down for the
    // number of selected projectors and not for a missing profile.
    second->m_ModelProfile = &f.profile;
    f.page.UpdateView(); // live first, so that everything has to be turned off
    QCOMPARE(Slider(f.page, 0)->Value(), 40);

    if (setup == "two") {
        f.SelectProjectors({GammaPageFixture::Id, 6});
    } else if (setup == "group") {
        f.store->m_ProjectorListSelection.first().kind = 1;
    } else if (setup == "none") {
        f.store->m_ProjectorListSelection.clear();
    } else if (setup == "notLaidOut") {
        f.store->m_LayoutedProjectors.clear();
    } else if (setup == "five") {
        // The page has six level buttons, so a tone curve of six points is the one it can show.
        // Five and seven test both sides of that count.
        f.projector->m_GammaTonePoints.SetUChar(5);
    } else if (setup == "seven") {
        f.projector->m_GammaTonePoints.SetUChar(7);
    } else if (setup == "standby") {
        f.projector->m_PowerSaveStandby.SetBool(true);
    } else if (setup == "state1") {
        f.projector->m_ConnectionState = 1;
    } else if (setup == "noProfile") {
        f.projector->m_ModelProfile = nullptr;
    } else if (setup == "noSetMode") {
        f.profile.SetGammaToneMode = false;
    }
    f.page.UpdateView();

    auto* mode = Child<QCheckBoxEx>(f.page, "checkBoxMode");
    QVERIFY(!mode->isEnabled());
    QVERIFY(!mode->isChecked());
    // Radio buttons that exclude one another normally keep one checked. Six unchecked buttons
    // therefore show that the page clears the selection itself and does not merely disable the
    // group.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!Level(f.page, i)->isEnabled());
        QVERIFY(!Level(f.page, i)->isChecked());
    }
    for (const char* name : {"radioButtonMemory1", "radioButtonMemory2", "radioButtonMemory3"}) {
        QVERIFY(!Child<QRadioButton>(f.page, name)->isEnabled());
        QVERIFY(!Child<QRadioButton>(f.page, name)->isChecked());
    }
    for (const char* name : {"pushButtonMemorySave", "pushButtonMemoryLoad", "pushButtonUndo",
                             "pushButtonRedo", "pushButtonReset"})
        QVERIFY2(!Button(f.page, name)->isEnabled(), name);
    QVERIFY(!f.page.Graph()->isEnabled());
    for (int c = 0; c < 3; ++c) {
        QVERIFY(!Slider(f.page, c)->isEnabled());
        QCOMPARE(Slider(f.page, c)->Value(), 0);
    }

    // Whatever reaches the slots now sends nothing and records nothing.
    f.prompt.AnswerMessage(QMessageBox::Ok);
    Confirm(f.page, 0, 12);
    // The slot is called by name because a disabled button would swallow a real click.
    // invokeMethod looks the name up at run time, so a renamed slot must be renamed in these
    // strings too; the compiler does not notice a mismatch.
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    // x = 105 is the line of level 1 on the 525 px graph, so on a live page this click would move
    // the level from 0 to 1.
    QTest::mouseClick(f.page.Graph()->DrawWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(105, 100));
    // The request list is compared in the four rows where the selection or the layout leaves no
    // single projector to send to. The remaining rows compare just the level.
    if (setup == "two" || setup == "group" || setup == "none" || setup == "notLaidOut")
        QVERIFY(f.sent.isEmpty());
    QCOMPARE(f.page.CurrentLevel(), 0);
}

// Sets one value per colour, including a negative one and the top of the range, and checks that a
// single UpdateView carries mode, memory and values from the projector's record into the widgets.
// Undo and Redo stay disabled because nothing has been recorded yet.
void TestGammaTab::liveView()
{
    GammaPageFixture f;
    f.SetValue(0, 0, -5);
    f.SetValue(1, 0, 7);
    f.SetValue(2, 0, 127);
    // The memory number in the record counts from 0, so 2 checks radioButtonMemory3 and is also
    // what CurrentMemory() returns.
    f.projector->m_GammaToneTable.SetUChar(2);
    f.page.UpdateView();
    auto* mode = Child<QCheckBoxEx>(f.page, "checkBoxMode");
    QVERIFY(mode->isEnabled());
    QVERIFY(mode->isChecked());
    QVERIFY(Child<QRadioButton>(f.page, "radioButtonMemory3")->isChecked());
    QCOMPARE(f.page.CurrentMemory(), 2);
    QVERIFY(Level(f.page, 0)->isChecked());
    QVERIFY(Level(f.page, 5)->isEnabled());
    QCOMPARE(Slider(f.page, 0)->Value(), -5);
    QCOMPARE(Slider(f.page, 1)->Value(), 7);
    QCOMPARE(Slider(f.page, 2)->Value(), 127);
    QVERIFY(Slider(f.page, 2)->isEnabled());
    QVERIFY(Button(f.page, "pushButtonReset")->isEnabled());
    QVERIFY(Button(f.page, "pushButtonMemorySave")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonUndo")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonRedo")->isEnabled());
    QVERIFY(f.page.Graph()->isEnabled());

    // A memory number outside 0 .. 2 leaves the check where it was.
    f.projector->m_GammaToneTable.SetUChar(7);
    f.page.UpdateView();
    QVERIFY(Child<QRadioButton>(f.page, "radioButtonMemory3")->isChecked());

    // Save goes to the memory the projector reported, without any click.
    f.projector->m_GammaToneTable.SetUChar(2);
    f.page.UpdateView();
    // The answer has to be queued before the slot runs, because the slot asks for confirmation
    // while it is executing. With no answer queued the question counts as closed without OK.
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemorySave_clicked");
    // A sent entry holds the kind of request, the list of target projectors and the list of
    // numbers. For "save" the one number is the memory, counted from 0.
    QCOMPARE(f.sent, (QList<GammaSent>{{"save", {GammaPageFixture::Id}, {2}}}));
}

void TestGammaTab::modeOffOrNoParameterKeys_data()
{
    QTest::addColumn<bool>("modeOn");
    QTest::addColumn<bool>("parameterKeys");
    QTest::newRow("mode off") << false << true;
    QTest::newRow("mode on, no parameter keys") << true << false;
}

// Both rows must lead to the same disabled levels, sliders, graph, Undo and Reset, while the mode
// box stays usable so that the user can switch the mode on.
void TestGammaTab::modeOffOrNoParameterKeys()
{
    QFETCH(bool, modeOn);
    QFETCH(bool, parameterKeys);
    GammaPageFixture f;
    f.SetValue(0, 0, 9);
    f.projector->m_GammaToneMode.SetUChar(modeOn ? 1 : 0);
    f.profile.SetGammaToneParameter = parameterKeys;
    // A record is put into the history first. Otherwise Undo would be disabled just because the
    // history is empty, and the check below would prove nothing about the mode or the parameter
    // keys.
    f.projector->m_GammaToneUndo.Push(GAMMA_TONE_UNDO_INFO());
    f.page.UpdateView();
    auto* mode = Child<QCheckBoxEx>(f.page, "checkBoxMode");
    QVERIFY(mode->isEnabled());
    QVERIFY(!mode->isChecked()); // also with the mode on: nothing to adjust
    QVERIFY(!Level(f.page, 0)->isEnabled());
    QVERIFY(!Level(f.page, 0)->isChecked());
    QVERIFY(!Button(f.page, "pushButtonUndo")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonReset")->isEnabled());
    QVERIFY(!Slider(f.page, 0)->isEnabled());
    QCOMPARE(Slider(f.page, 0)->Value(), 0);
    QVERIFY(!f.page.Graph()->isEnabled());
    // Saving depends on the mode and not on the parameter keys: it is possible in the row with the
    // mode on and blocked in the row with it off, so the expected value is modeOn itself.
    QCOMPARE(Button(f.page, "pushButtonMemorySave")->isEnabled(), modeOn);
}

// The counterpart of the missing parameter keys: without the store key the memory radio button,
// Save and Load go dark, while the sliders and Reset stay live.
void TestGammaTab::memoryWithoutKeys()
{
    GammaPageFixture f;
    f.profile.StoreGammaToneParameter = false;
    f.page.UpdateView();
    QVERIFY(!Child<QRadioButton>(f.page, "radioButtonMemory1")->isEnabled());
    QVERIFY(!Child<QRadioButton>(f.page, "radioButtonMemory1")->isChecked());
    QVERIFY(!Button(f.page, "pushButtonMemorySave")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonMemoryLoad")->isEnabled());
    QVERIFY(Slider(f.page, 0)->isEnabled());
    QVERIFY(Button(f.page, "pushButtonReset")->isEnabled());
}

// A curve point is 200000 times the level plus 1563 times the colour's value. Green at level 2
// with -128 gives 400000 - 200064 = 199936, and blue at level 5 with 127 gives 1000000 + 198501 =
// 1198501. A value of 0 leaves the point on the straight line.
void TestGammaTab::curveValues()
{
    GammaPageFixture f;
    f.SetValue(0, 2, 10);
    f.SetValue(1, 2, -128);
    f.SetValue(2, 5, 127);
    f.page.UpdateView();
    GammaGraphDrawWidget* draw = f.page.Graph()->DrawWidget();
    QCOMPARE(draw->PointCount(), 6);
    QCOMPARE(draw->Red(2), 415630); // 200000 x 2 + 1563 x 10
    QCOMPARE(draw->Green(2), 400000 - 1563 * 128);
    QCOMPARE(draw->Blue(2), 400000);
    QCOMPARE(draw->Blue(5), 1000000 + 1563 * 127);
    QCOMPARE(draw->Red(0), 0);
    // A list shorter than the point count reads as 0 beyond its end.
    f.projector->m_GammaTone0.resize(2);
    f.page.UpdateView();
    QCOMPARE(draw->Red(2), 400000);
}

// The order matters here: the refresh comes before the first show. Set-up work done when the page
// is first shown must not put the slider back to a default, nor narrow its range below that of a
// signed byte.
void TestGammaTab::firstShowKeepsRefreshedValues()
{
    GammaPageFixture f;
    f.SetValue(1, 0, 33);
    f.page.UpdateView(); // the main area refreshes every page, shown or not
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QCOMPARE(Slider(f.page, 1)->Value(), 33);
    QCOMPARE(Slider(f.page, 1)->Minimum(), -128);
    QCOMPARE(Slider(f.page, 1)->Maximum(), 127);
}

// The two values sit at level 3, while the page starts at level 0. Clicking the 60 % button has to
// reload the sliders from the record and move the graph's selection along. Choosing a level is
// local to the page, hence the empty request list.
void TestGammaTab::levelRadioReloadsSliders()
{
    GammaPageFixture f;
    f.SetValue(0, 3, 21);
    f.SetValue(2, 3, -22);
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QTest::mouseClick(Level(f.page, 3), Qt::LeftButton);
    QCOMPARE(f.page.CurrentLevel(), 3);
    QCOMPARE(f.page.Graph()->SelectedLevel(), 3);
    QCOMPARE(Slider(f.page, 0)->Value(), 21);
    QCOMPARE(Slider(f.page, 2)->Value(), -22);
    QVERIFY(f.sent.isEmpty());
}

// The rows probe both sides of each limit. The limit itself is outside: at a distance of 19 a line
// is hit, at 20 it is missed. When the lines are 30 apart the reach shrinks to half the spacing,
// so x = 14 belongs to level 0, x = 16 to level 1 and x = 15 to neither.
void TestGammaTab::hitTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("level");
    // Six points on the 525 px graph: lines at 0, 105, 210, 315, 420, 524,
    // spacing 105, tolerance 20.
    QTest::newRow("on 0 %") << 0 << 525 << 6 << 0;
    QTest::newRow("19 right of 0 %") << 19 << 525 << 6 << 0;
    QTest::newRow("20 right of 0 %") << 20 << 525 << 6 << -1;
    QTest::newRow("19 left of 20 %") << 86 << 525 << 6 << 1;
    QTest::newRow("20 left of 20 %") << 85 << 525 << 6 << -1;
    QTest::newRow("19 right of 20 %") << 124 << 525 << 6 << 1;
    QTest::newRow("20 right of 20 %") << 125 << 525 << 6 << -1;
    QTest::newRow("on 40 %") << 210 << 525 << 6 << 2;
    QTest::newRow("19 right of 60 %") << 334 << 525 << 6 << 3;
    QTest::newRow("on 80 %") << 420 << 525 << 6 << 4;
    QTest::newRow("on 100 %") << 524 << 525 << 6 << 5;
    // The last point lies at w x 5 / 5 = 525, one beyond its drawn line.
    QTest::newRow("19 left of 100 %") << 506 << 525 << 6 << 5;
    // 505 is 19 away from the drawn line at 524 but 20 away from 525. The expected miss shows that
    // the distance is measured to the computed point and not to the drawn line.
    QTest::newRow("20 left of 100 %") << 505 << 525 << 6 << -1;
    // Spacing 30: tolerance 15.
    QTest::newRow("spacing 30, 14 right") << 14 << 150 << 6 << 0;
    QTest::newRow("spacing 30, 15 right") << 15 << 150 << 6 << -1;
    QTest::newRow("spacing 30, 14 left of 30") << 16 << 150 << 6 << 1;
    // No spacing to divide by.
    QTest::newRow("one point") << 0 << 525 << 1 << -1;
    // With the spacing taken as width over count minus one, one point means a division by zero,
    // while 0 and -1 points mean a negative divisor. They are separate rows because a check for
    // zero alone would let them through.
    QTest::newRow("no points") << 0 << 525 << 0 << -1;
    QTest::newRow("negative count") << 0 << 525 << -1 << -1;
}

void TestGammaTab::hitTest()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(int, level);
    QCOMPARE(GammaTabWidget::HitLevel(x, width, count), level);
}

// A click on the graph must do everything the radio button does: set the level, mark it in the
// graph, check the button and reload the sliders. It also moves the focus to that button.
void TestGammaTab::graphClick()
{
    GammaPageFixture f;
    f.SetValue(1, 1, 50);
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QWidget* draw = f.page.Graph()->DrawWidget();
    // 124 is 19 to the right of the level 1 line at 105, the last pixel that still hits it.
    // HitLevel() takes no vertical position, so the y value is arbitrary.
    QTest::mouseClick(draw, Qt::LeftButton, Qt::NoModifier, QPoint(124, 200));
    QCOMPARE(f.page.CurrentLevel(), 1);
    QCOMPARE(f.page.Graph()->SelectedLevel(), 1);
    QVERIFY(Level(f.page, 1)->isChecked());
    QCOMPARE(Slider(f.page, 1)->Value(), 50);
    // The page's own focusWidget() names the child last given the focus within its window, so this
    // check does not need the window to be active, unlike QApplication::focusWidget().
    QCOMPARE(f.page.focusWidget(), static_cast<QWidget*>(Level(f.page, 1)));
    // Between two lines, and with the right button: no change.
    QTest::mouseClick(draw, Qt::LeftButton, Qt::NoModifier, QPoint(160, 200));
    // 420 lies exactly on the line of level 4, so the mouse button is the one thing that can keep
    // this click from selecting it. The click before it, at 160, is 55 from one line and 50 from
    // the next.
    QTest::mouseClick(draw, Qt::RightButton, Qt::NoModifier, QPoint(420, 200));
    QCOMPARE(f.page.CurrentLevel(), 1);
    QVERIFY(f.sent.isEmpty());
}

void TestGammaTab::graphClickIgnoredWhenNotLive_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("one point") << 1;
    QTest::newRow("no points") << 0;
    QTest::newRow("seven points") << 7;
}

void TestGammaTab::graphClickIgnoredWhenNotLive()
{
    // The count can change with a refresh that the page has not shown yet.
    QFETCH(int, points);
    GammaPageFixture f;
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    // The record changes without an UpdateView, so the widgets still look live. The click at 315,
    // the level 3 line of a six-point graph, must be judged by the record's current count.
    f.projector->m_GammaTonePoints.SetUChar(static_cast<unsigned char>(points));
    QTest::mouseClick(f.page.Graph()->DrawWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(315, 200));
    QCOMPARE(f.page.CurrentLevel(), 0);
    QCOMPARE(f.page.Graph()->SelectedLevel(), 0);
}

// Confirms green at level 2 and follows the value three ways: into the request, into the undo
// record and into the buttons.
void TestGammaTab::sliderConfirm()
{
    GammaPageFixture f;
    f.SetValue(0, 2, 4);
    f.SetValue(1, 2, 5);
    f.SetValue(2, 2, 6);
    f.page.UpdateView();
    QMetaObject::invokeMethod(&f.page, "on_radioButtonLevel40_clicked", Q_ARG(bool, true));
    Confirm(f.page, 1, -30);
    // The numbers of a "colour" request are value, level and colour, here -30 at level 2 for
    // green.
    QCOMPARE(f.sent, (QList<GammaSent>{{"colour", {GammaPageFixture::Id}, {-30, 2, 1}}}));
    const CUndoHistory<GAMMA_TONE_UNDO_INFO>& history = f.projector->m_GammaToneUndo;
    QCOMPARE(history.Count(), 1);
    const GAMMA_TONE_UNDO_INFO& r = history.At(0);
    // The undo record keeps the three colours before and after, although green alone changed. Red
    // 4 and blue 6 appear on both sides, and the last number is the level.
    QCOMPARE((QList<int>{r.BeforeR, r.BeforeG, r.BeforeB, r.AfterR, r.AfterG, r.AfterB, r.Level}),
             (QList<int>{4, 5, 6, 4, -30, 6, 2}));
    QVERIFY(Button(f.page, "pushButtonUndo")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonRedo")->isEnabled());
    // The page does not change the record: the value comes with a refresh.
    QCOMPARE(static_cast<signed char>(f.projector->m_GammaTone1.at(2).GetChar()), 5);
}

// Confirming the value the projector already has sends nothing but still adds a history record.
// Undoing that record moves the history position back to 0 and again sends nothing, because there
// is no difference to restore.
void TestGammaTab::confirmAtOwnValue()
{
    GammaPageFixture f;
    f.SetValue(2, 0, 17);
    f.page.UpdateView();
    Confirm(f.page, 2, 17);
    QVERIFY(f.sent.isEmpty());
    QCOMPARE(f.projector->m_GammaToneUndo.Count(), 1);
    QVERIFY(Button(f.page, "pushButtonUndo")->isEnabled());
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QVERIFY(f.sent.isEmpty());
    QCOMPARE(f.projector->m_GammaToneUndo.Index(), 0);
}

// Follows one record through undo and redo. No projector answers in this test, so it writes the
// accepted values into the record itself; undo and redo compare against that record before they
// decide what to send.
void TestGammaTab::undoRedoSingleColour()
{
    GammaPageFixture f;
    f.SetValue(0, 4, 3);
    f.page.UpdateView();
    QMetaObject::invokeMethod(&f.page, "on_radioButtonLevel80_clicked", Q_ARG(bool, true));
    Confirm(f.page, 0, 60);
    f.SetValue(0, 4, 60); // the projector took it; the refresh shows it
    // Another level is picked before the undo: the undo goes back to 80 %.
    QMetaObject::invokeMethod(&f.page, "on_radioButtonLevel0_clicked", Q_ARG(bool, true));
    f.page.UpdateView();
    // Drops the request made by the confirm, so that the next comparison sees the undo alone.
    f.sent.clear();

    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"colour", {GammaPageFixture::Id}, {3, 4, 0}}}));
    QCOMPARE(f.page.CurrentLevel(), 4);
    QCOMPARE(f.page.Graph()->SelectedLevel(), 4);
    QVERIFY(Level(f.page, 4)->isChecked());
    QCOMPARE(Slider(f.page, 0)->Value(), 3);
    // The one record has been undone, so the buttons swap at once, without waiting for a refresh.
    QVERIFY(!Button(f.page, "pushButtonUndo")->isEnabled());
    QVERIFY(Button(f.page, "pushButtonRedo")->isEnabled());

    // Plays the projector taking the undo. If the record still said 60, the redo would find its
    // target value already in place and would have nothing to send.
    f.SetValue(0, 4, 3);
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonRedo_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"colour", {GammaPageFixture::Id}, {60, 4, 0}}}));
    QCOMPARE(Slider(f.page, 0)->Value(), 60);
    // Nothing left to redo.
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonRedo_clicked");
    QVERIFY(f.sent.isEmpty());
}

// Shows how the kind of request depends on the number of colours that differ from the record.
// Reset sends one number for the whole level as "one"; undoing it changes three colours and goes
// out as "three", holding red, green, blue and the level.
void TestGammaTab::undoReset()
{
    GammaPageFixture f;
    f.SetValue(0, 1, 11);
    f.SetValue(1, 1, -12);
    f.SetValue(2, 1, 13);
    f.page.UpdateView();
    QMetaObject::invokeMethod(&f.page, "on_radioButtonLevel20_clicked", Q_ARG(bool, true));
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"one", {GammaPageFixture::Id}, {0, 1}}}));
    // The sliders drop to 0 with the confirmed reset itself, before the record changes or the page
    // is refreshed.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(Slider(f.page, c)->Value(), 0);
    for (int c = 0; c < 3; ++c)
        f.SetValue(c, 1, 0);
    f.page.UpdateView();
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"three", {GammaPageFixture::Id}, {11, -12, 13, 1}}}));
    QCOMPARE(Slider(f.page, 1)->Value(), -12);

    // The redo sends the three zeros again.
    f.SetValue(0, 1, 11);
    f.SetValue(1, 1, -12);
    f.SetValue(2, 1, 13);
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonRedo_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"three", {GammaPageFixture::Id}, {0, 0, 0, 1}}}));
    // Red already back at its old value: green and blue differ.
    f.SetValue(0, 1, 11);
    f.SetValue(1, 1, 0);
    f.SetValue(2, 1, 0);
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    // Two differing colours are already enough for the "three" request. It carries red as well,
    // although 11 is in place, since that request has a number for each colour.
    QCOMPARE(f.sent, (QList<GammaSent>{{"three", {GammaPageFixture::Id}, {11, -12, 13, 1}}}));
    QCOMPARE(Slider(f.page, 2)->Value(), 13);
}

// Unlike a slider confirmed at its own value, Reset does not compare with the record first: it
// sends even when the level is already at 0. It also records the step with equal values before and
// after, which is why the undo has nothing to send.
void TestGammaTab::resetSendsEvenAtZero()
{
    GammaPageFixture f;
    f.page.UpdateView();
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"one", {GammaPageFixture::Id}, {0, 0}}}));
    QCOMPARE(f.projector->m_GammaToneUndo.Count(), 1);
    // Its undo finds nothing to restore.
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QVERIFY(f.sent.isEmpty());
}

void TestGammaTab::resetCancelled()
{
    GammaPageFixture f;
    f.SetValue(0, 0, 8);
    f.page.UpdateView();
    // One answer is queued for two calls. The first Reset gets Cancel, the second finds the queue
    // empty; both must leave requests, history and slider untouched. The count of two messages
    // proves that the question really was asked twice.
    f.prompt.AnswerMessage(QMessageBox::Cancel);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked"); // closed by Escape
    QVERIFY(f.sent.isEmpty());
    QCOMPARE(f.projector->m_GammaToneUndo.Count(), 0);
    QCOMPARE(Slider(f.page, 0)->Value(), 8);
    QCOMPARE(f.prompt.messages.size(), 2);
}

// The record keeps the mode on throughout, since no projector answers. The second click must still
// send 1, so the number comes from the state of the check box and not from reversing the record.
void TestGammaTab::mode()
{
    GammaPageFixture f;
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    auto* mode = Child<QCheckBoxEx>(f.page, "checkBoxMode");
    mode->click();
    mode->click();
    QCOMPARE(f.sent, (QList<GammaSent>{{"mode", {GammaPageFixture::Id}, {0}},
                                       {"mode", {GammaPageFixture::Id}, {1}}}));
}

void TestGammaTab::saveAndLoad()
{
    GammaPageFixture f;
    f.page.UpdateView();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QTest::mouseClick(Child<QRadioButton>(f.page, "radioButtonMemory2"), Qt::LeftButton);
    QCOMPARE(f.page.CurrentMemory(), 1);
    // Answers are used up in the order they are queued: Cancel for the first Save, OK for the
    // second, OK for Load. Two requests therefore come from three calls, both with 1, the number
    // of memory 2 counted from 0.
    f.prompt.AnswerMessage(QMessageBox::Cancel);
    f.prompt.AnswerMessage(QMessageBox::Ok);
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemorySave_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemorySave_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemoryLoad_clicked");
    QCOMPARE(f.sent, (QList<GammaSent>{{"save", {GammaPageFixture::Id}, {1}},
                                       {"load", {GammaPageFixture::Id}, {1}}}));
}

void TestGammaTab::loadClearsHistory()
{
    GammaPageFixture f;
    f.page.UpdateView();
    Confirm(f.page, 0, 5);
    Confirm(f.page, 0, 6);
    // One undo after two confirms leaves the position in the middle, with one step to undo and one
    // to redo. Both buttons thus have work that the load must take away. The count stays 2, as an
    // undone record is kept for the redo.
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QCOMPARE(f.projector->m_GammaToneUndo.Count(), 2);
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemoryLoad_clicked");
    QCOMPARE(f.projector->m_GammaToneUndo.Count(), 0);
    // Before the next refresh the buttons still look usable; they do nothing.
    QVERIFY(Button(f.page, "pushButtonUndo")->isEnabled());
    f.sent.clear();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonUndo_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonRedo_clicked");
    QVERIFY(f.sent.isEmpty());
    f.page.UpdateView();
    QVERIFY(!Button(f.page, "pushButtonUndo")->isEnabled());
    QVERIFY(!Button(f.page, "pushButtonRedo")->isEnabled());
}

// No answers are queued for the first three calls, so each question is recorded and then counts as
// closed without OK. That lets the texts and settings be compared with no request going out.
void TestGammaTab::confirmations()
{
    GammaPageFixture f;
    f.page.UpdateView();
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemorySave_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemoryLoad_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    QCOMPARE(f.prompt.messages.size(), 3);
    const QStringList texts{
        "Saves the current adjustment value. Is it OK?",
        "Discards the current adjustment value and reads the adjustment value.\nIs it OK?\n"
        "This operation clears the [Undo] and [Redo] memories.",
        "Resets the selected level's gamma adjustment value to 0.\nIs it OK?"};
    for (int i = 0; i < 3; ++i) {
        const CMessageRequest& m = f.prompt.messages.at(i);
        QCOMPARE(m.message, texts.at(i));
        QCOMPARE(m.title, QStringLiteral("Lumora"));
        QCOMPARE(m.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
        // Cancel is the default button, so pressing Enter does not start an action that overwrites
        // or discards values.
        QCOMPARE(m.defaultButton, int(QMessageBox::Cancel));
        QCOMPARE(m.icon, int(QMessageBox::Warning));
        QCOMPARE(m.parent, static_cast<QWidget*>(&f.page));
        QCOMPARE(m.style, &f.style);
        QCOMPARE(m.language, f.store->m_LanguageInfo.m_nLanguage);
    }
    QVERIFY(f.sent.isEmpty());

    // Without a target Save and Load ask nothing; Reset asks, then does
    // nothing.
    f.SelectProjectors({});
    f.prompt.AnswerMessage(QMessageBox::Ok);
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemorySave_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonMemoryLoad_clicked");
    QMetaObject::invokeMethod(&f.page, "on_pushButtonReset_clicked");
    // Three messages from before plus the one from Reset. Had Save or Load asked, the count would
    // be higher.
    QCOMPARE(f.prompt.messages.size(), 4);
    QVERIFY(f.sent.isEmpty());
}

// A radio group is entered at its checked button and not at the button that comes first in the tab
// chain. This is tested forwards and backwards for the levels, and forwards for the memories.
void TestGammaTab::tabEntersRadioGroups()
{
    GammaPageFixture f;
    f.projector->m_GammaToneTable.SetUChar(2);
    f.page.UpdateView();
    f.page.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // page has to be activated before focus and keys can be followed.
    QApplication::setActiveWindow(&f.page);
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    QMetaObject::invokeMethod(&f.page, "on_radioButtonLevel60_clicked", Q_ARG(bool, true));
    f.page.UpdateView();

    // Tab from Load passes the disabled Undo and Redo and reaches 0 % in
    // the chain; the group is entered at 60 %.
    Button(f.page, "pushButtonMemoryLoad")->setFocus();
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(Button(f.page, "pushButtonMemoryLoad")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Level(f.page, 3)));
    // Shift+Tab from the red slider comes back into the level group at 60 %.
    Slider(f.page, 0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Level(f.page, 3)));
    // Tab from the mode switch enters the memories at memory 3.
    Child<QCheckBoxEx>(f.page, "checkBoxMode")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(Child<QRadioButton>(f.page, "radioButtonMemory3")));
}

void TestGammaTab::memoryButtonsLookLikeLevelButtons_data()
{
    QTest::addColumn<QString>("memory");
    QTest::newRow("memory 1") << "radioButtonMemory1";
    QTest::newRow("memory 2") << "radioButtonMemory2";
    QTest::newRow("memory 3") << "radioButtonMemory3";
}

// With the shipped theme a memory button shows what a level button shows,
// with and without the focus.
void TestGammaTab::memoryButtonsLookLikeLevelButtons()
{
    QFETCH(QString, memory);
    GammaPageFixture f;
    QVERIFY(f.style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    f.page.show();
    QApplication::setActiveWindow(&f.page);
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    // qPrintable returns a pointer into a temporary that lives until the end of this statement,
    // which is long enough for the lookup.
    QWidget* button = Child<QRadioButton>(f.page, qPrintable(memory));
    QWidget* level = Level(f.page, 1);
    // Guards the comparison that follows: two empty sheets would be equal too and would say
    // nothing about the theme.
    QVERIFY(!level->styleSheet().isEmpty());
    QCOMPARE(button->styleSheet(), level->styleSheet());

    level->setFocus();
    // The focus may arrive through the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(level->hasFocus());
    const QString focused = level->styleSheet();
    // The look with focus must differ from the look without it; otherwise the final comparison
    // would pass even if the memory button ignored the focus.
    QVERIFY(focused != button->styleSheet());
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->styleSheet(), focused);
}

// Creates the QApplication and runs the test slots. The moc output is included after it because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestGammaTab)
#include "tst_gammatab.moc"
