/*
 * Drives AdjustmentPlusMinusWidget and LongPressAdjustmentButton with synthetic mouse and key
 * events and checks the signals and values that result. In the first, a step changes Value() and
 * emits CurrentValueChanged at once, but stays pending until ControlConfirmed: a mouse release
 * starts a delay, while a key release confirms immediately. Escape drops the pending change. Tests
 * that measure delays create a ScopedTestClock before the widget and advance it with Run, so they
 * can check the exact millisecond. The long-press button has no value; it signals once when a hold
 * starts and once when it ends.
 */
#include <QtTest>

#include "WidgetTestSupport.h"

#include "platform/Clock.h"
#include "widgets/AdjustmentPlusMinusWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/LongPressAdjustmentButton.h"
#include "widgets/QLineEditEx.h"

namespace {

// Pointers to the widget's three children, which the widget owns; they must not be used after it
// is deleted.
struct Parts
{
    // The lookup goes by object name and gives null for a child that is not found, which valid()
    // reports.
    explicit Parts(AdjustmentPlusMinusWidget& w)
        : minus(w.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonAdjustmentMinus"))),
          plus(w.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonAdjustmentPlus"))),
          field(w.findChild<QLineEditEx*>(QStringLiteral("lineEditAdjustmentValue")))
    {
    }
    bool valid() const { return minus && plus && field; }

    CustomStylePushButton* minus;
    CustomStylePushButton* plus;
    QLineEditEx* field;
};

// Takes the first argument of each recorded emission, in order, so that a whole signal history can
// be compared with one list.
QList<int> Values(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}

} // namespace

class TestPlusMinus : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void buttonsFollowLimits();
    void clickBurstConfirmsOnce();
    void plusAtMaximumDoesNothing();
    void heldButtonRepeats_data();
    void heldButtonRepeats();
    void arrowKeysWalkAndConfirm();
    void rightAtMaximumConfirmsPending();
    void escapeReturnsToCommitted();
    void setValueIgnoredUntilConfirm();
    void typedValue();
    void buttonOnlyModeReportsDifferences();
    void destroyedWithFocusInside();

    void longPressByMouse();
    void longPressBySpaceIgnoresRepeats();
    void longPressEndsAtFocusLoss();
};

void TestPlusMinus::construction()
{
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    QVERIFY(p.valid());
    QCOMPARE(w.RepeatDelay(), 500);
    QCOMPARE(w.RepeatInterval(), 100);
    QCOMPARE(w.ConfirmDelay(), 500);
    // Giving the focus to the widget passes it on to the minus button. The cast is needed because
    // QCOMPARE wants the same type on both sides.
    QCOMPARE(w.focusProxy(), static_cast<QWidget*>(p.minus));
    QVERIFY(p.minus->isDefault());
    QCOMPARE(p.field->maxLength(), 5);

    w.UpdateControls();
    QCOMPARE(w.Value(), 0);
    QCOMPARE(p.field->text(), QStringLiteral("0"));
    QVERIFY(p.minus->isEnabled());
    QVERIFY(p.plus->isEnabled());
}

// A button is disabled when the value sits at its limit: at -3 minus is off, at 3 plus is off.
void TestPlusMinus::buttonsFollowLimits()
{
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetMinimum(-3);
    w.SetMaximum(3);
    w.SetValue(-3);
    w.UpdateControls();
    QVERIFY(!p.minus->isEnabled());
    QVERIFY(p.plus->isEnabled());
    w.SetValue(3);
    w.UpdateControls();
    QVERIFY(p.minus->isEnabled());
    QVERIFY(!p.plus->isEnabled());

    // Switching the controls off also clears the field. Switching them on again must restore the
    // text and the limit state, not simply enable both buttons.
    w.SetControlsEnabled(false);
    QVERIFY(!p.minus->isEnabled());
    QVERIFY(p.field->text().isEmpty());
    w.SetControlsEnabled(true);
    QVERIFY(p.minus->isEnabled());
    QVERIFY(!p.plus->isEnabled());
    QCOMPARE(p.field->text(), QStringLiteral("3"));

    // In button-only mode both stay usable: the value is a difference.
    AdjustmentPlusMinusWidget only;
    Parts q(only);
    only.SetButtonOnlyMode(true);
    // Minimum and value are both 0, a state that would disable the minus button in the normal
    // mode.
    only.SetMinimum(0);
    only.SetValue(0);
    only.UpdateControls();
    QVERIFY(q.field->isHidden());
    only.SetControlsEnabled(false);
    only.SetControlsEnabled(true);
    QVERIFY(q.minus->isEnabled());
    QVERIFY(q.plus->isEnabled());
}

// Clicks 125 ms apart: each release restarts the confirm delay (500 ms by
// default), so the burst confirms once, 500 ms after the last release.
void TestPlusMinus::clickBurstConfirmsOnce()
{
    // Declared first, so it is in place while the widget is built and is destroyed after it.
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetValue(10);
    w.UpdateControls();
    ShowActive(w);

    QSignalSpy moved(&w, &AdjustmentPlusMinusWidget::CurrentValueChanged);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);
    // The releases fall at 0, 125 and 250 ms. With the default delay of 500 ms the confirmation is
    // due at 750 ms, not at 500.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            clock.Run(125);
        QTest::mouseClick(p.plus, Qt::LeftButton);
    }
    QCOMPARE(Values(moved), (QList<int>{11, 12, 13}));
    QVERIFY(confirmed.isEmpty());

    // Stopping at 499 ms and then adding 1 pins the delay to the millisecond and shows that the
    // value is still pending until then.
    clock.Run(499);
    QVERIFY(confirmed.isEmpty());
    QVERIFY(w.IsAdjusting());
    clock.Run(1);
    QCOMPARE(Values(confirmed), QList<int>{13});
    QCOMPARE(w.CommittedValue(), 13);
    QVERIFY(!w.IsAdjusting());
    // A long further run shows that no timer is left over from the earlier clicks.
    clock.Run(5000);
    QCOMPARE(confirmed.count(), 1);
}

void TestPlusMinus::plusAtMaximumDoesNothing()
{
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetButtonOnlyMode(true); // the plus button stays enabled at the maximum
    // The value starts at 0, so it is at the maximum from the beginning.
    w.SetMaximum(0);
    w.UpdateControls();
    ShowActive(w);
    QSignalSpy moved(&w, &AdjustmentPlusMinusWidget::CurrentValueChanged);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    // A click, then a hold past the repeat delay.
    QTest::mouseClick(p.plus, Qt::LeftButton);
    clock.Run(1000);
    // Held for 1000 ms, twice the default repeat delay, so that a repeat step would have had time
    // to occur.
    QTest::mousePress(p.plus, Qt::LeftButton);
    clock.Run(1000);
    QTest::mouseRelease(p.plus, Qt::LeftButton);
    clock.Run(1000);
    // A step that changes nothing must not announce a value, and it must not start an adjustment
    // that would be confirmed later.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(w.Value(), 0);
    QVERIFY(!w.IsAdjusting());
}

// The first row does not call SetTimings and lists the built-in values, so the same checks cover
// the defaults and a custom set.
void TestPlusMinus::heldButtonRepeats_data()
{
    QTest::addColumn<bool>("setTimings");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("confirmDelay");
    QTest::newRow("defaults") << false << 500 << 100 << 500;
    QTest::newRow("set") << true << 200 << 40 << 150;
}

// One step at the press, the second after the repeat delay, then one per
// interval, each on its own millisecond; the release confirms the final
// value after the confirm delay and the repeat stops.
void TestPlusMinus::heldButtonRepeats()
{
    QFETCH(bool, setTimings);
    QFETCH(int, delay);
    QFETCH(int, interval);
    QFETCH(int, confirmDelay);
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    if (setTimings)
        w.SetTimings(delay, interval, confirmDelay);
    w.UpdateControls();
    ShowActive(w);

    const qint64 start = clock.clock().Msecs();
    QList<int> values;
    QList<qint64> times;
    // A spy would record the values but not when they came, so each step is stored with its clock
    // time since the press.
    connect(&w, &AdjustmentPlusMinusWidget::CurrentValueChanged, this, [&](int v) {
        values << v;
        times << clock.clock().Msecs() - start;
    });
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    QTest::mousePress(p.plus, Qt::LeftButton);
    // One millisecond before the repeat delay ends, only the step made by the press itself has
    // happened.
    clock.Run(delay - 1);
    QCOMPARE(values, QList<int>{1});
    // The missing millisecond plus three intervals. For 200, 40 and 150 the steps come at 0, 200,
    // 240, 280 and 320 ms, and the confirmation at 320 + 150 = 470 ms.
    clock.Run(1 + 3 * interval);
    QTest::mouseRelease(p.plus, Qt::LeftButton);
    const QList<qint64> expected{0, delay, delay + interval, delay + 2 * interval,
                                 delay + 3 * interval};
    QCOMPARE(times, expected);
    QCOMPARE(values, (QList<int>{1, 2, 3, 4, 5}));
    QVERIFY(confirmed.isEmpty());

    clock.Run(confirmDelay - 1);
    QVERIFY(confirmed.isEmpty());
    clock.Run(1);
    QCOMPARE(Values(confirmed), QList<int>{5});
    // Long enough for many more steps if the release had left the repeat running.
    clock.Run(10 * delay);
    QCOMPARE(values.size(), 5);
    QCOMPARE(confirmed.count(), 1);
}

void TestPlusMinus::arrowKeysWalkAndConfirm()
{
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetValue(5);
    w.UpdateControls();
    ShowActive(w);
    p.minus->setFocus();
    // The focus may arrive only after events have been processed, so the check retries instead of
    // testing once.
    QTRY_VERIFY(p.minus->hasFocus());
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    // Left on the minus button steps down; the focus stays.
    QTest::keyPress(p.minus, Qt::Key_Left);
    QCOMPARE(w.Value(), 4);
    QVERIFY(p.minus->hasFocus());
    // A held key can send releases marked as auto-repeat; taking one for the real release would
    // confirm in the middle of the hold.
    SendKey(p.minus, QEvent::KeyRelease, Qt::Key_Left, true); // auto-repeat: no confirm
    QCOMPARE(confirmed.count(), 0);
    QTest::keyRelease(p.minus, Qt::Key_Left);
    QCOMPARE(Values(confirmed), QList<int>{4});

    // Right walks to the plus button and steps up; the release confirms at
    // once, without the click delay.
    QTest::keyPress(p.minus, Qt::Key_Right);
    QVERIFY(p.plus->hasFocus());
    QCOMPARE(w.Value(), 5);
    // Sent to the plus button, because the press has already moved the focus there.
    QTest::keyRelease(p.plus, Qt::Key_Right);
    QCOMPARE(Values(confirmed), (QList<int>{4, 5}));
}

// Confirmation normally waits for the key release. Here no release is sent, so the only trigger is
// the second press, which has no step left to make.
void TestPlusMinus::rightAtMaximumConfirmsPending()
{
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetButtonOnlyMode(true); // keeps the plus button enabled at the maximum
    w.SetMaximum(2);
    w.SetValue(1);
    w.UpdateControls();
    ShowActive(w);
    p.minus->setFocus();
    QTRY_VERIFY(p.minus->hasFocus());
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    // 1 -> 2 on the way to the plus button; a held key confirms nothing yet.
    QTest::keyPress(p.minus, Qt::Key_Right);
    QCOMPARE(w.Value(), 2);
    QVERIFY(p.plus->hasFocus());
    QVERIFY(w.IsAdjusting());
    // At the maximum, Right on the plus button confirms what is pending.
    QTest::keyPress(p.plus, Qt::Key_Right);
    // The signal carries 2, the value before the reset that button-only mode makes after
    // confirming.
    QCOMPARE(Values(confirmed), QList<int>{2});
    QVERIFY(!w.IsAdjusting());
    QCOMPARE(w.Value(), 0); // button-only: back to no difference
}

void TestPlusMinus::escapeReturnsToCommitted()
{
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetTimings(500, 100, 200);
    w.SetValue(20);
    w.UpdateControls();
    ShowActive(w);
    QSignalSpy canceled(&w, &AdjustmentPlusMinusWidget::ControlCanceled);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    // The clock does not advance between the clicks or before Escape, so both steps, 20 to 22, are
    // still unconfirmed when it arrives.
    QTest::mouseClick(p.plus, Qt::LeftButton);
    QTest::mouseClick(p.plus, Qt::LeftButton);
    QCOMPARE(w.Value(), 22);
    QTest::keyPress(p.plus, Qt::Key_Escape);
    // The signal carries the committed value that the widget returns to, not the 22 that was
    // dropped.
    QCOMPARE(Values(canceled), QList<int>{20});
    QCOMPARE(w.Value(), 20);
    QCOMPARE(p.field->text(), QStringLiteral("20"));
    // The click timer then finds nothing to confirm.
    clock.Run(1000);
    QCOMPARE(confirmed.count(), 0);
}

// While a change is pending, a value set from outside must not overwrite what the user is
// adjusting. It is accepted again once the change is confirmed.
void TestPlusMinus::setValueIgnoredUntilConfirm()
{
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetTimings(500, 100, 100);
    w.UpdateControls();
    ShowActive(w);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    QTest::mouseClick(p.plus, Qt::LeftButton);
    w.SetValue(50);
    QCOMPARE(w.Value(), 1);
    // Tried again at 99 of the 100 ms, to show that the block lasts right up to the confirmation.
    clock.Run(99);
    w.SetValue(50);
    QCOMPARE(w.Value(), 1);
    clock.Run(1);
    QCOMPARE(confirmed.count(), 1);
    // With nothing pending, SetValue moves the current and the committed value together.
    w.SetValue(50);
    QCOMPARE(w.Value(), 50);
    QCOMPARE(w.CommittedValue(), 50);
}

void TestPlusMinus::typedValue()
{
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.UpdateControls();
    ShowActive(w);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    p.field->selectAll();
    // The third key is refused as it is typed, so the text stays at 20 with the cursor behind it;
    // the entry is not corrected afterwards.
    QTest::keyClicks(p.field, QStringLiteral("200"));
    QCOMPARE(p.field->text(), QStringLiteral("20"));
    QCOMPARE(p.field->cursorPosition(), 2);
    p.field->setCursorPosition(0);
    // Even at the very start of the text a plus sign is not accepted.
    QTest::keyClick(p.field, '+');
    QCOMPARE(p.field->text(), QStringLiteral("20"));

    p.field->selectAll();
    QTest::keyClicks(p.field, QStringLiteral("50"));
    // Return confirms a typed value without the delay used for clicks, so no test clock is needed
    // here.
    QTest::keyClick(p.field, Qt::Key_Return);
    QCOMPARE(Values(confirmed), QList<int>{50});
    QCOMPARE(w.Value(), 50);
    QCOMPARE(w.CommittedValue(), 50);
}

// The value counts steps from zero: two clicks report 1 and 2, one confirmation carries 2, and
// both values then return to 0 for the next burst.
void TestPlusMinus::buttonOnlyModeReportsDifferences()
{
    platform::ScopedTestClock clock;
    AdjustmentPlusMinusWidget w;
    Parts p(w);
    w.SetTimings(500, 100, 150);
    w.SetButtonOnlyMode(true);
    w.UpdateControls();
    ShowActive(w);
    QSignalSpy moved(&w, &AdjustmentPlusMinusWidget::CurrentValueChanged);
    QSignalSpy confirmed(&w, &AdjustmentPlusMinusWidget::ControlConfirmed);

    QTest::mouseClick(p.plus, Qt::LeftButton);
    QTest::mouseClick(p.plus, Qt::LeftButton);
    QCOMPARE(Values(moved), (QList<int>{1, 2}));
    clock.Run(150);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(Values(confirmed), QList<int>{2});
    QCOMPARE(w.Value(), 0);
    QCOMPARE(w.CommittedValue(), 0);
}

void TestPlusMinus::destroyedWithFocusInside()
{
    // Created on the heap so that it can be deleted in the middle of the test, with a child
    // focused and a change pending.
    auto* w = new AdjustmentPlusMinusWidget;
    Parts p(*w);
    w->UpdateControls();
    ShowActive(*w);
    QSignalSpy confirmed(w, &AdjustmentPlusMinusWidget::ControlConfirmed);
    QTest::keyPress(p.minus, Qt::Key_Left); // a pending change
    p.minus->setFocus();
    QTRY_VERIFY(p.minus->hasFocus());
    // Destroying a focused child can cause a focus change while the widget is being taken apart.
    // This must not confirm the pending value; the spy keeps its record after the sender is gone.
    delete w;
    QCOMPARE(confirmed.count(), 0);
}

// ControlConfirmed marks the start of the hold here, at the press and with argument 0, and
// ControlStop marks its end.
void TestPlusMinus::longPressByMouse()
{
    LongPressAdjustmentButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy started(&button, &LongPressAdjustmentButton::ControlConfirmed);
    QSignalSpy stopped(&button, &LongPressAdjustmentButton::ControlStop);

    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 0);
    QCOMPARE(stopped.count(), 0);
    // A move within the pressed button must neither start the hold again nor end it; the short
    // wait lets the event be handled.
    QTest::mouseMove(&button, QPoint(2, 2));
    QTest::qWait(20);
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!button.IsPressed());
}

void TestPlusMinus::longPressBySpaceIgnoresRepeats()
{
    LongPressAdjustmentButton button;
    ShowActive(button);
    button.setFocus();
    QTRY_VERIFY(button.hasFocus());
    QSignalSpy started(&button, &LongPressAdjustmentButton::ControlConfirmed);
    QSignalSpy stopped(&button, &LongPressAdjustmentButton::ControlStop);

    SendKey(&button, QEvent::KeyPress, Qt::Key_Space, false);
    // Imitates a held key that arrives as pairs of release and press, all marked as auto-repeat.
    // None of them may end the hold or start another.
    for (int i = 0; i < 3; ++i) {
        SendKey(&button, QEvent::KeyRelease, Qt::Key_Space, true);
        SendKey(&button, QEvent::KeyPress, Qt::Key_Space, true);
    }
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 0);
    // Only this release, without the auto-repeat mark, ends the hold.
    SendKey(&button, QEvent::KeyRelease, Qt::Key_Space, false);
    QCOMPARE(stopped.count(), 1);

    // Return works the same; an arrow key does nothing.
    QTest::keyPress(&button, Qt::Key_Return);
    QTest::keyRelease(&button, Qt::Key_Return);
    QCOMPARE(started.count(), 2);
    QCOMPARE(stopped.count(), 2);
    QTest::keyClick(&button, Qt::Key_Right);
    QCOMPARE(started.count(), 2);
    QCOMPARE(stopped.count(), 2);
}

// A hold must not go on when the button loses the focus, since the key release may then go to
// another widget.
void TestPlusMinus::longPressEndsAtFocusLoss()
{
    QWidget window;
    auto* button = new LongPressAdjustmentButton(&window);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    // Moved down from the corner where both children start out.
    other->move(0, 40);
    ShowActive(window);
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QSignalSpy started(button, &LongPressAdjustmentButton::ControlConfirmed);
    QSignalSpy stopped(button, &LongPressAdjustmentButton::ControlStop);

    QTest::keyPress(button, Qt::Key_Space);
    QCOMPARE(started.count(), 1);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(stopped.count(), 1);
    // The hold has already ended, so a late release must not signal a second stop.
    QTest::keyRelease(button, Qt::Key_Space);
    QCOMPARE(stopped.count(), 1);
}

QTEST_MAIN(TestPlusMinus)
#include "tst_plusminus.moc"
