/*
 * Turns holding the button into a start and a stop signal, with m_bPressed as the state shared by
 * the mouse, key and focus handlers. The key and focus handlers test the flag, so that a hold
 * already ended by one of them is not stopped again by the other.
 */
#include "widgets/LongPressAdjustmentButton.h"

#include "base/ExceptionLog.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool IsPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

LongPressAdjustmentButton::LongPressAdjustmentButton(QWidget* parent)
    : CustomStylePushButton(parent)
{
    try {
        setMouseTracking(true);
    }
    LUMORA_CATCH_LOG_RETHROW
}

void LongPressAdjustmentButton::mousePressEvent(QMouseEvent* event)
{
    try {
        CustomStylePushButton::mousePressEvent(event);
        emit ControlConfirmed(0);
        m_bPressed = true;
    }
    LUMORA_CATCH_AND_LOG
}

void LongPressAdjustmentButton::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        m_bPressed = false;
        emit ControlStop();
        CustomStylePushButton::mouseReleaseEvent(event);
    }
    LUMORA_CATCH_AND_LOG
}

void LongPressAdjustmentButton::keyPressEvent(QKeyEvent* event)
{
    try {
        // Everything else stays accepted here, so it goes nowhere.
        if (!IsPressKey(event->key()) || event->isAutoRepeat() || m_bPressed)
            return;
        // The flag blocks a second start while a press key is down: with Space held, Enter returns
        // above. Releasing either of the two then ends the hold.
        m_bPressed = true;
        CustomStylePushButton::keyPressEvent(event);
        emit ControlConfirmed(0);
    }
    LUMORA_CATCH_AND_LOG
}

void LongPressAdjustmentButton::keyReleaseEvent(QKeyEvent* event)
{
    try {
        if (!IsPressKey(event->key()) || event->isAutoRepeat())
            return;
        CustomStylePushButton::keyReleaseEvent(event);
        if (m_bPressed) {
            // Cleared before the signal: if a slot moves the focus away, focusOutEvent finds no
            // hold and emits no second stop.
            m_bPressed = false;
            emit ControlStop();
        }
    }
    LUMORA_CATCH_AND_LOG
}

void LongPressAdjustmentButton::focusOutEvent(QFocusEvent* event)
{
    try {
        CustomStylePushButton::focusOutEvent(event);
        if (m_bPressed) {
            m_bPressed = false;
            emit ControlStop();
        }
    }
    LUMORA_CATCH_AND_LOG
}
