#pragma once

#include "pages/LumoraSubWidget.h"

// The gamma page: the gamma tone of the selected projectors.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class GammaTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit GammaTabWidget(QWidget* parent = nullptr);
    ~GammaTabWidget() override;

    // The page's own setters; they reach the base and, once the page has
    // them, its child widgets.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

public slots:
    void UpdateView() override;
};
