/*
 * Keeps three style sheets and applies the one that fits the current state. The enter and leave
 * handlers maintain m_bHovered, setEnabled changes the enabled state, and each then calls
 * UpdateStyle, which makes the choice. The constructor applies nothing; showEvent does so for the
 * first time unless a call came earlier.
 */
#include "widgets/QComboBoxEx.h"

#include "base/ExceptionLog.h"
#include "widgets/ApplyStyleSheet.h"

namespace {

QString DefaultComboBoxStyle()
{
    return QStringLiteral(
        "QComboBox{background:#404040;padding-left:0.5em; color:white;border-color:#a0a0a0; "
        "border-style:solid; border-width:1px;}");
}

} // namespace

QComboBoxEx::QComboBoxEx(QWidget* parent)
    : QComboBox(parent)
    , m_strNormalStyle(DefaultComboBoxStyle())
    , m_strHoverStyle(DefaultComboBoxStyle())
    , m_strDisabledStyle(DefaultComboBoxStyle())
{
}

void QComboBoxEx::SetStyleSheets(const QString& normal, const QString& hover,
                                 const QString& disabled)
{
    try {
        m_bHovered = false;
        m_strNormalStyle = normal.isEmpty() ? DefaultComboBoxStyle() : normal;
        m_strHoverStyle = hover.isEmpty() ? DefaultComboBoxStyle() : hover;
        m_strDisabledStyle = disabled.isEmpty() ? DefaultComboBoxStyle() : disabled;
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QComboBoxEx::UpdateStyle()
{
    try {
        // Disabled wins over hover. The hover flag survives disabling, so a box enabled again with
        // the pointer still on it returns to the hover sheet.
        const QString& sheet = !isEnabled() ? m_strDisabledStyle
                               : m_bHovered ? m_strHoverStyle
                                            : m_strNormalStyle;
        f_ApplyStyleSheet(this, sheet);
    }
    LUMORA_CATCH_AND_LOG
}

// Hides QWidget::setEnabled, which is not virtual: a call through a QWidget pointer skips the
// style update. The base call comes first because UpdateStyle reads isEnabled.
void QComboBoxEx::setEnabled(bool enabled)
{
    try {
        QWidget::setEnabled(enabled);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QComboBoxEx::enterEvent(QEvent* event)
{
    try {
        m_bHovered = true;
        QWidget::enterEvent(event);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QComboBoxEx::leaveEvent(QEvent* event)
{
    try {
        m_bHovered = false;
        QWidget::leaveEvent(event);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QComboBoxEx::showEvent(QShowEvent* /*event*/)
{
    try {
        setAttribute(Qt::WA_MouseTracking);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}
