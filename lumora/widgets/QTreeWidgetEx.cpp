/*
 * Turns focus and drag-and-drop events into signals, with a different share of toolkit handling at
 * each stage. Focus and drag-move events go through the base class first, while drag-enter and
 * drop events bypass it. A drag is thus steered by the receivers of the signals.
 */
#include "widgets/QTreeWidgetEx.h"

#include "base/ExceptionLog.h"

#include <QDragEnterEvent>
#include <QKeyEvent>

QTreeWidgetEx::QTreeWidgetEx(QWidget* parent)
    : QTreeWidget(parent)
{
}

void QTreeWidgetEx::focusInEvent(QFocusEvent* event)
{
    try {
        QAbstractItemView::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QTreeWidgetEx::focusOutEvent(QFocusEvent* event)
{
    try {
        QAbstractItemView::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QTreeWidgetEx::dragEnterEvent(QDragEnterEvent* event)
{
    try {
        // A drag from anywhere else is left unaccepted, so the tree refuses it.
        if (event->source() == this)
            emit dragEntered(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QTreeWidgetEx::dragMoveEvent(QDragMoveEvent* event)
{
    try {
        // The base sets the event's acceptance first, so a directly connected receiver of
        // dragMoved can still overrule it.
        QTreeView::dragMoveEvent(event);
        emit dragMoved(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QTreeWidgetEx::dropEvent(QDropEvent* event)
{
    try {
        emit dropped(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QTreeWidgetEx::keyPressEvent(QKeyEvent* event)
{
    try {
        // Returning before the base call keeps Return from activating the current item; the
        // keypad's Key_Enter is another key code and goes on to QTreeView.
        if (event->key() == Qt::Key_Return) {
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    }
    LUMORA_CATCH_AND_LOG
}
