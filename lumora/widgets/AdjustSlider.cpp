/*
 * Passes input events to the toolkit's slider handling and then re-emits them as signals, and
 * matches the style sheet to focus and value. The focus handlers record m_bFocused and call
 * UpdateStyle, which picks one of the four stored sheets. A value change by itself does not
 * restyle the slider, so whoever moves it calls UpdateStyle afterwards.
 */
#include "widgets/AdjustSlider.h"

#include "base/ExceptionLog.h"
#include "widgets/ApplyStyleSheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

AdjustSlider::AdjustSlider(QWidget* parent)
    : QSlider(parent)
{
}

void AdjustSlider::SetStyleSheets(const QString& normal, const QString& focused,
                                  const QString& normalAtReference,
                                  const QString& focusedAtReference)
{
    try {
        m_strNormalStyle = normal;
        m_strFocusedStyle = focused;
        m_strNormalAtReferenceStyle = normalAtReference;
        m_strFocusedAtReferenceStyle = focusedAtReference;
        UpdateStyle();
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::SetReferenceValue(int referenceValue, bool marking)
{
    m_nReferenceValue = referenceValue;
    m_bReferenceMarking = marking;
}

void AdjustSlider::UpdateStyle()
{
    try {
        // With marking off the reference variants are out of play: value 50 and reference 50 still
        // give the plain sheet.
        const bool atReference = m_bReferenceMarking && value() == m_nReferenceValue;
        const QString& sheet =
            m_bFocused ? (atReference ? m_strFocusedAtReferenceStyle : m_strFocusedStyle)
                       : (atReference ? m_strNormalAtReferenceStyle : m_strNormalStyle);
        f_ApplyStyleSheet(this, sheet);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::mousePressEvent(QMouseEvent* event)
{
    try {
        QSlider::mousePressEvent(event);
        // The event lives only as long as its delivery, so receivers need a direct connection and
        // must not keep the pointer.
        emit mousePressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        QSlider::mouseReleaseEvent(event);
        emit mouseReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::keyPressEvent(QKeyEvent* event)
{
    try {
        QAbstractSlider::keyPressEvent(event);
        emit keyPressed(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::keyReleaseEvent(QKeyEvent* event)
{
    try {
        QWidget::keyReleaseEvent(event);
        emit keyReleased(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::wheelEvent(QWheelEvent* event)
{
    try {
        QAbstractSlider::wheelEvent(event);
        emit wheelMoved(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::focusInEvent(QFocusEvent* event)
{
    try {
        // Set before UpdateStyle, which reads the flag to choose between the focused and the
        // normal sheets.
        m_bFocused = true;
        UpdateStyle();
        QWidget::focusInEvent(event);
        emit focusIn(event);
    }
    LUMORA_CATCH_AND_LOG
}

void AdjustSlider::focusOutEvent(QFocusEvent* event)
{
    try {
        m_bFocused = false;
        UpdateStyle();
        QWidget::focusOutEvent(event);
        emit focusOut(event);
    }
    LUMORA_CATCH_AND_LOG
}
