#include "pages/PictureTabWidget.h"

PictureTabWidget::PictureTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("PictureTabWidget"));
}

PictureTabWidget::~PictureTabWidget() = default;

void PictureTabWidget::UpdateView()
{
}
