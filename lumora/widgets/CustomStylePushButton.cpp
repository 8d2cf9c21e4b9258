/*
 * Keeps one style sheet for each button state and puts the matching one on the widget whenever the
 * state changes. The event handlers record hover, focus and presses in flags, and UpdateStyle
 * picks the sheet from those flags and isEnabled(). Mouse, key and focus handlers then run Qt's
 * own handling and finally emit a signal, so a directly connected listener sees the button with
 * its new sheet and Qt state. Enabling has two routes, setEnabled and changeEvent, which both end
 * in UpdateStyle.
 */
#include "widgets/CustomStylePushButton.h"

#include "base/ExceptionLog.h"
#include "widgets/ApplyStyleSheet.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool IsArrowKey(int key)
{
    // Qt numbers the arrow keys consecutively as Left, Up, Right, Down, so this range covers
    // exactly those four.
    return key >= Qt::Key_Left && key <= Qt::Key_Down;
}

} // namespace

CustomStylePushButton::CustomStylePushButton(QWidget* parent)
    : QPushButtonEx(parent)
{
    try {
        f_InitStyle();
    }
    LUMORA_CATCH_LOG_RETHROW
}

CustomStylePushButton::CustomStylePushButton(const QString& text, QWidget* parent)
    : QPushButtonEx(text, parent)
{
    try {
        f_InitStyle();
    }
    LUMORA_CATCH_LOG_RETHROW
}

// Applies nothing yet; the first UpdateStyle, at the latest on show, does that. The additions stay
// members because SetStyleSheets needs them again for custom sheets.
void CustomStylePushButton::f_InitStyle()
{
    m_strPressedAddition = QStringLiteral("margin-left:2px; margin-top:2px;");
    m_strFocusedAddition = QStringLiteral("border-color:#0080ff;");
    m_strHoverAddition = QStringLiteral("border-color:#0080ff;");
    m_strDisabledAddition = QStringLiteral("color:#404040;");

    m_strNormalStyle = QStringLiteral(
        "background-color:#262626; color:white;  border-radius:0px;border-color:black; "
        "border-style:solid; border-width:0.75px;");
    // Appending works because the later of two equal declarations wins: the focused sheet holds
    // border-color:black and then border-color:#0080ff, so the border is blue.
    m_strPressedStyle = m_strNormalStyle + m_strPressedAddition;
    m_strFocusedStyle = m_strNormalStyle + m_strFocusedAddition;
    m_strHoverStyle = m_strNormalStyle + m_strHoverAddition;
    m_strDisabledStyle = m_strNormalStyle + m_strDisabledAddition;
}

void CustomStylePushButton::SetStyleSheets(const QString& normal, const QString& pressed,
                                           const QString& focused, const QString& hover,
                                           const QString& disabled)
{
    try {
        m_strNormalStyle = normal;
        // An empty sheet is derived by plain concatenation, so normal must then be bare
        // declarations ending in a semicolon. "color:white;" with an empty disabled sheet gives
        // "color:white;color:#404040;", which shows grey text.
        m_strPressedStyle = pressed.isEmpty() ? normal + m_strPressedAddition : pressed;
        m_strFocusedStyle = focused.isEmpty() ? normal + m_strFocusedAddition : focused;
        m_strHoverStyle = hover.isEmpty() ? normal + m_strHoverAddition : hover;
        m_strDisabledStyle = disabled.isEmpty() ? normal + m_strDisabledAddition : disabled;
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::UpdateStyle()
{
    try {
        // The order is the priority: disabled, pressed, hover, focused, normal. A focused button
        // under the pointer shows the pressed sheet while Space is held and the hover sheet
        // afterwards.
        const QString* sheet = &m_strNormalStyle;
        if (!isEnabled())
            sheet = &m_strDisabledStyle;
        else if (m_bMousePressed || m_bKeyPressed)
            sheet = &m_strPressedStyle;
        else if (m_bHovered)
            sheet = &m_strHoverStyle;
        else if (m_bFocused)
            sheet = &m_strFocusedStyle;
        f_ApplyStyleSheet(this, *sheet);
    }
    LUMORA_CATCH_AND_LOG
}

// QWidget::setEnabled is not virtual, so a call through a QWidget pointer, or disabling a parent,
// bypasses this method; changeEvent covers those cases.
void CustomStylePushButton::setEnabled(bool enabled)
{
    try {
        QWidget::setEnabled(enabled);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::mousePressEvent(QMouseEvent* event)
{
    try {
        if (event->button() == Qt::LeftButton) {
            m_bMousePressed = true;
            UpdateStyle();
        }
        QAbstractButton::mousePressEvent(event);
        emit mousePressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        if (event->button() == Qt::LeftButton) {
            m_bMousePressed = false;
            UpdateStyle();
        }
        QAbstractButton::mouseReleaseEvent(event);
        emit mouseReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

// Leaves the press flag alone, so the pressed sheet stays while the held pointer is dragged off
// the button, even though Qt then no longer counts it as down.
void CustomStylePushButton::mouseMoveEvent(QMouseEvent* event)
{
    try {
        QAbstractButton::mouseMoveEvent(event);
        emit mouseMoved(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::keyPressEvent(QKeyEvent* event)
{
    try {
        if (event->key() == Qt::Key_Space) {
            m_bKeyPressed = true;
            UpdateStyle();
        }
        if (IsArrowKey(event->key()))
            event->accept();  // keep the focus here; the owner decides
        else
            QPushButton::keyPressEvent(event);
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::keyReleaseEvent(QKeyEvent* event)
{
    try {
        if (event->key() == Qt::Key_Space) {
            m_bKeyPressed = false;
            UpdateStyle();
        }
        if (IsArrowKey(event->key()))
            event->accept();
        else
            QAbstractButton::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::focusInEvent(QFocusEvent* event)
{
    try {
        m_bFocused = true;
        UpdateStyle();
        QPushButton::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::focusOutEvent(QFocusEvent* event)
{
    try {
        m_bFocused = false;
        // The release of a held Space goes to the widget that has the focus by then, so without
        // this reset the pressed sheet would stick.
        m_bMousePressed = false;
        m_bKeyPressed = false;
        UpdateStyle();
        QPushButton::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::enterEvent(QEvent* event)
{
    try {
        m_bHovered = true;
        // Emitted before the sheet changes, so whatever a directly connected slot alters is taken
        // up by the UpdateStyle that follows.
        emit mouseHoverEnter(event);
        UpdateStyle();
        QWidget::enterEvent(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::leaveEvent(QEvent* event)
{
    try {
        m_bHovered = false;
        emit mouseHoverLeave(event);
        UpdateStyle();
        QWidget::leaveEvent(event);
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::showEvent(QShowEvent* /*event*/)
{
    try {
        // With tracking on, mouseMoved is also emitted while no button is held.
        setAttribute(Qt::WA_MouseTracking);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void CustomStylePushButton::changeEvent(QEvent* event)
{
    try {
        QPushButtonEx::changeEvent(event);
        // A disabled button gets no release, so it forgets a press: it shows
        // the disabled sheet, and once enabled again the sheet of its state.
        if (event->type() == QEvent::EnabledChange) {
            // The hover flag is kept, so a button enabled again under the pointer goes straight to
            // its hover sheet.
            if (!isEnabled()) {
                m_bMousePressed = false;
                m_bKeyPressed = false;
            }
            UpdateStyle();
        }
    }
    LUMORA_CATCH_AND_LOG
}
