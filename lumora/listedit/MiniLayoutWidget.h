#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "store/ListSelectionInfo.h"

class CDesignStyle;
class CLumoraData;
class LayoutProjectorWidget;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;

// The small picture of the current layout in the projector list pane: up
// to six projector tiles, scaled so that the used part of the grid fills
// the 267 x 157 widget. Tiles of selected projectors are marked. A click on
// a tile, or Space or Return on a focused one, emits ProjectorClicked with
// the tile's number; the pane selects that projector. Nothing here moves.
//
// It takes the store, the design style and the pane's two lists as the
// pane's sub-widgets do (SetData, SetDesignStyle, SetLists, UpdateView).
class MiniLayoutWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TileCount = 6;
    static constexpr int PreviewWidth = 267;
    static constexpr int PreviewHeight = 157;

    explicit MiniLayoutWidget(QWidget* parent = nullptr);
    ~MiniLayoutWidget() override;

    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);
    // Both lists stay the owner's; set before the first UpdateView.
    void SetLists(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                  QList<int>* layoutedProjectors);

    // The rectangle of the tile at a position, scaled over the cells of the
    // laid-out positions; the tile stands 3 px right of and below it.
    QRect GetTileRect(int position) const;

    // Gives the focus to the widget (a tile of GetFocusWidget), for other
    // reasons, so that the pane can give it back after it changed its tree.
    void RestoreFocus(QWidget* widget);
    // The tile that has the keyboard focus, or null.
    QWidget* GetFocusWidget() const;

    // The tiles projectorItem1 to projectorItem6.
    LayoutProjectorWidget* Tile(int index) const;

public slots:
    void UpdateView();
    void OnClicked(int num);

signals:
    // layoutNum is the tile's number 1 to 6 (its position + 1).
    void ProjectorClicked(int layoutNum, bool isCtrlPressed);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConnectTiles();
    void f_OnTileMousePressed(QWidget* widget, QMouseEvent* event);
    void f_ApplyStyles();
    int f_LayoutedCount() const;
    int f_FocusedTileIndex() const;
    int f_Language() const;

    CLumoraData* m_pData = nullptr;
    CDesignStyle* m_pStyle = nullptr;
    QList<PJ_LIST_SELECTION_INFO>* m_pSelection = nullptr;
    QList<int>* m_pLayouted = nullptr;
    bool m_bShown = false;

    // The modifiers of the press that leads to the next click; the click
    // signal carries none, and the platform may report no keyboard state.
    bool m_bPressModifiersKnown = false;
    Qt::KeyboardModifiers m_PressModifiers;

    QWidget* m_pCentralWidget = nullptr;
    QList<LayoutProjectorWidget*> m_Tiles;
};
