#include "widgets/QRadioButtonEx.h"

#include "core/ExceptionLog.h"

#include <QKeyEvent>

QRadioButtonEx::QRadioButtonEx(QWidget* parent)
    : QRadioButton(parent)
{
}

void QRadioButtonEx::SetStyleSheets(const QString& normal, const QString& focused)
{
    try {
        m_strNormalStyle = normal;
        m_strFocusedStyle = focused;
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::UpdateStyle()
{
    try {
        const QString& sheet = m_bFocused ? m_strFocusedStyle : m_strNormalStyle;
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
    LUMORA_CATCH_AND_LOG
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
        m_bFocused = true;
        UpdateStyle();
        QAbstractButton::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::focusOutEvent(QFocusEvent* event)
{
    try {
        m_bFocused = false;
        UpdateStyle();
        QAbstractButton::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}

void QRadioButtonEx::showEvent(QShowEvent* /*event*/)
{
    try {
        setAttribute(Qt::WA_MouseTracking);
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}
