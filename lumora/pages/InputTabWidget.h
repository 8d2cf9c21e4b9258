#pragma once

#include "pages/LumoraSubWidget.h"

// The input page: the input terminal of the selected projectors.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class InputTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit InputTabWidget(QWidget* parent = nullptr);
    ~InputTabWidget() override;

public slots:
    void UpdateView() override;
};
