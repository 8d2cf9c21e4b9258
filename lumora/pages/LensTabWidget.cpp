#include "pages/LensTabWidget.h"

LensTabWidget::LensTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("LensTabWidget"));
}

LensTabWidget::~LensTabWidget() = default;

void LensTabWidget::UpdateView()
{
}
