#pragma once

#include "pages/LumoraSubWidget.h"

// The multi-screen page: the automatic adjustment of blended projectors.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class AutoAdjustTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit AutoAdjustTabWidget(QWidget* parent = nullptr);
    ~AutoAdjustTabWidget() override;

    // The page's own setters; they reach the base and, once the page has
    // them, its child widgets.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

public slots:
    void UpdateView() override;
};
