#pragma once

#include "pages/LumoraSubWidget.h"

class GammaGraphDrawWidget;
class QFrame;
class QMouseEvent;
class QShowEvent;

namespace Ui {
class GammaGraphWidget;
}

// The gamma tone graph of the gamma page: the frame with the three value
// lines (1.0, 0.5, 0.0), a vertical line per level, the selected level's
// line drawn wider, and the curve layer (GammaGraphDrawWidget) on top,
// whose clicks it passes on. The page feeds it the points and the selected
// level; it reads no projector data itself.
class GammaGraphWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    static constexpr int MaxPoints = 100;
    // The form has one line per level of the page's six.
    static constexpr int LevelLineCount = 6;

    explicit GammaGraphWidget(QWidget* parent = nullptr);
    ~GammaGraphWidget() override;

    // Store and pass on to the curve layer.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

    // Stores the level and redraws.
    void SetSelectedLevel(int level);
    int SelectedLevel() const { return m_nSelectedLevel; }
    // Kept within 0 .. MaxPoints; no redraw.
    void SetPointCount(int count);
    int PointCount() const { return m_nPointCount; }
    // Ignored for an index outside 0 .. count - 1.
    void SetPoint(int index, int red, int green, int blue);

    GammaGraphDrawWidget* DrawWidget() const;
    QFrame* LevelLine(int k) const;

public slots:
    // Places the level lines and hands the points to the curve layer; does
    // nothing until a design style is set.
    void UpdateView() override;

signals:
    // A left-button press on the graph; sender is the curve layer.
    void Clicked(QWidget* sender, QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::GammaGraphWidget* ui = nullptr;
    QFrame* m_LevelLines[LevelLineCount] = {};
    bool m_bStyled = false;
    int m_nSelectedLevel = 0;
    int m_nPointCount = 6;
    int m_Red[MaxPoints] = {};
    int m_Green[MaxPoints] = {};
    int m_Blue[MaxPoints] = {};
};
