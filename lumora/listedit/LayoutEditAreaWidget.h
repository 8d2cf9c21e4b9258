#pragma once

#include <QList>
#include <QString>
#include "pages/LumoraSubWidget.h"
#include "store/ListSelectionInfo.h"

class CDesignStyle;
class CLumoraData;
class LayoutEditWidget;
class QPaintEvent;
class QShowEvent;

namespace Ui {
class LayoutEditAreaWidget;
}

// The layout area of the projector list editor: the layout canvas under a
// title and two buttons for the layout's orientation. The buttons show the
// look of the chosen orientation at once and ask for it with
// SetOrientationRequest; the stored orientation comes back through the
// next UpdateView, which sets their look again. The canvas's requests and
// selection reports pass through unchanged.
class LayoutEditAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit LayoutEditAreaWidget(QWidget* parent = nullptr);
    ~LayoutEditAreaWidget() override;

    // Each goes to the area (the page base's) and then to the canvas.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);
    // Both lists stay the owner's; set before the first UpdateView.
    void SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                  QList<int>* layoutedProjectors);

    LayoutEditWidget* Canvas() const;
    // The orientation whose look the buttons show (0 landscape, 1 portrait).
    int GetShownOrientation() const { return m_nShownOrientation; }

public slots:
    void UpdateView() override;
    void on_pushButtonLandscape_clicked();
    void on_pushButtonPortrait_clicked();
    void OnMoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x, int y);

signals:
    // 0 landscape, 1 portrait.
    void SetOrientationRequest(int orientation);
    void MoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x, int y);
    void LayoutEditSelectionChanged(int layoutIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void f_ApplyStyles();
    // Styles the button of the orientation as selected, the other one not.
    void f_ShowOrientation(int orientation);

    Ui::LayoutEditAreaWidget* ui = nullptr;
    QList<PJ_LIST_SELECTION_INFO>* m_pSelection = nullptr;
    bool m_bShown = false;
    int m_nShownOrientation = 0;
};
