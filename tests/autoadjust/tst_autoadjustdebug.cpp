#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "autoadjust/AutoAdjustDebug.h"

// Closing the trace window at shut-down: an open window is closed and
// forgotten, a window its owner already deleted is never touched, and
// without one nothing happens.
class TestAutoAdjustDebug : public QObject
{
    Q_OBJECT

private slots:
    void closesAndForgetsOpenWindow();
    void deletedWindowIsForgotten();
    void nothingOpenDoesNothing();
};

void TestAutoAdjustDebug::closesAndForgetsOpenWindow()
{
    QWidget window;
    window.show();
    AutoAdjustDebugSetWindow(&window);
    QCOMPARE(AutoAdjustDebugWindow(), &window);

    AutoAdjustDebugClose();
    QVERIFY(!window.isVisible());
    QCOMPARE(AutoAdjustDebugWindow(), static_cast<QWidget*>(nullptr));

    // A second close does not reach the window again.
    window.show();
    AutoAdjustDebugClose();
    QVERIFY(window.isVisible());
}

void TestAutoAdjustDebug::deletedWindowIsForgotten()
{
    auto* window = new QWidget;
    window->show();
    AutoAdjustDebugSetWindow(window);
    delete window;
    QCOMPARE(AutoAdjustDebugWindow(), static_cast<QWidget*>(nullptr));
    AutoAdjustDebugClose();
}

void TestAutoAdjustDebug::nothingOpenDoesNothing()
{
    AutoAdjustDebugSetWindow(nullptr);
    AutoAdjustDebugClose();
    QCOMPARE(AutoAdjustDebugWindow(), static_cast<QWidget*>(nullptr));
}

QTEST_MAIN(TestAutoAdjustDebug)
#include "tst_autoadjustdebug.moc"
