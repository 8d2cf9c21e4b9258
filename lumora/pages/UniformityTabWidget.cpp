#include "pages/UniformityTabWidget.h"

UniformityTabWidget::UniformityTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("UniformityTabWidget"));
}

UniformityTabWidget::~UniformityTabWidget() = default;

void UniformityTabWidget::UpdateView()
{
}
