#include "pages/GammaTabWidget.h"

GammaTabWidget::GammaTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("GammaTabWidget"));
}

GammaTabWidget::~GammaTabWidget() = default;

void GammaTabWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
}

void GammaTabWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
}

void GammaTabWidget::UpdateView()
{
}
