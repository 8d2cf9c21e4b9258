#include "widgets/QLineEditEx.h"

#include "core/ExceptionLog.h"

#include <QKeyEvent>

QLineEditEx::QLineEditEx(QWidget* parent)
    : QLineEdit(parent)
{
}

void QLineEditEx::SetStyleSheets(const QString& normal, const QString& focused)
{
    try {
        m_strNormalStyle = normal;
        m_strFocusedStyle = focused;
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::UpdateStyle()
{
    try {
        const QString& sheet = m_bFocused ? m_strFocusedStyle : m_strNormalStyle;
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
    LUMORA_CATCH_AND_LOG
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
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::keyReleaseEvent(QKeyEvent* event)
{
    try {
        QWidget::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::focusInEvent(QFocusEvent* event)
{
    try {
        m_bFocused = true;
        UpdateStyle();
        QLineEdit::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::focusOutEvent(QFocusEvent* event)
{
    try {
        m_bFocused = false;
        UpdateStyle();
        QLineEdit::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QLineEditEx::showEvent(QShowEvent* /*event*/)
{
    try {
        setAttribute(Qt::WA_MouseTracking);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}
