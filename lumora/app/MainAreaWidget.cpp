#include "app/MainAreaWidget.h"

#include "core/ExceptionLog.h"
#include "widgets/DesignStyle.h"

#include <QShowEvent>

MainAreaWidget::MainAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("MainAreaWidget"));
    setAttribute(Qt::WA_StyledBackground, true);
}

MainAreaWidget::~MainAreaWidget() = default;

void MainAreaWidget::UpdateView()
{
}

void MainAreaWidget::showEvent(QShowEvent* event)
{
    try {
        if (m_bShown)
            return;
        m_bShown = true;
        ApplyLanguageFont();
        if (m_pDesignStyle)
            setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::MainAreaCentralWidgetStyle));
    } LUMORA_CATCH_AND_LOG
    Q_UNUSED(event);
}
