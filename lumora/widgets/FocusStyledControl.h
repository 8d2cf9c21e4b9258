#pragma once

#include <QString>

#include "base/ExceptionLog.h"
#include "widgets/ApplyStyleSheet.h"

class QFocusEvent;
class QShowEvent;
class QWidget;

// The look that the check box, the radio button and the line edit share: a
// normal and a focused style sheet, the one of the focus state shown, and
// mouse tracking from the first show on. Each control derives from it with
// its toolkit class as Base and declares its own signals (moc reads them
// per class; a template carries none), so each still overrides the focus
// handlers: it calls the ones here, then emits.
template <class Base>
class FocusStyledControl : public Base
{
public:
    explicit FocusStyledControl(QWidget* parent = nullptr) : Base(parent) {}

    // Stored as given (an empty text stays empty), then applied.
    void SetStyleSheets(const QString& normal, const QString& focused)
    {
        try {
            m_strNormalStyle = normal;
            m_strFocusedStyle = focused;
            UpdateStyle();
        }
        LUMORA_CATCH_AND_LOG
    }

    void UpdateStyle()
    {
        try {
            f_ApplyStyleSheet(this, m_bFocused ? m_strFocusedStyle : m_strNormalStyle);
        }
        LUMORA_CATCH_AND_LOG
    }

protected:
    // The focused sheet, then the toolkit's own handling. Called from the
    // controls' handlers, inside their catch clauses.
    void focusInEvent(QFocusEvent* event) override
    {
        m_bFocused = true;
        UpdateStyle();
        Base::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        m_bFocused = false;
        UpdateStyle();
        Base::focusOutEvent(event);
    }

    void showEvent(QShowEvent* /*event*/) override
    {
        try {
            this->setAttribute(Qt::WA_MouseTracking);
            UpdateStyle();
        }
        LUMORA_CATCH_AND_LOG
    }

private:
    bool m_bFocused = false;
    QString m_strNormalStyle;
    QString m_strFocusedStyle;
};
