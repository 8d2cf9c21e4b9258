/*
 * These tests drive a control made of a slider, a text field and two step buttons with Qt input
 * events, and check its signals, its value and the state of its children. A test builds its own
 * widget, sets values, calls UpdateControls() to push them to the children, and shows the widget
 * as the active window where input or focus matters. Steps first move the running value, reported
 * by CurrentValueChanged; a later event commits it with ControlConfirmed or gives it up with
 * ControlCanceled. Where timing is checked, a test clock set up ahead of the widget is advanced by
 * hand.
 */
#include <QtTest>

#include <QDoubleValidator>
#include <QStyleOption>
#include <QWheelEvent>

#include "WidgetTestSupport.h"

#include "platform/Clock.h"
#include "widgets/AdjustSlider.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/QLineEditEx.h"

namespace {

// Borrowed pointers to the children the tests act on. The widget owns them, so a Parts must not be
// used once its widget is deleted.
struct Parts
{
    // The lookup goes by type and object name together, and findChild gives null when no child
    // matches both. Renaming a child in the widget therefore breaks these tests at run time, not
    // when they are compiled.
    explicit Parts(AdjustmentSliderWidget& w)
        : slider(w.findChild<AdjustSlider*>(QStringLiteral("horizontalSliderAdjustment"))),
          field(w.findChild<QLineEditEx*>(QStringLiteral("lineEditAdjustmentValue"))),
          left(w.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonAdjustmentL"))),
          right(w.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonAdjustmentR")))
    {
    }
    // False as soon as one of the lookups failed. Checking it first turns a missing child into a
    // failed test instead of a null access.
    bool valid() const { return slider && field && left && right; }

    AdjustSlider* slider;
    QLineEditEx* field;
    CustomStylePushButton* left;
    CustomStylePushButton* right;
};

// The distinct values reported while the value moves, with the test
// clock's time since the log began; a step reports its value through the
// slider as well as directly, and the repeat is what these tests look at.
struct MoveLog
{
    // The callback keeps the address of this log, so a log must stay where it was built and must
    // still exist whenever the widget reports a value. The widget is also the connection's
    // context, which ends the connection with it.
    MoveLog(AdjustmentSliderWidget& w, platform::TestClock& clock)
        : start(clock.Msecs())
    {
        QObject::connect(&w, &AdjustmentSliderWidget::CurrentValueChanged, &w,
                         [this, &clock](int v) {
                             // Only a repeat of the latest value is dropped: reports of 9, 9, 8
                             // are logged as 9, 8, while 9, 8, 9 would keep all three.
                             if (values.isEmpty() || values.last() != v) {
                                 values << v;
                                 times << clock.Msecs() - start;
                             }
                         });
    }
    qint64 start;
    // The two lists grow together: times.at(i) is when values.at(i) was first reported.
    QList<int> values;
    QList<qint64> times;
};

// Sends one vertical wheel turn. Qt counts the angle in eighths of a degree, so 120 is the usual
// 15-degree notch of a mouse wheel. The event is delivered before the function returns, so its
// effect can be checked at once.
void SendWheel(QWidget* target, int angle)
{
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    // The pixel delta stays empty and there is no scroll phase, as with a plain mouse wheel, which
    // leaves the angle as the only measure of the turn.
    QWheelEvent event(pos, QPointF(target->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Tests that click or turn the wheel on the slider compute the point from its actual size after
// showing, not from these numbers.
const QSize kWindowSize(320, 26);

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it fills the table for the slot of the same name, which then runs once per
// row.
class TestAdjustmentSlider : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void rangeFromDecimals_data();
    void rangeFromDecimals();
    void refreshFollowsClampedSlider();
    void relativeDisplay_data();
    void relativeDisplay();
    void relativeConfirmReturnsToZero();
    void setValueIgnoredWhileAdjusting();
    void heldStepButtonRepeats_data();
    void heldStepButtonRepeats();
    void stepAtMinimumDoesNothing();
    void wheelCommitsAfterLastTurn_data();
    void wheelCommitsAfterLastTurn();
    void cancelUndoesFollowingSteps();
    void escapeCancels();
    void arrowKeyCommitsOnFinalRelease();
    void typedValueConfirms();
    void typingRefusesAboveMaximumAndPlus();
    void unacceptableTextIsRewrittenOnFocusLoss();
    void sliderStyleFollowsReference();
    void disabledControlLooksDisabled_data();
    void disabledControlLooksDisabled();
    void destroyedWithFocusInside();
};

void TestAdjustmentSlider::construction()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    QVERIFY(p.valid());
    QCOMPARE(w.Minimum(), -128);
    QCOMPARE(w.Maximum(), 127);
    QCOMPARE(w.Value(), 0);
    // The "defaults" row of heldStepButtonRepeats_data() writes 500 and 100 out again, so a
    // changed default has to be changed there too.
    QCOMPARE(w.RepeatDelay(), 500);
    QCOMPARE(w.RepeatInterval(), 100);
    QCOMPARE(w.WheelCommitDelay(), 100);
    // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
    QCOMPARE(w.focusProxy(), static_cast<QWidget*>(p.slider));
    QCOMPARE(p.left->focusPolicy(), Qt::NoFocus);
    // Five characters are just enough for a text such as "-12.8".
    QCOMPARE(p.field->maxLength(), 5);

    w.UpdateControls();
    QCOMPARE(p.field->text(), QStringLiteral("0"));
    QCOMPARE(p.slider->minimum(), -128);
    QCOMPARE(p.slider->maximum(), 127);

    // Never styled by an owner, the field keeps the toolkit's look, disabled
    // too.
    w.SetControlsEnabled(false);
    QVERIFY(p.field->styleSheet().isEmpty());
    QVERIFY(p.slider->styleSheet().isEmpty());
}

void TestAdjustmentSlider::rangeFromDecimals_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // A row gives the range as decimals and then as whole steps. With one decimal, -0.5 becomes
    // step -5, and step -5 must be written back as "-0.5".
    QTest::newRow("halves, lowest") << -0.5 << 0.5 << 1 << -5 << 5 << -5 << "-0.5";
    // Zero keeps its decimal place: "0.0", not "0".
    QTest::newRow("halves, zero") << -0.5 << 0.5 << 1 << -5 << 5 << 0 << "0.0";
    // 0.29 * 100 is 28.999... in binary; the range must still end at 29.
    QTest::newRow("0.29 with two decimals") << 0.0 << 0.29 << 2 << 0 << 29 << 29 << "0.29";
    // The same trap on the negative side: cutting -28.999... off toward zero would give -28.
    QTest::newRow("-0.29 with two decimals") << -0.29 << 0.29 << 2 << -29 << 29 << -29 << "-0.29";
    // 0.57 * 100 also falls just short of 57 in binary, so the lower end needs rounding as much as
    // the upper one.
    QTest::newRow("0.57 to 1.13") << 0.57 << 1.13 << 2 << 57 << 113 << 57 << "0.57";
    QTest::newRow("whole numbers") << -128.0 << 127.0 << 0 << -128 << 127 << 12 << "12";
}

void TestAdjustmentSlider::rangeFromDecimals()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, decimals);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);

    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetRangeF(low, high, decimals);
    // Values are given in steps even after a decimal range was set: 29 here stands for 0.29 with
    // two decimals.
    w.SetValue(value);
    w.UpdateControls();
    QCOMPARE(w.Minimum(), minimum);
    QCOMPARE(w.Maximum(), maximum);
    QCOMPARE(p.slider->minimum(), minimum);
    QCOMPARE(p.slider->maximum(), maximum);
    QCOMPARE(p.slider->value(), value);
    QCOMPARE(p.field->text(), text);

    // The validator checks the text as it is typed, so its limits are the decimal ones (0.29),
    // while the slider's are the steps (29).
    const auto* validator = qobject_cast<const QDoubleValidator*>(p.field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->decimals(), decimals);
    // qFuzzyCompare compares relative to the size of its arguments and is useless around zero,
    // which is the lower limit of one row. Adding 1000 to both sides turns it into a fixed
    // tolerance of about 1e-9.
    QVERIFY(qFuzzyCompare(validator->top() + 1000, high + 1000));
    QVERIFY(qFuzzyCompare(validator->bottom() + 1000, low + 1000));
}

void TestAdjustmentSlider::refreshFollowsClampedSlider()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    // The spy also records what a refresh causes, not just what user input does.
    QSignalSpy moved(&w, &AdjustmentSliderWidget::CurrentValueChanged);

    // A refresh that moves the slider reports the new value.
    w.SetValue(50);
    w.UpdateControls();
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toInt(), 50);
    // Cleared so that the count below covers the second refresh alone.
    moved.clear();

    // The new range pushes the old position to 60 before the value is
    // pushed: the clamped position becomes the value.
    w.SetMinimum(60);
    w.SetMaximum(100);
    w.SetValue(80);
    w.UpdateControls();
    // The slider still stands at 50 when the refresh sets 60 to 100 on it, so it jumps to 60. That
    // jump is reported and replaces the 80 as the running value, which is why there is one signal,
    // with 60, and none with 80.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 60);
    QCOMPARE(w.Value(), 60);
    // The clamp changes only the running value; the committed one is still what SetValue() was
    // given.
    QCOMPARE(w.CommittedValue(), 80);
    QCOMPARE(p.field->text(), QStringLiteral("60"));

    // The next refresh shows the given value.
    w.SetValue(80);
    // This time 80 lies inside the range the slider already has, so nothing is clamped on the way.
    w.UpdateControls();
    QCOMPARE(w.Value(), 80);
    QCOMPARE(p.slider->value(), 80);
    QCOMPARE(p.field->text(), QStringLiteral("80"));
}

void TestAdjustmentSlider::relativeDisplay_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // In relative mode the text is a difference: a positive one carries a plus sign, and no
    // difference shows as an empty field rather than "0.0".
    QTest::newRow("positive tenths") << 3 << 1 << "+0.3";
    QTest::newRow("negative tenths") << -3 << 1 << "-0.3";
    QTest::newRow("zero") << 0 << 1 << "";
    QTest::newRow("whole") << 7 << 0 << "+7";
}

void TestAdjustmentSlider::relativeDisplay()
{
    QFETCH(int, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);

    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetRangeF(-10, 10, decimals);
    w.SetRelativeMode(true);
    w.SetValue(value);
    w.UpdateControls();
    QCOMPARE(p.field->text(), text);
    // The field only displays in this mode. The window is never shown here, so isVisible() would
    // be false in any case; isHidden() tells whether the field itself was hidden.
    QVERIFY(!p.field->isEnabled());
    QVERIFY(!p.field->isHidden());
}

void TestAdjustmentSlider::relativeConfirmReturnsToZero()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetRangeF(-10, 10, 1);
    w.SetRelativeMode(true);
    w.UpdateControls();
    ShowActive(w, kWindowSize);

    // The text is recorded inside the signal handler because the field is emptied again by the
    // time the click returns.
    QList<int> confirmed;
    QStringList shownAtConfirm;
    connect(&w, &AdjustmentSliderWidget::ControlConfirmed, this, [&](int v) {
        confirmed << v;
        shownAtConfirm << p.field->text();
    });

    QTest::mouseClick(p.right, Qt::LeftButton);
    // One click is one step of 1, which a single decimal shows as "+0.1". The handler must still
    // see that text, so the return to zero has to come after the signal.
    QCOMPARE(confirmed, QList<int>{1});
    QCOMPARE(shownAtConfirm, QStringList{QStringLiteral("+0.1")});
    QCOMPARE(w.Value(), 0);
    QCOMPARE(w.CommittedValue(), 0);
    QCOMPARE(p.field->text(), QString());

    // Each difference is reported once, from zero again.
    QTest::mouseClick(p.left, Qt::LeftButton);
    QTest::mouseClick(p.left, Qt::LeftButton);
    // Had the control not returned to zero, the second click to the left would have reported -2.
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(confirmed, (QList<int>{1, -1, -1}));
    QCOMPARE(w.Value(), 0);
}

void TestAdjustmentSlider::setValueIgnoredWhileAdjusting()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetValue(10);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // The press itself takes the first step, from 10 to 9, and opens an adjustment that lasts
    // until the release. The release follows directly, well inside the default repeat delay of 500
    // ms, so it remains a single step.
    QTest::mousePress(p.left, Qt::LeftButton);
    QVERIFY(w.IsAdjusting());
    w.SetValue(40);
    // The 40 is dropped altogether, not kept for later: the release below confirms 9. The
    // committed value stays at 10 until then.
    QCOMPARE(w.Value(), 9);
    QCOMPARE(w.CommittedValue(), 10);

    QTest::mouseRelease(p.left, Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 9);
    QVERIFY(!w.IsAdjusting());
    // With the adjustment over, SetValue() sets the running and the committed value at once,
    // without a refresh.
    w.SetValue(40);
    QCOMPARE(w.Value(), 40);
    QCOMPARE(w.CommittedValue(), 40);
}

void TestAdjustmentSlider::heldStepButtonRepeats_data()
{
    QTest::addColumn<bool>("setTimings");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("interval");
    QTest::newRow("defaults") << false << 500 << 100;
    QTest::newRow("set") << true << 200 << 40;
}

// One step at once, the second after the delay, then one per interval, each
// on its own millisecond; the release confirms once, with the final value,
// and the repeat stops.
void TestAdjustmentSlider::heldStepButtonRepeats()
{
    QFETCH(bool, setTimings);
    QFETCH(int, delay);
    QFETCH(int, interval);
    // Declared before the widget, so the test clock is there when the widget is built and is
    // destroyed after it.
    platform::ScopedTestClock clock;
    AdjustmentSliderWidget w;
    Parts p(w);
    // The "defaults" row leaves the timings alone, so its numbers must match the widget's own.
    if (setTimings)
        w.SetTimings(delay, interval, 100);
    w.SetValue(10);
    w.UpdateControls();
    ShowActive(w, kWindowSize);

    // The log is started after the refresh, which moves the slider to 10 and would otherwise be
    // the first entry.
    MoveLog log(w, clock.clock());
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    QTest::mousePress(p.left, Qt::LeftButton);
    // One millisecond short of the delay there must still be a single step.
    clock.Run(delay - 1);
    QCOMPARE(log.values, QList<int>{9});
    // The missing millisecond brings the second step, the five intervals five more. With the
    // defaults that is 499 + 501 = 1000 ms, with steps at 0, 500, 600, 700, 800, 900 and 1000.
    clock.Run(1 + 5 * interval);
    QCOMPARE(confirmed.count(), 0);
    QTest::mouseRelease(p.left, Qt::LeftButton);

    QCOMPARE(log.values, (QList<int>{9, 8, 7, 6, 5, 4, 3}));
    // The first entry is the step taken by the press itself; the loop adds the one at the end of
    // the delay and the five repeats after it.
    QList<qint64> expected{0};
    for (int i = 0; i <= 5; ++i)
        expected << delay + i * interval;
    QCOMPARE(log.times, expected);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 3);
    QCOMPARE(w.Value(), 3);
    // Far longer than another delay, so a repeat still running after the release would show up as
    // an eighth value.
    clock.Run(10 * delay);
    QCOMPARE(log.values.size(), 7);
    QCOMPARE(confirmed.count(), 1);
}

void TestAdjustmentSlider::stepAtMinimumDoesNothing()
{
    platform::ScopedTestClock clock;
    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetMinimum(-5);
    w.SetValue(-5);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    // The spies come after the refresh, because moving the slider to -5 reports a value too.
    QSignalSpy moved(&w, &AdjustmentSliderWidget::CurrentValueChanged);
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // Held well past the repeat delay and several intervals.
    QTest::mousePress(p.left, Qt::LeftButton);
    clock.Run(2000);
    QTest::mouseRelease(p.left, Qt::LeftButton);
    clock.Run(1000);
    // A step that cannot move the value reports nothing, and a release after no change does not
    // confirm either.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(w.Value(), -5);
}

void TestAdjustmentSlider::wheelCommitsAfterLastTurn_data()
{
    QTest::addColumn<int>("commitDelay");
    // Zero stands for leaving the widget's delay as it is; the test then reads the real one from
    // the widget.
    QTest::newRow("default") << 0;
    QTest::newRow("set") << 300;
}

// Each turn restarts the commit delay; one commit, with the final value,
// that long after the last turn.
void TestAdjustmentSlider::wheelCommitsAfterLastTurn()
{
    QFETCH(int, commitDelay);
    platform::ScopedTestClock clock;
    AdjustmentSliderWidget w;
    Parts p(w);
    if (commitDelay > 0)
        w.SetTimings(500, 100, commitDelay);
    else
        commitDelay = w.WheelCommitDelay();
    w.UpdateControls();
    ShowActive(w, kWindowSize);

    MoveLog log(w, clock.clock());
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // With a delay of 300 ms the turns come at 0 and 299 and the check at 598. Had the second turn
    // not restarted the delay, the commit would have come at 300.
    SendWheel(p.slider, 120);
    clock.Run(commitDelay - 1);
    SendWheel(p.slider, 120);
    clock.Run(commitDelay - 1);
    QVERIFY(confirmed.isEmpty());
    QCOMPARE(log.values.size(), 2);
    QVERIFY(log.values.at(1) != log.values.at(0));

    // The last millisecond completes the full delay since the second turn, at 599 in the same
    // example.
    clock.Run(1);
    QCOMPARE(confirmed.count(), 1);
    // How far a turn moves the value is left open; the commit only has to carry the last value
    // that was reported.
    QCOMPARE(confirmed.at(0).at(0).toInt(), log.values.last());
    QCOMPARE(w.CommittedValue(), w.Value());
    clock.Run(10 * commitDelay);
    QCOMPARE(confirmed.count(), 1);
}

void TestAdjustmentSlider::cancelUndoesFollowingSteps()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    p.slider->setFocus();
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);
    QSignalSpy canceled(&w, &AdjustmentSliderWidget::ControlCanceled);

    // A full press and release commits 1, which gives the cancel below a value to return to other
    // than the initial 0.
    QTest::keyPress(p.slider, Qt::Key_Right);
    QTest::keyRelease(p.slider, Qt::Key_Right);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(w.CommittedValue(), 1);

    QTest::keyPress(p.slider, Qt::Key_Right);
    QCOMPARE(w.Value(), 2);
    // The right mouse button abandons the change.
    const QPoint middle(p.slider->width() / 2, p.slider->height() / 2);
    QTest::mousePress(p.slider, Qt::RightButton, Qt::NoModifier, middle);
    QCOMPARE(canceled.count(), 1);
    // The signal carries the value returned to, not the abandoned 2.
    QCOMPARE(canceled.at(0).at(0).toInt(), 1);
    QCOMPARE(w.Value(), 1);
    QCOMPARE(p.slider->value(), 1);
    QTest::mouseRelease(p.slider, Qt::RightButton, Qt::NoModifier, middle);

    // Until a left release or an arrow-key release, steps are undone.
    QTest::keyPress(p.slider, Qt::Key_Right);
    QCOMPARE(p.slider->value(), 1);
    // Close to the right end and so well clear of the handle, which stands near the middle at 1: a
    // press here pages the value up.
    const QPoint grooveEnd(p.slider->width() - 2, p.slider->height() / 2);
    QTest::mousePress(p.slider, Qt::LeftButton, Qt::NoModifier, grooveEnd);
    QCOMPARE(p.slider->value(), 1);
    QTest::mouseRelease(p.slider, Qt::LeftButton, Qt::NoModifier, grooveEnd);
    // The release that ends the cancelled state has no change to commit, so the count stays at
    // one.
    QCOMPARE(confirmed.count(), 1);

    // The left release cleared the cancel: the groove pages again, and the
    // release confirms.
    QTest::mousePress(p.slider, Qt::LeftButton, Qt::NoModifier, grooveEnd);
    QCOMPARE(p.slider->value(), 1 + p.slider->pageStep());
    QTest::mouseRelease(p.slider, Qt::LeftButton, Qt::NoModifier, grooveEnd);
    QCOMPARE(confirmed.count(), 2);
    QCOMPARE(confirmed.at(1).at(0).toInt(), 1 + p.slider->pageStep());
}

void TestAdjustmentSlider::escapeCancels()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetValue(5);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    QSignalSpy canceled(&w, &AdjustmentSliderWidget::ControlCanceled);

    // Two presses without a release move the value to 3 but commit nothing, so 5 is still the
    // value to return to.
    QTest::keyPress(p.slider, Qt::Key_Left);
    QTest::keyPress(p.slider, Qt::Key_Left);
    QCOMPARE(w.Value(), 3);
    SendKey(p.slider, QEvent::KeyPress, Qt::Key_Escape, true); // auto-repeat: ignored
    QCOMPARE(canceled.count(), 0);
    QTest::keyPress(p.slider, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(canceled.at(0).at(0).toInt(), 5);
    QCOMPARE(w.Value(), 5);
    QCOMPARE(p.field->text(), QStringLiteral("5"));
    QVERIFY(!w.IsAdjusting());
}

void TestAdjustmentSlider::arrowKeyCommitsOnFinalRelease()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    // The sheets are given in the order normal, pressed, focused, hover, disabled, highlight. Six
    // different colours let the test tell from the sheet alone which state the button shows: white
    // is normal, yellow the highlight.
    w.SetRightButtonStyleSheets(QStringLiteral("color:white;"), QStringLiteral("color:gray;"),
                                QStringLiteral("color:blue;"), QStringLiteral("color:cyan;"),
                                QStringLiteral("color:black;"), QStringLiteral("color:yellow;"));
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    p.slider->setFocus();
    QTRY_VERIFY(p.slider->hasFocus());
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // A held key: the first press, then auto-repeated releases and presses.
    SendKey(p.slider, QEvent::KeyPress, Qt::Key_Right, false);
    QCOMPARE(p.right->styleSheet(), QStringLiteral("color:yellow;"));
    // Each round is what a held key sends: a release and a press, both marked as auto-repeat. The
    // presses move the value from 1 to 3, and the releases must neither confirm nor end the
    // highlight.
    for (int i = 0; i < 2; ++i) {
        SendKey(p.slider, QEvent::KeyRelease, Qt::Key_Right, true);
        SendKey(p.slider, QEvent::KeyPress, Qt::Key_Right, true);
    }
    QCOMPARE(w.Value(), 3);
    QCOMPARE(confirmed.count(), 0);
    SendKey(p.slider, QEvent::KeyRelease, Qt::Key_Right, false);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 3);
    QCOMPARE(p.right->styleSheet(), QStringLiteral("color:white;"));

    // Page Up moves the value but its release confirms nothing.
    QSignalSpy moved(&w, &AdjustmentSliderWidget::CurrentValueChanged);
    QTest::keyPress(p.slider, Qt::Key_PageUp);
    QTest::keyRelease(p.slider, Qt::Key_PageUp);
    QCOMPARE(w.Value(), 3 + p.slider->pageStep());
    QVERIFY(!moved.isEmpty());
    // The count is still the one from the arrow key, although the value has moved away from the
    // committed 3.
    QCOMPARE(confirmed.count(), 1);

    // Losing the focus with an arrow still down removes its highlight.
    SendKey(p.slider, QEvent::KeyPress, Qt::Key_Up, false);
    QCOMPARE(p.right->styleSheet(), QStringLiteral("color:yellow;"));
    p.field->setFocus();
    QTRY_VERIFY(p.field->hasFocus());
    QCOMPARE(p.right->styleSheet(), QStringLiteral("color:white;"));
}

void TestAdjustmentSlider::typedValueConfirms()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    // With one decimal this is -128 to 127 in steps, so the typed "12.5" must arrive as 125.
    w.SetRangeF(-12.8, 12.7, 1);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // With the old text selected, the first typed character replaces it instead of being added to
    // it.
    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("12.5"));
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 125);
    QCOMPARE(w.Value(), 125);
    QCOMPARE(w.CommittedValue(), 125);
    QCOMPARE(p.slider->value(), 125);
    QCOMPARE(p.field->text(), QStringLiteral("12.5"));

    // The committed value typed again is no change.
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 1);

    // Negative and small values survive the decimal conversion.
    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("-0.3"));
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 2);
    QCOMPARE(confirmed.at(1).at(0).toInt(), -3);
}

void TestAdjustmentSlider::typingRefusesAboveMaximumAndPlus()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.UpdateControls();
    ShowActive(w, kWindowSize);

    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("130"));
    // "13" is allowed, but the next key would make 130, above the maximum of 127, so that key is
    // dropped and the rest stays.
    QCOMPARE(p.field->text(), QStringLiteral("13"));
    // A refused key must not move the cursor either.
    QCOMPARE(p.field->cursorPosition(), 2);

    // A number may carry its sign only at the front, so the plus is tried there.
    p.field->setCursorPosition(0);
    QTest::keyClick(p.field, '+');
    QCOMPARE(p.field->text(), QStringLiteral("13"));

    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 13);
}

void TestAdjustmentSlider::unacceptableTextIsRewrittenOnFocusLoss()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    w.SetValue(7);
    w.UpdateControls();
    ShowActive(w, kWindowSize);
    QSignalSpy confirmed(&w, &AdjustmentSliderWidget::ControlConfirmed);

    // Below the minimum: the validator refuses it, nothing is committed.
    p.field->setFocus();
    // The focus has to have arrived before it can be lost; otherwise the step to the slider would
    // test nothing.
    QTRY_VERIFY(p.field->hasFocus());
    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("-200"));
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 0);
    p.slider->setFocus();
    QTRY_VERIFY(p.slider->hasFocus());
    QCOMPARE(confirmed.count(), 0);
    // The refused text is replaced by the current value, so the field never goes on showing a
    // number the control does not hold.
    QCOMPARE(p.field->text(), QStringLiteral("7"));

    // An acceptable text is committed by the focus loss itself.
    p.field->setFocus();
    QTRY_VERIFY(p.field->hasFocus());
    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("20"));
    p.slider->setFocus();
    QTRY_VERIFY(p.slider->hasFocus());
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toInt(), 20);
    QCOMPARE(p.field->text(), QStringLiteral("20"));
}

void TestAdjustmentSlider::sliderStyleFollowsReference()
{
    AdjustmentSliderWidget w;
    Parts p(w);
    const QString normal = QStringLiteral("color:#000001;");
    const QString focused = QStringLiteral("color:#000002;");
    const QString normalAtReference = QStringLiteral("color:#000003;");
    const QString focusedAtReference = QStringLiteral("color:#000004;");
    // Two questions choose among the four sheets: whether the slider has the focus and whether the
    // value equals the reference. The order is normal, focused, then the same two at the
    // reference.
    w.SetSliderStyleSheets(normal, focused, normalAtReference, focusedAtReference);
    w.SetReferenceValue(5, true);
    w.SetValue(5);
    w.UpdateControls();
    QCOMPARE(p.slider->styleSheet(), normalAtReference);
    w.SetValue(6);
    w.UpdateControls();
    QCOMPARE(p.slider->styleSheet(), normal);

    ShowActive(w, kWindowSize);
    p.slider->setFocus();
    QTRY_VERIFY(p.slider->hasFocus());
    QCOMPARE(p.slider->styleSheet(), focused);
    QTest::keyPress(p.slider, Qt::Key_Left); // back onto the reference
    // The step from 6 to 5 changes the sheet by itself, with no call to UpdateControls().
    QCOMPARE(p.slider->styleSheet(), focusedAtReference);
    QTest::keyRelease(p.slider, Qt::Key_Left);

    // The value is still 5; with the flag off, the match with the reference no longer counts.
    w.SetReferenceValue(5, false);
    w.UpdateControls();
    QCOMPARE(p.slider->styleSheet(), focused);
}

namespace {

// The step button sheets of the design's picture sliders.
const QString kButtonNormal = QStringLiteral("background-color:#303030; color:white;");
const QString kButtonPressed = QStringLiteral("background-color:#0060c0; color:white;");
const QString kButtonFocused = QStringLiteral("background-color:#303030; border-color:#0080ff;");
const QString kButtonHover = QStringLiteral("background-color:#3a3a3a; border-color:#0080ff;");
const QString kButtonDisabled = QStringLiteral("background-color:#262626; color:#606060;");
const QString kButtonHighlight = QStringLiteral("background-color:#0080ff; color:white;");
// The dimming is appended to the normal sheet, and in a style sheet the later of two equal
// properties wins. These constants are initialised from top to bottom, so kButtonNormal has to be
// defined first.
const QString kDimmedButton =
    kButtonNormal +
    QStringLiteral("background-color:#262626; color:#606060; border-color:#303030;");
const QString kSlider = QStringLiteral("QSlider::sub-page:horizontal{background:#0060c0;}");
const QString kSliderRule = QStringLiteral(" QSlider::sub-page:disabled{background:#686868;}");
const QString kField = QStringLiteral("QLineEdit{background-color:#404040; color:white;}");
// The field's sheet is written as rules with a selector, so the dimming is appended as another
// rule; the button sheets are bare declarations, and the two forms do not mix in one sheet.
const QString kDimmedField =
    kField +
    QStringLiteral(" QLineEdit{color:#808080; background-color:#2a2a2a; border-color:#505050;}");

// Tells what a style would draw from: initFrom() copies the widget's state and palette into the
// option. Both are checked because a style may go by the state flag or by the palette's colour
// group.
bool PaintsDisabled(QWidget* part)
{
    QStyleOption option;
    option.initFrom(part);
    return !(option.state & QStyle::State_Enabled) &&
           option.palette.currentColorGroup() == QPalette::Disabled;
}

} // namespace

void TestAdjustmentSlider::disabledControlLooksDisabled_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("disabledSheet");
    QTest::addColumn<QString>("shown");
    // 0 SetControlsEnabled, 1 the control's QWidget::setEnabled, 2 its parent.
    // The hover sheet as the disabled one is what the multi-screen page and
    // others give: shown as is, a disabled button looked as if under the mouse.
    QTest::newRow("controls, hover sheet") << 0 << kButtonHover << kDimmedButton;
    QTest::newRow("controls, own sheet") << 0 << kButtonDisabled << kButtonDisabled;
    QTest::newRow("controls, no sheet") << 0 << QString() << kDimmedButton;
    QTest::newRow("controls, normal sheet") << 0 << kButtonNormal << kDimmedButton;
    QTest::newRow("widget, hover sheet") << 1 << kButtonHover << kDimmedButton;
    QTest::newRow("widget, own sheet") << 1 << kButtonDisabled << kButtonDisabled;
    QTest::newRow("parent, hover sheet") << 2 << kButtonHover << kDimmedButton;
    QTest::newRow("parent, own sheet") << 2 << kButtonDisabled << kButtonDisabled;
}

// A disabled control is disabled and looks it in every part: both step
// buttons, the slider and the field paint in the disabled group, the buttons
// show a disabled sheet that no enabled state shows, the field its sheet
// dimmed, the slider its rule for the filled groove; enabled again, every
// part is back to its normal look. However the control is disabled.
void TestAdjustmentSlider::disabledControlLooksDisabled()
{
    QFETCH(int, how);
    QFETCH(QString, disabledSheet);
    QFETCH(QString, shown);

    QWidget parent;
    // Owned by the parent, which deletes it at the end of the test.
    auto* w = new AdjustmentSliderWidget(&parent);
    Parts p(*w);
    QVERIFY(p.valid());
    w->SetLeftButtonStyleSheets(kButtonNormal, kButtonPressed, kButtonFocused, kButtonHover,
                                disabledSheet, kButtonHighlight);
    w->SetRightButtonStyleSheets(kButtonNormal, kButtonPressed, kButtonFocused, kButtonHover,
                                 disabledSheet, kButtonHighlight);
    w->SetSliderStyleSheets(kSlider, kSlider, kSlider, kSlider);
    w->SetLineEditStyleSheets(kField, kField);
    w->SetValue(3);
    w->UpdateControls();
    ShowActive(parent, kWindowSize);
    // The rule for the disabled groove is already there while the control is enabled; its
    // :disabled selector makes it apply only later.
    QCOMPARE(p.slider->styleSheet(), kSlider + kSliderRule);

    auto setEnabled = [&](bool enabled) {
        switch (how) {
        case 0: w->SetControlsEnabled(enabled); break;
        // The qualified name calls the base class function directly, without going through the
        // control's own interface.
        case 1: w->QWidget::setEnabled(enabled); break;
        default: parent.setEnabled(enabled); break;
        }
    };
    // The mouse over a button and an arrow key's highlight: the disabled
    // look still wins.
    QTest::mouseMove(p.right);
    setEnabled(false);
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced from the braces.
    for (QWidget* part : std::initializer_list<QWidget*>{p.left, p.right, p.slider, p.field}) {
        // The object name tells which of the four parts failed.
        QVERIFY2(!part->isEnabled(), part->objectName().toLatin1());
        QVERIFY2(PaintsDisabled(part), part->objectName().toLatin1());
    }
    QCOMPARE(p.left->styleSheet(), shown);
    QCOMPARE(p.right->styleSheet(), shown);
    // Checks the table as well: an expected sheet that equals an enabled look would prove nothing.
    for (const QString& enabledLook :
         {kButtonNormal, kButtonPressed, kButtonFocused, kButtonHover, kButtonHighlight})
        QVERIFY(shown != enabledLook);
    QCOMPARE(p.field->styleSheet(), kDimmedField);
    QCOMPARE(p.field->text(), QStringLiteral("3"));

    // A press on a disabled button does nothing.
    QSignalSpy moved(w, &AdjustmentSliderWidget::CurrentValueChanged);
    QTest::mouseClick(p.left, Qt::LeftButton);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(w->Value(), 3);

    setEnabled(true);
    for (QWidget* part : std::initializer_list<QWidget*>{p.left, p.right, p.slider, p.field})
        QVERIFY2(!PaintsDisabled(part), part->objectName().toLatin1());
    // The mouse was moved over the right button, so that one may show its hover look; the left one
    // has to be back to normal.
    QCOMPARE(p.left->styleSheet(), kButtonNormal);
    QCOMPARE(p.field->styleSheet(), kField);
}

void TestAdjustmentSlider::destroyedWithFocusInside()
{
    // Tearing the widget down moves the focus out of its children; that
    // must not run its handlers on a half-destroyed widget.
    for (const char* name : {"horizontalSliderAdjustment", "lineEditAdjustmentValue"}) {
        // A new widget for each child, since the focus can be inside only one of them when the
        // widget goes.
        auto* w = new AdjustmentSliderWidget;
        QSignalSpy confirmed(w, &AdjustmentSliderWidget::ControlConfirmed);
        w->UpdateControls();
        ShowActive(*w, kWindowSize);
        QWidget* child = w->findChild<QWidget*>(QLatin1String(name));
        QVERIFY(child);
        child->setFocus();
        QTRY_VERIFY(child->hasFocus());
        // The spy outlives the widget and keeps its record, so the count can still be read. Losing
        // the focus normally commits the field's text, which is what must not happen here.
        delete w;
        QCOMPARE(confirmed.count(), 0);
    }
}

// Widgets need a QApplication, which this main function creates. The moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAdjustmentSlider)
#include "tst_adjustmentslider.moc"
