#pragma once

// Drag events for widget tests on the xcb platform. A drag event names its
// source (QDropEvent::source) only while a QDrag runs, so synthetic drag
// events are sent from inside a drag's own event loop: RunWhileDragging
// starts a drag from the given source, runs the body in that loop and
// cancels the drag. The offscreen platform ends every drag at once.

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QWidget>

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
