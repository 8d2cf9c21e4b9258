#include "app/ButtonAreaWidget.h"

ButtonAreaWidget::ButtonAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("ButtonAreaWidget"));
}

ButtonAreaWidget::~ButtonAreaWidget() = default;

void ButtonAreaWidget::UpdateView()
{
}
