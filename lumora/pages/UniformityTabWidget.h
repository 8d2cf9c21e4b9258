#pragma once

#include "pages/LumoraSubWidget.h"

// The uniformity page: the grid of R/G/B correction values.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class UniformityTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit UniformityTabWidget(QWidget* parent = nullptr);
    ~UniformityTabWidget() override;

public slots:
    void UpdateView() override;
};
