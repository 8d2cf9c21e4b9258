#include "pages/EdgeBlendingTabWidget.h"

EdgeBlendingTabWidget::EdgeBlendingTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    setObjectName(QStringLiteral("EdgeBlendingTabWidget"));
}

EdgeBlendingTabWidget::~EdgeBlendingTabWidget() = default;

void EdgeBlendingTabWidget::UpdateView()
{
}
