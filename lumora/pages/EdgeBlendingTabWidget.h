#pragma once

#include "pages/LumoraSubWidget.h"

// The edge-blending page: ranges, positions, black level, curve and markers.
//
// Not built yet: the page is empty, emits no request and has nothing to
// refresh; the real page replaces this body under the same name.
class EdgeBlendingTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit EdgeBlendingTabWidget(QWidget* parent = nullptr);
    ~EdgeBlendingTabWidget() override;

    // True for the arrangement that needs at least 855 pixels of height,
    // false for the one that needs 1020; true after construction. The main
    // area reads it to size the page.
    bool IsCompactLayout() const { return m_bCompactLayout; }
    void SetCompactLayout(bool compact) { m_bCompactLayout = compact; }

public slots:
    void UpdateView() override;

private:
    bool m_bCompactLayout = true;
};
