/*
 * Lets the line edit handle its mouse, key and focus events and then emits each one as a signal.
 * The pointers are valid only while the handler runs, so slots need a direct connection.
 */
#include "widgets/QLineEditEx.h"

#include "base/ExceptionLog.h"

#include <QKeyEvent>

QLineEditEx::QLineEditEx(QWidget* parent)
    : FocusStyledControl(parent)
{
}

void QLineEditEx::mousePressEvent(QMouseEvent* event)
{
    try {
        QLineEdit::mousePressEvent(event);
        emit mousePressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        QLineEdit::mouseReleaseEvent(event);
        emit mouseReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::keyPressEvent(QKeyEvent* event)
{
    try {
        QLineEdit::keyPressEvent(event);
        // The text already contains the typed character here, and for Return the line edit's
        // returnPressed came first.
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::keyReleaseEvent(QKeyEvent* event)
{
    try {
        // QWidget's handler ignores the event, so the release goes on to the parent unless a slot
        // accepts it.
        QWidget::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::focusInEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::focusOutEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}
