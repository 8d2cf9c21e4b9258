#pragma once

#include <QList>

#include "pages/LumoraSubWidget.h"

class CProjectorData;
class EdgeBlendingBlackLevelWidget;
class EdgeBlendingDrawWidget;
class EdgeBlendingInputWidget;
class QCheckBoxEx;
class QFrame;
class QLabel;

// The "Edge Blending" page: the edge blending of exactly one projector.
// The mode and marker switches, four side inputs (on/off, range and
// position of top, bottom, left and right), the drawing of the panel with
// its blend zones, and the black-level and blend-curve panel. The page
// wires these to one another, keeps the limit that each side leaves the
// opposite one, enables the controls by the model profile's flags, shows
// the target record's values and turns every user change into a request.
//
// Any selection other than one connected, awake projector with the
// edge-blending functions leaves the page disabled; the target list then
// holds -1 and nothing is sent.
//
// Side numbers on the wire (requests, the record's side list): 0 top,
// 1 bottom, 2 right, 3 left. Inside the side widgets the side codes run
// 1 top, 2 bottom, 3 right, 4 left; only this page translates.
//
// While the panel size is unknown (0 in the record) the side inputs and
// the drawing stay disabled and no limits are set: the drawing scales
// would be divisions by zero. The rest of the page stays usable.
class EdgeBlendingTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit EdgeBlendingTabWidget(QWidget* parent = nullptr);
    ~EdgeBlendingTabWidget() override;

    // True for the landscape arrangement, which needs at least 855 pixels
    // of height, false for the portrait one, which needs 1020; true after
    // construction and switched by SetPageLayout. The main area reads it to
    // size the page.
    bool IsCompactLayout() const { return m_bCompactLayout; }
    void SetCompactLayout(bool compact) { m_bCompactLayout = compact; }

    // The one-element target list of every request: the target's id or -1.
    const QList<int>& TargetIds() const { return m_TargetIds; }
    int PanelWidth() const { return m_nPanelWidth; }
    int PanelHeight() const { return m_nPanelHeight; }

    // The form's controls, for the main area and the tests.
    QCheckBoxEx* ModeCheckBox() const { return m_CheckBoxMode; }
    QCheckBoxEx* MarkerCheckBox() const { return m_CheckBoxMarker; }
    EdgeBlendingDrawWidget* DrawWidget() const { return m_DrawWidget; }
    // By side code: 1 top, 2 bottom, 3 right, 4 left; null for any other.
    EdgeBlendingInputWidget* SideInput(int ctl) const;
    EdgeBlendingBlackLevelWidget* BlackLevelWidget() const { return m_BlackLevel; }

    // Rebuilds the target ids and gives the target records (a null record
    // included), in selection order; empty without a store or while the
    // laid-out list is empty.
    QList<CProjectorData*> GetTargetProjectors();
    void UpdateControlsEnabled(bool modeOn);
    void ShowProjectorValues(CProjectorData* record);
    // Sizes the page to the larger of its parent's size and the minimum of
    // the arrangement (the minimum alone without a parent) and places the
    // widgets.
    void SetPageLayout(bool landscape);

public slots:
    void UpdateView() override;
    void on_checkBoxMode_clicked(bool checked);
    void on_checkBoxMaker_clicked(bool checked);
    void OnContValueChanged(int ctl, int valType, bool enable, int range, int position);
    void OnBlackLevelChanged(int positionIndex, int parameterIndex, int val);
    void OnBlackLevelReset(int positionIndex, int val);
    void OnBlendCurveChanged(int val);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void f_BuildForm();
    void f_ApplyDesignStyle();
    bool f_IsActive(const QList<CProjectorData*>& targets) const;
    bool f_PanelSizeKnown() const { return m_nPanelWidth > 0 && m_nPanelHeight > 0; }
    bool f_HasTarget() const { return m_TargetIds.first() != -1; }

    QWidget* m_CentralWidget = nullptr;
    QFrame* m_LineTop = nullptr;
    EdgeBlendingDrawWidget* m_DrawWidget = nullptr;
    QLabel* m_LabelMode = nullptr;
    QLabel* m_LabelOff = nullptr;
    QLabel* m_LabelOn = nullptr;
    QCheckBoxEx* m_CheckBoxMode = nullptr;
    QLabel* m_LabelMarker = nullptr;
    QLabel* m_LabelOff2 = nullptr;
    QLabel* m_LabelOn2 = nullptr;
    QCheckBoxEx* m_CheckBoxMarker = nullptr;
    EdgeBlendingInputWidget* m_ControlTop = nullptr;
    EdgeBlendingInputWidget* m_ControlBottom = nullptr;
    EdgeBlendingInputWidget* m_ControlLeft = nullptr;
    EdgeBlendingInputWidget* m_ControlRight = nullptr;
    QFrame* m_LineMid = nullptr;
    QFrame* m_LineBtm = nullptr;
    EdgeBlendingBlackLevelWidget* m_BlackLevel = nullptr;

    bool m_bStyled = false;
    int m_nPanelWidth = 0;
    int m_nPanelHeight = 0;
    QList<int> m_TargetIds{-1};
    bool m_bCompactLayout = true;
};
