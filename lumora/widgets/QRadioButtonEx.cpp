/*
 * Runs the toolkit's own handling of an input or focus event first and then emits the matching
 * signal with the same event pointer. A receiver connected directly therefore sees the button
 * already updated. Both steps share one try block: if the first throws, the signal is not emitted.
 */
#include "widgets/QRadioButtonEx.h"

#include "base/ExceptionLog.h"

#include <QKeyEvent>

QRadioButtonEx::QRadioButtonEx(QWidget* parent)
    : FocusStyledControl(parent)
{
}

void QRadioButtonEx::mousePressEvent(QMouseEvent* event)
{
    try {
        QAbstractButton::mousePressEvent(event);
        emit mousePressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        // A release over the pressed button completes the click in here, so clicked() arrives
        // before mouseReleased().
        QAbstractButton::mouseReleaseEvent(event);
        emit mouseReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::keyPressEvent(QKeyEvent* event)
{
    try {
        QAbstractButton::keyPressEvent(event);
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::keyReleaseEvent(QKeyEvent* event)
{
    try {
        QAbstractButton::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::focusInEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::focusOutEvent(QFocusEvent* event)
{
    try {
        FocusStyledControl::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}
