#pragma once

// Drag events for widget tests on the xcb platform. A drag event names its
// source (QDropEvent::source) only while a QDrag runs, so synthetic drag
// events are sent from inside a drag's own event loop: RunWhileDragging
// starts a drag from the given source, runs the body in that loop and
// cancels the drag. MouseDrag drives a whole drag with the mouse. The
// offscreen platform ends every drag at once.

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>

// Runs body while a drag from source runs; false when the drag ended
// before the body ran (a platform without drag and drop).
inline bool RunWhileDragging(QObject* source, const std::function<void(const QMimeData*)>& body)
{
    QObject guard;
    bool ran = false;
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    drag->setMimeData(mime);
    QTimer::singleShot(0, &guard, [&] {
        body(mime);
        ran = true;
        QDrag::cancel();
    });
    // The drag deletes itself (and its data) once it has ended.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    return ran;
}

// What a widget made of one enter, move and (optionally) drop at one
// position, sent as the toolkit sends them (the move and the drop go to the
// widget that accepted the enter).
struct CDragAnswers
{
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool moveAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

inline CDragAnswers SendDragEvents(QWidget* target, const QPoint& position, const QMimeData* mime,
                                   bool drop = true)
{
    CDragAnswers answers;
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    answers.enterAccepted = enter.isAccepted();
    answers.enterAction = enter.dropAction();
    QDragMoveEvent move(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    answers.moveAccepted = move.isAccepted();
    if (drop) {
        QDropEvent dropped(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        answers.dropAccepted = dropped.isAccepted();
        answers.dropAction = dropped.dropAction();
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
    }
    return answers;
}

struct CMouseDrag
{
    bool started = false; // the view's drag ran
    bool released = false; // the button went up while it ran
    bool answered = false; // the drop target accepted before the release
};

// One drag by the mouse in window (coordinates of the window): pressed at
// press, moved until the view under it starts its drag (a QDrag whose
// parent is view), then moved to drop and released while the drag's own
// event loop runs. The drop target's answer travels through the X server
// and a release before it cancels the drop, so the release waits up to
// waitMs for the drag's action to change; a refused place never changes
// it, and its wait runs out.
inline CMouseDrag MouseDrag(QWindow* window, QObject* view, const QPoint& press, const QPoint& drop,
                            int waitMs)
{
    CMouseDrag result;
    const QPoint start = press + QPoint(QApplication::startDragDistance() + 4, 0);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(window, press + QPoint(2, 1));
    QObject guard;
    Qt::DropAction action = Qt::IgnoreAction;
    QTimer::singleShot(0, &guard, [&] {
        auto* drag = view->findChild<QDrag*>();
        result.started = drag != nullptr;
        if (drag)
            QObject::connect(drag, &QDrag::actionChanged, &guard,
                             [&](Qt::DropAction changed) { action = changed; });
        QTest::mouseMove(window, (start + drop) / 2);
        QTest::mouseMove(window, drop - QPoint(1, 0));
        QTest::mouseMove(window, drop);
        result.answered = QTest::qWaitFor([&] { return action != Qt::IgnoreAction; }, waitMs);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, drop);
        result.released = true;
    });
    // Should the drag not end, Escape cancels it, so that the test fails
    // rather than hangs.
    QTimer::singleShot(15000, &guard, [&] { QTest::keyClick(window, Qt::Key_Escape); });
    QTest::mouseMove(window, start); // returns when the drag has ended
    if (!result.released)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start);
    return result;
}

// The main() of a drag test: the drags need a real X server (the suite
// runs under Xvfb), so without a display the test reports itself skipped
// (CTest's SKIP_RETURN_CODE 77).
#define LUMORA_XCB_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {                                              \
            std::puts("SKIP: no X display for the xcb platform");                                  \
            return 77;                                                                             \
        }                                                                                          \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                         \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
