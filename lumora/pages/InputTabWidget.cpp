#include "pages/InputTabWidget.h"

InputTabWidget::InputTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("InputTabWidget"));
}

InputTabWidget::~InputTabWidget() = default;

void InputTabWidget::UpdateView()
{
}
