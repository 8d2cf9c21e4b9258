/*
 * Runs a page that edits one projector's edge blending: values flow from the record to the widgets
 * in a refresh, and from the widgets to request signals after a user change. UpdateView looks up
 * the selection and either fills the widgets through ShowProjectorValues or disables them; both
 * ways pass through UpdateControlsEnabled, which derives the states from the model profile. The
 * panel size stored by a refresh yields the drawing scales and the limits between opposite sides,
 * and m_TargetIds addresses the requests. The form must be built before anything else, since the
 * other methods use its widgets without null checks.
 */
#include "pages/EdgeBlendingTabWidget.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QResizeEvent>
#include <QShowEvent>

#include "base/EdgeSide.h"
#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/EdgeBlendingBlackLevelWidget.h"
#include "pages/EdgeBlendingDrawWidget.h"
#include "pages/EdgeBlendingInputWidget.h"
#include "pages/EdgeBlendingRules.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/Prompt.h"
#include "widgets/QCheckBoxEx.h"

using namespace EdgeBlending;

namespace {


// The drawing is 431 x 266 pixels in landscape: its last column and row.
constexpr double kDrawWidth = 430.0;
// Divided by the panel size, these give drawing pixels per panel pixel: a panel 1920 wide gets 430
// / 1920, about 0.224, so panel column 1920 falls on the drawing's last column.
constexpr double kDrawHeight = 265.0;

constexpr int kMinimumWidth = 961;
// Tied to the positions in SetPageLayout: the black-level panel starts at 586 in landscape and at
// 751 in portrait, so either height leaves it 267 rows. Moving the panel means changing the
// matching height too.
constexpr int kMinimumHeightLandscape = 853;
constexpr int kMinimumHeightPortrait = 1018;

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(QFont(QStringLiteral("メイリオ"), 11));
    label->setGeometry(geometry);
    return label;
}

// A line that is not sunken keeps QFrame's default of no frame shape, so it draws no line unless
// it is given a shape or a style later.
QFrame* MakeLine(const char* name, QWidget* parent, bool sunken)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    if (sunken) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    return line;
}

} // namespace

EdgeBlendingTabWidget::EdgeBlendingTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        setObjectName(QStringLiteral("EdgeBlendingTabWidget"));
        f_BuildForm();

        // Each drawing signal goes to the input of its own side only. In the other direction all
        // four inputs share one slot per signal: DispValueChangedEvent updates the drawing, while
        // ValueChangedEvent reaches the page and can end in a request.
        connect(m_DrawWidget, &EdgeBlendingDrawWidget::TopContChangedEvent, m_ControlTop,
                &EdgeBlendingInputWidget::OnDrawWidgetChanged);
        connect(m_DrawWidget, &EdgeBlendingDrawWidget::BtmContChangedEvent, m_ControlBottom,
                &EdgeBlendingInputWidget::OnDrawWidgetChanged);
        connect(m_DrawWidget, &EdgeBlendingDrawWidget::RgtContChangedEvent, m_ControlRight,
                &EdgeBlendingInputWidget::OnDrawWidgetChanged);
        connect(m_DrawWidget, &EdgeBlendingDrawWidget::LftContChangedEvent, m_ControlLeft,
                &EdgeBlendingInputWidget::OnDrawWidgetChanged);
        for (EdgeBlendingInputWidget* input :
             {m_ControlTop, m_ControlBottom, m_ControlRight, m_ControlLeft}) {
            connect(input, &EdgeBlendingInputWidget::DispValueChangedEvent, m_DrawWidget,
                    &EdgeBlendingDrawWidget::OnControlChanged);
            connect(input, &EdgeBlendingInputWidget::ValueChangedEvent, this,
                    &EdgeBlendingTabWidget::OnContValueChanged);
        }
        connect(m_BlackLevel, &EdgeBlendingBlackLevelWidget::BlackLevelChangedEvent, this,
                &EdgeBlendingTabWidget::OnBlackLevelChanged);
        connect(m_BlackLevel, &EdgeBlendingBlackLevelWidget::BlendCurveChangedEvent, this,
                &EdgeBlendingTabWidget::OnBlendCurveChanged);
        connect(m_BlackLevel, &EdgeBlendingBlackLevelWidget::BlackLevelResetEvent, this,
                &EdgeBlendingTabWidget::OnBlackLevelReset);
        // Connected to clicked, which setChecked does not emit, so the setChecked calls of a
        // refresh send no request. With toggled instead, showing a record's mode would send that
        // mode back. The slots carry names in Qt's automatic on_object_signal pattern; adding
        // connectSlotsByName to the form would connect them a second time.
        connect(m_CheckBoxMode, &QAbstractButton::clicked, this,
                &EdgeBlendingTabWidget::on_checkBoxMode_clicked);
        connect(m_CheckBoxMarker, &QAbstractButton::clicked, this,
                &EdgeBlendingTabWidget::on_checkBoxMaker_clicked);

        // Nothing is selected yet: everything off until the first refresh.
        UpdateControlsEnabled(false);
        // Needs its own call, because UpdateControlsEnabled sets this switch's check mark but
        // never its enabled state.
        m_CheckBoxMode->setEnabled(false);
        SetPageLayout(true);
    } LUMORA_CATCH_LOG_RETHROW
}

EdgeBlendingTabWidget::~EdgeBlendingTabWidget()
{
    // The children go before the page's own members; a focus change among
    // them must not reach the half-destroyed page.
    disconnect(m_BlackLevel, nullptr, this, nullptr);
    // Null for signal and slot cuts all connections from that input to this page. The ones between
    // the inputs and the drawing stay, as neither end is the page.
    for (EdgeBlendingInputWidget* input :
         {m_ControlTop, m_ControlBottom, m_ControlRight, m_ControlLeft})
        disconnect(input, nullptr, this, nullptr);
}

// Creates the widgets as children of m_CentralWidget, so Qt's parent ownership deletes them and
// their coordinates count from its corner. The switches at the top get their final place here; the
// drawing, the side inputs, the middle line and the black-level panel get theirs from
// SetPageLayout, because it differs between the two arrangements.
void EdgeBlendingTabWidget::f_BuildForm()
{
    m_CentralWidget = new QWidget(this);
    m_CentralWidget->setObjectName(QStringLiteral("centralWidget"));

    QWidget* c = m_CentralWidget;
    m_LabelMode = MakeLabel(tr("Mode"), "labelMode", c, QRect(20, 10, 125, 25));
    m_LabelOff = MakeLabel(tr("Off"), "labelOff", c, QRect(150, 10, 45, 25));
    m_CheckBoxMode = new QCheckBoxEx(c);
    m_CheckBoxMode->setObjectName(QStringLiteral("checkBoxMode"));
    m_CheckBoxMode->setGeometry(197, 13, 38, 20);
    m_LabelOn = MakeLabel(tr("On"), "labelOn", c, QRect(237, 10, 45, 25));

    m_LabelMarker = MakeLabel(tr("Marker"), "labelMaker", c, QRect(330, 10, 125, 25));
    m_LabelOff2 = MakeLabel(tr("Off"), "labelOff_2", c, QRect(460, 10, 45, 25));
    m_CheckBoxMarker = new QCheckBoxEx(c);
    m_CheckBoxMarker->setObjectName(QStringLiteral("checkBoxMaker"));
    m_CheckBoxMarker->setGeometry(507, 13, 38, 20);
    m_LabelOn2 = MakeLabel(tr("On"), "labelOn_2", c, QRect(547, 10, 45, 25));
    QWidget::setTabOrder(m_CheckBoxMode, m_CheckBoxMarker);

    m_LineTop = MakeLine("lineTop", c, true);
    m_LineTop->setGeometry(10, 40, 940, 3);

    m_ControlTop = new EdgeBlendingInputWidget(c);
    m_ControlTop->setObjectName(QStringLiteral("widgetControlTop"));
    m_ControlLeft = new EdgeBlendingInputWidget(c);
    m_ControlLeft->setObjectName(QStringLiteral("widgetControlLft"));
    m_DrawWidget = new EdgeBlendingDrawWidget(c);
    m_DrawWidget->setObjectName(QStringLiteral("widgetDraw"));
    m_DrawWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    m_ControlRight = new EdgeBlendingInputWidget(c);
    m_ControlRight->setObjectName(QStringLiteral("widgetControlRgt"));
    m_ControlBottom = new EdgeBlendingInputWidget(c);
    m_ControlBottom->setObjectName(QStringLiteral("widgetControlBtm"));
    // The codes come with the form, styled or not: an input without one
    // sends nothing.
    m_ControlTop->SetSideCode(Top);
    m_ControlBottom->SetSideCode(Bottom);
    m_ControlRight->SetSideCode(Right);
    m_ControlLeft->SetSideCode(Left);

    m_LineMid = MakeLine("lineMid", c, true);
    m_LineBtm = MakeLine("lineBtm", c, false);
    m_LineBtm->setGeometry(0, 0, 0, 0);
    m_BlackLevel = new EdgeBlendingBlackLevelWidget(c);
    m_BlackLevel->setObjectName(QStringLiteral("widgetBlackLevel"));
}

// Takes the side codes of the EdgeBlending namespace, not the EdgeSide numbers of the record and
// the requests. Mixing them up would pick a neighbouring side, as 1 is top here but bottom there.
EdgeBlendingInputWidget* EdgeBlendingTabWidget::SideInput(int ctl) const
{
    switch (ctl) {
    case Top: return m_ControlTop;
    case Bottom: return m_ControlBottom;
    case Right: return m_ControlRight;
    case Left: return m_ControlLeft;
    default: return nullptr;
    }
}

QList<CProjectorData*> EdgeBlendingTabWidget::GetTargetProjectors()
{
    // Reset before the early return, so that no id of an earlier selection survives. The list
    // always holds exactly one element, which f_HasTarget relies on when it calls first() without
    // a check.
    m_TargetIds = QList<int>{-1};
    QList<CProjectorData*> result;
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return result;
    int lastId = -1;
    // Only entries of kind 0 count. One such entry puts its id into m_TargetIds; with two, both
    // records are returned but the id stays -1, so the request slots send nothing. qAsConst keeps
    // the loop from detaching the shared list.
    for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_pData->m_ProjectorListSelection)) {
        if (entry.kind != 0)
            continue;
        result.append(m_pData->GetProjector(entry.id));
        lastId = entry.id;
    }
    if (result.size() == 1)
        m_TargetIds.first() = lastId;
    return result;
}

// The checks run from the outside in: the count, then the record, then its profile, each guarding
// the access after it. The profile must offer the mode both for reading and for setting, because
// the page shows the value and also changes it.
bool EdgeBlendingTabWidget::f_IsActive(const QList<CProjectorData*>& targets) const
{
    if (targets.size() != 1 || !targets.first())
        return false;
    const CProjectorData* record = targets.first();
    const CModelProfile* p = record->m_ModelProfile;
    return record->m_ConnectionState == ConnectionConnected && p && p->EdgeBlendingFunctions &&
           p->ReqEdgeBlendingMode && p->SetEdgeBlendingMode &&
           !record->m_PowerSaveStandby.GetBool();
}

void EdgeBlendingTabWidget::UpdateView()
{
    const QList<CProjectorData*> targets = GetTargetProjectors();
    if (f_IsActive(targets)) {
        ShowProjectorValues(targets.first());
        return;
    }
    // The panel would keep a pointer into a record that a deletion may
    // free while the page is inactive.
    m_BlackLevel->SetAreaData(nullptr);
    // The argument false switches off the sides, the black level, the blend curve and the marker
    // whatever the profile allows; the mode switch is then disabled separately.
    UpdateControlsEnabled(false);
    m_CheckBoxMode->setEnabled(false);
}

void EdgeBlendingTabWidget::ShowProjectorValues(CProjectorData* record)
{
    if (!record)
        return;
    // Stays usable while blending is off, since this switch is the way to turn it on; the mode
    // value only governs the other controls.
    m_CheckBoxMode->setEnabled(true);

    m_BlackLevel->SetAreaData(&record->m_BlackLevelAreas);
    m_BlackLevel->SetBlendCurve(record->m_EdgeBlendingBlendCurve.GetInt());

    // Must come before UpdateControlsEnabled, which clears the check mark again when the mode is
    // off or the profile lacks the marker functions. In the reverse order a disabled switch could
    // show as on.
    m_CheckBoxMarker->setChecked(record->GetEdgeBlendingMarker() == 1);

    // Stored before UpdateControlsEnabled runs, because f_PanelSizeKnown reads both members there
    // to decide about the side inputs. OnContValueChanged uses them later for the limits.
    m_nPanelWidth = record->m_PanelResolutionH.GetInt();
    m_nPanelHeight = record->m_PanelResolutionV.GetInt();
    const bool sizeKnown = f_PanelSizeKnown();
    // A scale of 0 leaves the inputs without drawing values; they stay
    // disabled (UpdateControlsEnabled) until the size is known.
    const double scaleV = sizeKnown ? kDrawHeight / m_nPanelHeight : 0.0;
    const double scaleH = sizeKnown ? kDrawWidth / m_nPanelWidth : 0.0;

    struct SideRow
    {
        EdgeBlendingInputWidget* input;
        int side;
        int opposite;
        int dimension;
        double scale;
    };
    // Top and bottom measure against the panel height, right and left against its width. Each row
    // also names the opposite side, whose values set the limit of this one.
    const SideRow rows[4] = {
        {m_ControlTop, EdgeSide::Top, EdgeSide::Bottom, m_nPanelHeight, scaleV},
        {m_ControlBottom, EdgeSide::Bottom, EdgeSide::Top, m_nPanelHeight, scaleV},
        {m_ControlRight, EdgeSide::Right, EdgeSide::Left, m_nPanelWidth, scaleH},
        {m_ControlLeft, EdgeSide::Left, EdgeSide::Right, m_nPanelWidth, scaleH},
    };
    const QList<CEdgeBlendingSide>& sides = record->m_EdgeBlendingSides;
    for (const SideRow& row : rows) {
        // QList::value returns a default-constructed side when the list is too short, so a record
        // whose side list is not filled yet does not cause an access out of range.
        const CEdgeBlendingSide side = sides.value(row.side);
        row.input->SetValues(side.m_Control.GetBool(), side.m_Range.m_Current.GetInt(),
                             side.m_Range.m_UpperLimit.GetInt(), side.m_Position.m_Current.GetInt(),
                             side.m_Position.m_UpperLimit.GetInt(), row.scale);
        if (sizeKnown) {
            // The limit is what the opposite side leaves over: on a panel 1080 high with a bottom
            // range of 200 and a bottom position of 50, the top gets 1080 - 200 - 50 = 830. The
            // opposite side counts even when it is switched off.
            const CEdgeBlendingSide opposite = sides.value(row.opposite);
            row.input->SetLimit(row.dimension - opposite.m_Range.m_Current.GetInt() -
                                opposite.m_Position.m_Current.GetInt());
        }
    }

    UpdateControlsEnabled(record->m_EdgeBlendingMode.GetInt() == 1);

    // Menu angles 1 and 2 select the portrait arrangement, any other value landscape.
    const int angle = record->m_MenuAngle.GetInt();
    SetPageLayout(!(angle == 1 || angle == 2));
}

// Rebuilds m_TargetIds as a side effect through GetTargetProjectors. Without a single record that
// has a profile, every flag stays false. It never changes whether the mode switch is enabled, so
// callers must do that themselves.
void EdgeBlendingTabWidget::UpdateControlsEnabled(bool modeOn)
{
    const QList<CProjectorData*> targets = GetTargetProjectors();
    const CModelProfile* p =
        targets.size() == 1 && targets.first() ? targets.first()->m_ModelProfile : nullptr;
    bool modeChecked = false;
    bool sidesOn = false;
    bool blackLevelOn = false;
    bool blendCurveOn = false;
    bool markerOn = false;
    if (p) {
        // The other flags build on this one, so modeOn false turns off every group at once. With
        // it true, each group still needs its own read and set functions, and the sides also need
        // a known panel size.
        const bool base =
            p->EdgeBlendingFunctions && p->ReqEdgeBlendingMode && p->SetEdgeBlendingMode && modeOn;
        modeChecked = base;
        sidesOn = base && p->ReqEdgeBlendingControl && p->SetEdgeBlendingControl &&
                  p->ReqEdgeBlendingRange && p->SetEdgeBlendingRange &&
                  p->ReqEdgeBlendingPosition && p->SetEdgeBlendingPosition && f_PanelSizeKnown();
        blackLevelOn = base && p->ReqEdgeBlendingBlackLevel && p->SetEdgeBlendingBlackLevel;
        blendCurveOn = base && p->ReqEdgeBlendingBlendCurve && p->SetEdgeBlendingBlendCurve;
        markerOn = base && p->ReqEdgeBlendingMarker && p->SetEdgeBlendingMarker;
    }
    m_CheckBoxMode->setChecked(modeChecked);
    // The drawing's state doubles as the memory of sidesOn: f_ApplyDesignStyle reads it back
    // through IsDrawEnabled to restore the inputs. Both must therefore be set from the same flag.
    m_DrawWidget->SetDrawEnabled(sidesOn);
    for (EdgeBlendingInputWidget* input :
         {m_ControlTop, m_ControlBottom, m_ControlRight, m_ControlLeft})
        input->SetInputEnabled(sidesOn);
    m_BlackLevel->SetControlsEnabled(blackLevelOn, blendCurveOn);
    if (markerOn) {
        m_CheckBoxMarker->setEnabled(true);
    } else {
        m_CheckBoxMarker->setChecked(false);
        m_CheckBoxMarker->setEnabled(false);
    }
}

void EdgeBlendingTabWidget::SetPageLayout(bool landscape)
{
    // Remembered so that the first show can repeat the arrangement a refresh chose while the page
    // was still hidden.
    m_bCompactLayout = landscape;
    QSize size(kMinimumWidth, landscape ? kMinimumHeightLandscape : kMinimumHeightPortrait);
    // In landscape a parent of 1200 x 800 gives a page of 1200 x 853: each direction takes the
    // larger value on its own.
    if (QWidget* parent = parentWidget())
        size = size.expandedTo(parent->size());
    resize(size);
    // Done directly as well as in resizeEvent, because Qt holds back the resize event of a hidden
    // widget until it is shown.
    m_CentralWidget->resize(size);

    if (landscape) {
        m_DrawWidget->setGeometry(261, 168, 431, 266);
        m_ControlTop->move(260, 50);
        m_ControlBottom->move(260, 433);
        m_ControlRight->move(693, 167);
        m_ControlLeft->move(0, 167);
        m_LineMid->setGeometry(10, 585, 940, 3);
        m_BlackLevel->move(0, 586);
    } else {
        m_DrawWidget->setGeometry(327, 168, 266, 431);
        m_ControlTop->move(232, 50);
        m_ControlBottom->move(232, 608);
        m_ControlRight->move(603, 247);
        m_ControlLeft->move(60, 247);
        m_LineMid->setGeometry(10, 750, 940, 3);
        m_BlackLevel->move(0, 751);
    }
}

// Does its work on the first show only. The flag is set even without a design style, so the style
// has to be assigned before that show to be applied here.
void EdgeBlendingTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (m_bStyled)
        return;
    m_bStyled = true;
    if (m_pDesignStyle)
        f_ApplyDesignStyle();
    // The arrangement the last refresh chose (landscape before any).
    SetPageLayout(m_bCompactLayout);
    setMouseTracking(true);
    // An active page keeps the mode its refresh showed.
    if (!m_CheckBoxMode->isEnabled())
        m_CheckBoxMode->setChecked(false);
}

// Needs a design style; showEvent checks the pointer before calling. The titles depend on the side
// codes that f_BuildForm assigned.
void EdgeBlendingTabWidget::f_ApplyDesignStyle()
{
    ApplyLanguageFont();
    const CDesignStyle& sheets = *m_pDesignStyle;
    m_CentralWidget->setStyleSheet(sheets[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    for (QLabel* label :
         {m_LabelMode, m_LabelOff, m_LabelOn, m_LabelMarker, m_LabelOff2, m_LabelOn2})
        label->setStyleSheet(sheets[CDesignStyle::CmnLabelStyle]);
    m_LineTop->setStyleSheet(sheets[CDesignStyle::CmnHorizonLineStyleSheet]);
    m_LineMid->setStyleSheet(sheets[CDesignStyle::CmnHorizonLineStyleSheet]);
    for (QCheckBoxEx* box : {m_CheckBoxMode, m_CheckBoxMarker}) {
        box->SetStyleSheets(sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                            sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
        box->SetArrowKeySwitch(true);
    }
    for (EdgeBlendingInputWidget* input :
         {m_ControlTop, m_ControlBottom, m_ControlLeft, m_ControlRight})
        input->SetTitle(input->SideTitle(input->SideCode()), m_pDesignStyle);
    // The style gave the value fields their disabled look; a refresh before
    // the first show may have allowed the sides already.
    for (EdgeBlendingInputWidget* input :
         {m_ControlTop, m_ControlBottom, m_ControlLeft, m_ControlRight})
        input->SetInputEnabled(m_DrawWidget->IsDrawEnabled());
    m_BlackLevel->ApplyStyle(m_pDesignStyle);
}

void EdgeBlendingTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    // No layout manager is involved: the central widget follows the page, while its children keep
    // their fixed positions and extra room appears to the right and below.
    m_CentralWidget->resize(event->size());
}

void EdgeBlendingTabWidget::on_checkBoxMode_clicked(bool checked)
{
    // The other controls follow the click at once; the next refresh
    // confirms what the projector took.
    UpdateControlsEnabled(checked);
    if (!f_HasTarget())
        return;
    // The signal passes a pointer, so it gets a local copy: a receiver cannot alter m_TargetIds
    // through it, and a refresh set off by the request does not change the list in use. The copy
    // dies when the slot returns, so receivers must use the pointer during the emit; a queued
    // connection would read it too late. The other request slots do the same.
    QList<int> targets = m_TargetIds;
    emit PJSetEdgeBlendingModeRequest(&targets, checked ? 1 : 0);
}

void EdgeBlendingTabWidget::on_checkBoxMaker_clicked(bool checked)
{
    qDebug("[EB] on_checkBoxMaker_clicked ck={%d}", checked ? 1 : 0);
    if (!f_HasTarget())
        return;
    QList<int> targets = m_TargetIds;
    emit PJSetEdgeBlendingMarkerRequest(&targets, checked ? 1 : 0);
}

// Works in two steps. The opposite input first gets its new limit, target or not, so the two sides
// stay consistent on the page; then one request goes out if there is a target. Range and position
// both enter the limit whatever valType says, and enable does not. With a width of 1920, a left
// range of 300 and a left position of 20, the right side gets a limit of 1600.
void EdgeBlendingTabWidget::OnContValueChanged(int ctl, int valType, bool enable, int range,
                                               int position)
{
    qDebug("[EB] OnContValueChanged ctl={%d} type={%d} En={%d} R={%d} P={%d}", ctl, valType,
           enable ? 1 : 0, range, position);
    int side = EdgeSide::Top;
    EdgeBlendingInputWidget* opposite = nullptr;
    int dimension = 0;
    // The unqualified names are the side codes of the inputs and the EdgeSide names the numbers
    // for the request; this switch translates one into the other.
    switch (ctl) {
    case Top:
        side = EdgeSide::Top;
        opposite = m_ControlBottom;
        dimension = m_nPanelHeight;
        break;
    case Bottom:
        side = EdgeSide::Bottom;
        opposite = m_ControlTop;
        dimension = m_nPanelHeight;
        break;
    case Right:
        side = EdgeSide::Right;
        opposite = m_ControlLeft;
        dimension = m_nPanelWidth;
        break;
    case Left:
        side = EdgeSide::Left;
        opposite = m_ControlRight;
        dimension = m_nPanelWidth;
        break;
    default: break;
    }
    // Without a panel size there is no limit to give.
    if (opposite && f_PanelSizeKnown())
        opposite->SetLimit(dimension - range - position);

    if (!f_HasTarget())
        return;
    QList<int> targets = m_TargetIds;
    // Only the value that changed is sent, though the input reports all three each time.
    switch (valType) {
    case KindOnOff: emit PJSetEdgeBlendingControlRequest(&targets, side, enable ? 1 : 0); break;
    case KindRange: emit PJSetEdgeBlendingRangeRequest(&targets, side, range); break;
    case KindPosition: emit PJSetEdgeBlendingPositionRequest(&targets, side, position); break;
    default: break;
    }
}

void EdgeBlendingTabWidget::OnBlackLevelChanged(int positionIndex, int parameterIndex, int val)
{
    qDebug("[EB] OnBlackLevelChanged positionIndex={%d} parameterIndex={%d} val={%d}",
           positionIndex, parameterIndex, val);
    if (!f_HasTarget())
        return;
    QList<int> targets = m_TargetIds;
    emit PJSetEdgeBlendingBlackLevelRequest(&targets, positionIndex, parameterIndex, val);
}

void EdgeBlendingTabWidget::OnBlackLevelReset(int positionIndex, int val)
{
    qDebug("[EB] OnBlackLevelReset positionIndex={%d} val={%d}", positionIndex, val);
    if (!f_HasTarget())
        return;
    // Asks before sending and names the area concerned; on cancel nothing is sent.
    if (!ConfirmOkCancel(tr("Lumora"),
                         tr("Reset the black level setting values in the following areas.\nIs it OK?")
                             + QStringLiteral("\n\n") + m_BlackLevel->GetAreaName(positionIndex),
                         QMessageBox::Question))
        return;
    QList<int> targets = m_TargetIds;
    // Carries the area and the value but no parameter index, unlike the request in
    // OnBlackLevelChanged.
    emit PJSetEdgeBlendingBlackLevelRequest(&targets, positionIndex, val);
}

void EdgeBlendingTabWidget::OnBlendCurveChanged(int val)
{
    qDebug("[EB] OnBlendCurveChanged val={%d}", val);
    if (!f_HasTarget())
        return;
    QList<int> targets = m_TargetIds;
    emit PJSetEdgeBlendingBlendCurveRequest(&targets, val);
}
