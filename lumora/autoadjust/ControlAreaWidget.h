#pragma once

#include "pages/LumoraSubWidget.h"

class QShowEvent;

// The test-pattern control area below the main area of Lumora's window.
// It emits PJSetTestPatternModeRequest, PJSetTestPatternTypeRequest and
// PJSetTestPatternWhiteRequest (declared by the page base) for the
// selected projectors.
//
// Its controls are not built yet: the area shows its background only and
// UpdateView has nothing to refresh, so the window's layout, wiring and
// refresh calls already work with it in place.
class ControlAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ControlAreaWidget(QWidget* parent = nullptr);
    ~ControlAreaWidget() override;

public slots:
    void UpdateView() override;

protected:
    // The first show applies the language font and the style sheet; later
    // shows do nothing.
    void showEvent(QShowEvent* event) override;

private:
    bool m_bShown = false;
};
