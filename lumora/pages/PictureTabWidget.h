#pragma once

#include "pages/LumoraSubWidget.h"

// The picture page: picture presets, gains, gamma, white balance and light.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class PictureTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit PictureTabWidget(QWidget* parent = nullptr);
    ~PictureTabWidget() override;

public slots:
    void UpdateView() override;
};
