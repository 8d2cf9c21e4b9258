#include "autoadjust/AutoAdjustTabWidget.h"

AutoAdjustTabWidget::AutoAdjustTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("AutoAdjustTabWidget"));
}

AutoAdjustTabWidget::~AutoAdjustTabWidget() = default;

void AutoAdjustTabWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
}

void AutoAdjustTabWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
}

void AutoAdjustTabWidget::UpdateView()
{
}
