#pragma once

#include "pages/LumoraSubWidget.h"

class QShowEvent;

// The main area of Lumora's window: the tabs of the adjustment pages and
// the embedded correction tool. It forwards its pages' request signals as
// its own and emits OnTabChanged with the index of the page the user
// turned to.
//
// The pages are not built yet: the area shows its background only, and
// UpdateView has nothing to refresh.
class MainAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit MainAreaWidget(QWidget* parent = nullptr);
    ~MainAreaWidget() override;

public slots:
    void UpdateView() override;

signals:
    void OnTabChanged(int index);

protected:
    // The first show applies the language font and the style sheet; later
    // shows do nothing.
    void showEvent(QShowEvent* event) override;

private:
    bool m_bShown = false;
};
