/*
 * Passes each event to the button's own handling first and then emits it as a signal, so slots see
 * the box after the event took effect. The event pointers are valid only during the handler, so
 * slots have to be connected directly. With m_bArrowKeySwitch on, Left and Right leave this path
 * on key press.
 */
#include "widgets/QCheckBoxEx.h"

#include "base/ExceptionLog.h"

#include <QKeyEvent>

QCheckBoxEx::QCheckBoxEx(QWidget* parent)
    : FocusStyledControl(parent)
{
}

void QCheckBoxEx::SetArrowKeySwitch(bool on)
{
    m_bArrowKeySwitch = on;
}

void QCheckBoxEx::mousePressEvent(QMouseEvent* event)
{
    try {
        QAbstractButton::mousePressEvent(event);
        emit mousePressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QCheckBoxEx::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        QAbstractButton::mouseReleaseEvent(event);
        // The base handler has already toggled the box and emitted clicked if the release
        // completed a click.
        emit mouseReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QCheckBoxEx::keyPressEvent(QKeyEvent* event)
{
    try {
        if (m_bArrowKeySwitch
            && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
            // Right checks, Left unchecks; a partly checked box stays. The key
            // then goes on to the parent, which may move the focus with it.
            if (event->key() == Qt::Key_Right && checkState() == Qt::Unchecked)
                click();
            else if (event->key() == Qt::Key_Left && checkState() == Qt::Checked)
                click();
            // An ignored key event is offered to the parent widget. The return skips the base
            // handler and keyPressed, while the later release of the arrow still emits
            // keyReleased.
            event->ignore();
            return;
        }
        QAbstractButton::keyPressEvent(event);
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QCheckBoxEx::keyReleaseEvent(QKeyEvent* event)
{
    try {
        QAbstractButton::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QCheckBoxEx::focusInEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QCheckBoxEx::focusOutEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}
