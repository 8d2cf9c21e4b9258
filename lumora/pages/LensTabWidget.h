#pragma once

#include "pages/LumoraSubWidget.h"

// The lens page: zoom, focus, shift, memories and calibration.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class LensTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit LensTabWidget(QWidget* parent = nullptr);
    ~LensTabWidget() override;

public slots:
    void UpdateView() override;
};
