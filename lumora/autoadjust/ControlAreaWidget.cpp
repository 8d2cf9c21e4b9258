#include "autoadjust/ControlAreaWidget.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"

#include <QShowEvent>

ControlAreaWidget::ControlAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("ControlAreaWidget"));
    // The background of the style sheet is painted only with this set.
    setAttribute(Qt::WA_StyledBackground, true);
}

ControlAreaWidget::~ControlAreaWidget() = default;

void ControlAreaWidget::UpdateView()
{
}

void ControlAreaWidget::showEvent(QShowEvent* event)
{
    try {
        if (m_bShown)
            return;
        m_bShown = true;
        ApplyLanguageFont();
        if (m_pDesignStyle)
            setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::CmnCentralBackgroundStyleSheet));
    } LUMORA_CATCH_AND_LOG
    Q_UNUSED(event);
}
