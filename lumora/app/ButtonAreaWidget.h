#pragma once

#include "pages/LumoraSubWidget.h"

// The row of page buttons above the main area. A click on a page button
// emits OnTabChangeButtonClicked with the page index (0 Input ... 7 Multi
// Screen); UpdateView marks the data store's current page.
//
// The buttons are not built yet: the area is empty, and UpdateView has
// nothing to mark.
class ButtonAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ButtonAreaWidget(QWidget* parent = nullptr);
    ~ButtonAreaWidget() override;

public slots:
    void UpdateView() override;

signals:
    void OnTabChangeButtonClicked(int index);
};
