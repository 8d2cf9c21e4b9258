/*
 * Drives the two power-on dialogs through their child widgets and checks the result code, the
 * seconds they report and when they close. Tests that need a modal dialog go through Run, whose
 * action reads the widgets into locals and then ends the dialog; the comparisons follow once exec
 * has returned. The countdown tests advance a test clock by exact milliseconds, so no real waiting
 * is involved. Both dialogs answer with QMessageBox button values, or 0 when closed by Escape.
 */
#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

#include <functional>

#include "app/DialogPowerOnWait.h"
#include "app/DialogProjectorPowerOn.h"
#include "platform/Clock.h"
#include "widgets/DesignStyle.h"

namespace {

// Finds a descendant by object name and type. A miss aborts the whole run through qFatal, so
// callers may dereference the result unchecked.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Runs the dialog modally; once it is up, acts on it.
int Run(QDialog& dialog, const std::function<void()>& act)
{
    // Queued before exec, so it fires inside the dialog's own event loop. The action has to end
    // the dialog, otherwise exec does not return. Captures by reference stay valid because Run
    // blocks until then.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row
// with a fresh dialog.
class TestPowerOnDialogs : public QObject
{
    Q_OBJECT

private slots:
    void delaySlider_data()
    {
        QTest::addColumn<bool>("styled");
        QTest::addColumn<int>("given");
        // -1 leaves the slider where the given delay put it.
        QTest::addColumn<int>("moveTo");
        QTest::addColumn<int>("shownAtStart");
        QTest::addColumn<int>("startStep");
        QTest::addColumn<int>("chosen");
        QTest::newRow("zero kept") << true << 0 << -1 << 0 << 0 << 0;
        QTest::newRow("to the maximum") << true << 0 << 10 << 0 << 0 << 300;
        QTest::newRow("90 s given") << true << 90 << -1 << 90 << 3 << 90;
        // 45 s is one whole step of 30, so the slider starts at 1. The label still shows 45, but
        // OK without a move gives 1 * 30 = 30.
        QTest::newRow("45 s given") << true << 45 << -1 << 45 << 1 << 30;
        // QSlider limits 11 to its maximum of 10, which gives 10 * 30 = 300.
        QTest::newRow("past the maximum") << true << 0 << 11 << 0 << 0 << 300;
        QTest::newRow("without a style") << false << 60 << 10 << 60 << 2 << 300;
    }

    // The slider runs 0 to 10 in steps of one, each 30 seconds; OK gives
    // 400h and the chosen delay.
    void delaySlider()
    {
        QFETCH(bool, styled);
        QFETCH(int, given);
        QFETCH(int, moveTo);
        QFETCH(int, shownAtStart);
        QFETCH(int, startStep);
        QFETCH(int, chosen);
        // Declared before the dialog, so it is destroyed after the dialog that points to it.
        CDesignStyle style;
        DialogProjectorPowerOn dialog;
        dialog.SetDelaySeconds(given);
        if (styled)
            dialog.m_pDesignStyle = &style;
        QString labelAtStart;
        QString labelAfterMove;
        // Starting values that no row expects, so an action that never ran fails the comparisons.
        int minimum = -1;
        int maximum = -1;
        int step = -1;
        int value = -1;
        // The action only records: a failing QCOMPARE in here would leave just the lambda, skip
        // the click on OK and keep the dialog open.
        const int result = Run(dialog, [&] {
            auto* slider = Child<QSlider>(dialog, "sliderDelayTime");
            auto* label = Child<QLabel>(dialog, "labelDelayTime");
            minimum = slider->minimum();
            maximum = slider->maximum();
            step = slider->singleStep();
            value = slider->value();
            labelAtStart = label->text();
            if (moveTo >= 0)
                slider->setValue(moveTo);
            labelAfterMove = label->text();
            QTest::mouseClick(Child<QPushButton>(dialog, "pushButtonOK"), Qt::LeftButton);
        });
        QCOMPARE(minimum, 0);
        QCOMPARE(maximum, 10);
        QCOMPARE(step, 1);
        QCOMPARE(value, startStep);
        QCOMPARE(labelAtStart, QString::number(shownAtStart));
        // Checked only after a move, since an untouched 45 s shows 45 while the chosen delay is
        // 30.
        if (moveTo >= 0)
            QCOMPARE(labelAfterMove, QString::number(chosen));
        QCOMPARE(result, int(QMessageBox::Ok));
        QCOMPARE(dialog.GetDelaySeconds(), chosen);
    }

    void cancelAndClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        QTest::newRow("Cancel") << false << int(QMessageBox::Cancel);
        QTest::newRow("Escape") << true << 0;
    }

    // Cancel gives 400000h, closing otherwise 0; the delay stays.
    void cancelAndClose()
    {
        QFETCH(bool, escape);
        QFETCH(int, result);
        DialogProjectorPowerOn dialog;
        dialog.SetDelaySeconds(60);
        const int got = Run(dialog, [&] {
            // Step 5 would be 150 s; the 60 expected below shows that a moved slider counts only
            // with OK.
            Child<QSlider>(dialog, "sliderDelayTime")->setValue(5);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Child<QPushButton>(dialog, "pushButtonCancel"), Qt::LeftButton);
        });
        QCOMPARE(got, result);
        QCOMPARE(dialog.GetDelaySeconds(), 60);
    }

    void formTexts()
    {
        DialogProjectorPowerOn delay;
        delay.SetLanguage(7);
        // Shown without exec, so the checks can stand directly in the test body.
        delay.show();
        QCOMPARE(Child<QLabel>(delay, "labelMessage")->text(),
                 QStringLiteral("Power on multiple projectors.\nSet the delay time."));
        QCOMPARE(Child<QLabel>(delay, "labelSecond")->text(), QStringLiteral("(s)"));
        QCOMPARE(Child<QPushButton>(delay, "pushButtonOK")->font().family(),
                 QStringLiteral("Microsoft Yahei"));
        QCOMPARE(Child<QPushButton>(delay, "pushButtonOK")->font().pointSize(), 11);
        QCOMPARE(delay.windowTitle(), QString());
        QVERIFY(!(delay.windowFlags() & Qt::WindowContextHelpButtonHint));

        DialogPowerOnWait wait;
        wait.SetWaitSeconds(30);
        wait.show();
        QCOMPARE(Child<QLabel>(wait, "labelMessage")->text(),
                 QStringLiteral("Please wait until all projectors are powered on."));
        QCOMPARE(Child<QPushButton>(wait, "pushButtonForceStop")->text(),
                 QStringLiteral("Force Stop"));
        QVERIFY(!(wait.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    void waitRunsOut_data()
    {
        QTest::addColumn<int>("wait");
        // The wait rounded up to whole ticks of 30 s, with one as the minimum: 45 gives 60 and 0
        // gives 30.
        QTest::addColumn<int>("elapsed");
        QTest::newRow("30 s: one tick") << 30 << 30;
        QTest::newRow("45 s: two ticks") << 45 << 60;
        QTest::newRow("90 s: three ticks") << 90 << 90;
        QTest::newRow("0 s: one tick at least") << 0 << 30;
    }

    // At its real tick: the dialog is still up a millisecond before the
    // last tick and closes with Ok at it.
    void waitRunsOut()
    {
        QFETCH(int, wait);
        QFETCH(int, elapsed);
        platform::ScopedTestClock clock;
        CDesignStyle style;
        DialogPowerOnWait dialog;
        dialog.m_pDesignStyle = &style;
        dialog.SetWaitSeconds(wait);
        QCOMPARE(dialog.GetElapsedSeconds(), 0);
        const qint64 end = qint64(elapsed) * 1000;
        bool openBeforeEnd = false;
        int elapsedBeforeEnd = -1;
        const int result = Run(dialog, [&] {
            // For the 45 s row this runs to 59999 ms: one tick has counted, so 30 s have elapsed.
            // The last millisecond brings the second tick and closes the dialog.
            clock.Run(end - 1);
            openBeforeEnd = dialog.isVisible();
            elapsedBeforeEnd = dialog.GetElapsedSeconds();
            clock.Run(1);
        });
        QCOMPARE(result, int(QMessageBox::Ok));
        QVERIFY(openBeforeEnd);
        QCOMPARE(elapsedBeforeEnd, elapsed - DialogPowerOnWait::TickSeconds);
        QCOMPARE(dialog.GetElapsedSeconds(), elapsed);
        // Closing must also leave no timer running on the test clock.
        QCOMPARE(clock.clock().ActiveTimers(), 0);
    }

    void forceStopAndClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        QTest::newRow("Force Stop") << false << int(QMessageBox::Cancel);
        QTest::newRow("Escape") << true << 0;
    }

    // Force Stop gives 400000h, closing otherwise 0; no tick follows.
    void forceStopAndClose()
    {
        QFETCH(bool, escape);
        QFETCH(int, result);
        platform::ScopedTestClock clock;
        DialogPowerOnWait dialog;
        // Ten ticks long, so the stop after two comes well before the wait would run out by
        // itself.
        dialog.SetWaitSeconds(300);
        int elapsedAtStop = -1;
        // After two ticks: the dialog counts while it waits.
        const int answer = Run(dialog, [&] {
            clock.Run(60000);
            elapsedAtStop = dialog.GetElapsedSeconds();
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Child<QPushButton>(dialog, "pushButtonForceStop"),
                                  Qt::LeftButton);
        });
        QCOMPARE(answer, result);
        QCOMPARE(elapsedAtStop, 60);
        QCOMPARE(clock.clock().ActiveTimers(), 0);
        // Longer than the rest of the wait; a timer still running would raise the count above 60.
        clock.Run(300000);
        QCOMPARE(dialog.GetElapsedSeconds(), 60);
    }

    // The tick the program uses is 30 seconds long.
    void defaultTickIsThirtySeconds()
    {
        QCOMPARE(DialogPowerOnWait::DefaultTickMilliseconds, 30000);
        platform::ScopedTestClock clock;
        DialogPowerOnWait dialog;
        dialog.SetWaitSeconds(60);
        // Without exec the test keeps control and can look at the dialog between clock steps.
        dialog.show();
        clock.Run(29999);
        QCOMPARE(dialog.GetElapsedSeconds(), 0);
        clock.Run(1);
        QCOMPARE(dialog.GetElapsedSeconds(), 30);
        QVERIFY(dialog.isVisible());
        clock.Run(30000);
        QCOMPARE(dialog.GetElapsedSeconds(), 60);
        QVERIFY(!dialog.isVisible());
        // The last tick hides the dialog and stores the result, which is readable without exec.
        QCOMPARE(dialog.result(), int(QMessageBox::Ok));
    }
};

// Supplies main with the application object the widgets need. The moc include is required because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPowerOnDialogs)
#include "tst_powerondialogs.moc"
