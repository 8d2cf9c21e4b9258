/*
 * Builds the lens page and turns its controls into requests for the selected projectors.
 * UpdateView collects the connected projectors of the selection and folds their values into one
 * display, or clears and disables the controls when none is awake. Drive buttons work as press and
 * stop: the press records its targets under a lens-control kind, and the stop takes that record
 * back and adds the current targets. Switches, menu angle, orientation and memory buttons send one
 * request to the current targets, some after a confirmation. Requests leave as signals that carry
 * a pointer to a list of projector ids.
 */
#include "pages/LensTabWidget.h"

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/LensControlPanelWidget.h"
#include "pages/LensFocusWidget.h"
#include "store/LumoraData.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/LongPressAdjustmentButton.h"
#include "widgets/Prompt.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"
#include "widgets/QRadioButtonEx.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Lens-control kinds and drive values of the lens-control command.
constexpr int kKindZoom = 0;
// Shared by the one-row focus drive and the centre row of the two-row drive. Only one of the two
// is visible at a time, so they can use the same entry in m_DriveTargets.
constexpr int kKindFocus = 1;
constexpr int kKindHorizontal = 2;
constexpr int kKindVertical = 3;
// Must equal the periphery kind in LensFocusWidget.cpp, because OnFocControlStop uses the number
// it receives from there as the key for f_StopTargets.
constexpr int kKindPeriphery = 6;
constexpr int kDrivePlus = 127;
constexpr int kDriveMinus = 129;

// Orientation value by row of the orientation box.
constexpr int kOrientationOfRow[] = {4, 0, 1, 2, 3};
// Length of both orientation tables, which must keep the same row order. Row 2, for example, is
// shown as "Ceiling Rear" and sent as orientation 1. A new entry needs a line in each table and a
// higher count here.
constexpr int kOrientationRows = 5;

// The places of the zoom row below the one-row and the two-row focus drive.
const QPoint kZoomBelowFocus(248, 134);
// The two-row drive sits at y 28 and is 125 high, so it ends at 153 and the zoom row follows at
// 158. Its rows start at x 220 + 10 + 18 = 248, which is why the zoom row keeps the same x in both
// places.
const QPoint kZoomBelowFocusSet(248, 158);

const char* const kOrientationTexts[kOrientationRows] = {
    QT_TRANSLATE_NOOP("LensTabWidget", "Auto"),
    QT_TRANSLATE_NOOP("LensTabWidget", "Desktop Front"),
    QT_TRANSLATE_NOOP("LensTabWidget", "Ceiling Rear"),
    QT_TRANSLATE_NOOP("LensTabWidget", "Desktop Rear"),
    QT_TRANSLATE_NOOP("LensTabWidget", "Ceiling Front"),
};

QFont FormFont(int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("メイリオ"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The record must not be null. Entries of m_TargetRecords meet this because UpdateTargets drops
// ids without a record; other callers check first.
bool IsAwake(const CProjectorData* record)
{
    return !record->m_PowerSaveStandby.GetBool();
}

} // namespace

LensTabWidget::LensTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        // The order matters: f_ConnectDrives uses the widgets that f_SetupForm creates, and
        // connectSlotsByName finds only children that already exist and carry their object names.
        f_SetupForm();
        f_ConnectDrives();
        // The switches, radio buttons, box and push buttons by their names.
        QMetaObject::connectSlotsByName(this);
    } LUMORA_CATCH_LOG_RETHROW
}

LensTabWidget::~LensTabWidget()
{
    // The focus leaves a drive button while the form goes down; its stop
    // must not reach this half-destroyed page.
    for (QObject* source :
         {static_cast<QObject*>(m_FocusSet), static_cast<QObject*>(m_Focus),
          static_cast<QObject*>(m_Zoom), static_cast<QObject*>(m_ShiftTop),
          static_cast<QObject*>(m_ShiftBottom), static_cast<QObject*>(m_ShiftLeft),
          static_cast<QObject*>(m_ShiftRight)}) {
        // This drops all connections from the source to the page, whatever the signal. A further
        // signal of these widgets needs no change here, but a further widget connected in
        // f_ConnectDrives must join the list.
        if (source)
            source->disconnect(this);
    }
    // The angle buttons report focus changes to OnRadioFocusIn, which reads the button group and
    // may move the focus. That must not run while the children are being deleted.
    for (QRadioButtonEx* angle : {m_Angle0, m_Angle90, m_Angle270}) {
        if (angle)
            angle->disconnect(this);
    }
}

// Creates the controls at fixed positions on m_CentralWidget. The object names are part of the
// wiring: connectSlotsByName matches "checkBoxShutter" with on_checkBoxShutter_clicked, so
// renaming one without the other leaves the control without effect.
void LensTabWidget::f_SetupForm()
{
    setObjectName(QStringLiteral("LensTabWidget"));
    resize(982, 632);
    m_CentralWidget = new QWidget(this);
    m_CentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_CentralWidget->setGeometry(0, 0, 982, 632);
    QWidget* c = m_CentralWidget;

    auto label = [&](const char* name, const QString& text, const QRect& place, int pointSize,
                     bool bold, Qt::Alignment align) {
        auto* l = new QLabel(c);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setFont(FormFont(pointSize, bold));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setText(text);
        return l;
    };
    // Row labels are 34 high, and the other helpers line up with that height. A toggle is 20 high
    // and is moved down by 7, which centres it: 7 + 20 + 7 = 34.
    auto rowLabel = [&](const char* name, const QString& text, int y) {
        return label(name, text, QRect(30, y, 220, 34), 16, true, Qt::AlignLeft);
    };
    auto button = [&](const char* name, const QString& text, const QRect& place) {
        auto* b = new CustomStylePushButton(c);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->setFont(FormFont(11, true));
        b->setText(text);
        return b;
    };
    // Drive buttons get no text here; their look comes from the style sheets set in
    // ApplyDesignStyle. They are connected by hand in f_ConnectDrives, since their press and stop
    // signals have no slots named for automatic connection.
    auto driveButton = [&](const char* name, const QRect& place) {
        auto* b = new LongPressAdjustmentButton(c);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->setFont(FormFont(11));
        return b;
    };
    auto toggle = [&](const char* name, int x, int y) {
        auto* box = new QCheckBoxEx(c);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(x, y + 7, 38, 20);
        box->setFont(FormFont(11));
        return box;
    };
    auto radio = [&](const char* name, const QString& text, const QRect& place, int pointSize) {
        auto* r = new QRadioButtonEx(c);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(place);
        r->setFont(FormFont(pointSize));
        r->setText(text);
        return r;
    };

    m_LabelTitle =
        label("labelLC", tr("Lens Control"), QRect(30, 20, 200, 34), 16, true, Qt::AlignLeft);

    // The drives: focus above zoom in the middle of the top.
    m_FocusSet = new LensFocusWidget(c);
    m_FocusSet->setObjectName(QStringLiteral("widgetFocusSet"));
    m_FocusSet->move(220, 28);
    m_Focus = new LensControlPanelWidget(c);
    m_Focus->setObjectName(QStringLiteral("widgetFocus"));
    m_Focus->move(248, 94);
    m_Zoom = new LensControlPanelWidget(c);
    m_Zoom->setObjectName(QStringLiteral("widgetZoom"));
    m_Zoom->move(kZoomBelowFocus);

    // The shift cross at the top right.
    m_LabelShift =
        label("labelShift", tr("Shift"), QRect(750, 16, 100, 30), 11, false, Qt::AlignHCenter);
    m_ShiftTop = driveButton("pushButtonSftTop", QRect(760, 50, 80, 36));
    m_ShiftTop->setIconSize(QSize(16, 16));
    m_ShiftLeft = driveButton("pushButtonSftLft", QRect(670, 94, 80, 36));
    m_ShiftHome = button("pushButtonSftHome", tr("Home"), QRect(760, 94, 80, 36));
    m_ShiftRight = driveButton("pushButtonSftRgt", QRect(850, 94, 80, 36));
    m_ShiftBottom = driveButton("pushButtonSftBtm", QRect(760, 138, 80, 36));

    // One row each below, label at the left.
    const int controlX = 260;
    rowLabel("labelShutter", tr("Shutter"), 200);
    label("labelOpen", tr("Open"), QRect(controlX, 200, 70, 34), 11, false, Qt::AlignRight);
    m_Shutter = toggle("checkBoxShutter", controlX + 78, 200);
    label("labelClose", tr("Close"), QRect(controlX + 124, 200, 70, 34), 11, false, Qt::AlignLeft);

    rowLabel("labelShutter_2", tr("Calibration"), 245);
    m_CalibExe = button("pushButtonCalibExe", tr("Execute"), QRect(controlX, 247, 110, 30));

    rowLabel("labelShutter_3", tr("Lens Memory"), 290);
    m_LMStore = button("pushButtonLMStore", tr("Store"), QRect(controlX, 292, 110, 30));
    m_LMMove = button("pushButtonLMMove", tr("Move"), QRect(controlX + 120, 292, 110, 30));
    m_LMReset = button("pushButtonLMReset", tr("Reset"), QRect(controlX + 240, 292, 110, 30));

    rowLabel("labelShutter_4", tr("Ref.Lens Memory"), 335);
    const int indentX = 60;
    m_Profile1 = radio("radioButtonPro1", tr("Profile 1"), QRect(indentX, 374, 110, 30), 11);
    m_Profile2 = radio("radioButtonPro2", tr("Profile 2"), QRect(indentX + 115, 374, 110, 30), 11);
    m_ProfileGroup = new QButtonGroup(this);
    m_ProfileGroup->setObjectName(QStringLiteral("buttonGroupProfile"));
    m_ProfileGroup->setExclusive(true);
    m_ProfileGroup->addButton(m_Profile1);
    m_ProfileGroup->addButton(m_Profile2);
    // One profile is checked from the start and the exclusive group keeps it so. f_CheckedProfile
    // relies on this when it takes "not Profile 2" to mean Profile 1.
    m_Profile1->setChecked(true);
    m_RLMStore = button("pushButtonRLMStore", tr("Store"), QRect(indentX + 260, 374, 110, 30));
    m_RLMMove = button("pushButtonRLMMove", tr("Move"), QRect(indentX + 380, 374, 110, 30));
    m_RLMReset = button("pushButtonRLMReset", tr("Reset"), QRect(indentX + 500, 374, 110, 30));

    label("labelMode", tr("Load By Signal"), QRect(indentX, 410, 170, 34), 11, false,
          Qt::AlignLeft);
    label("labelOff", tr("Off"), QRect(controlX, 410, 70, 34), 11, false, Qt::AlignRight);
    m_LoadBySignal = toggle("checkBoxLoadBySig", controlX + 78, 410);
    label("labelOn", tr("On"), QRect(controlX + 124, 410, 70, 34), 11, false, Qt::AlignLeft);
    label("labelFM", tr("Forced Mute"), QRect(indentX, 446, 170, 34), 11, false, Qt::AlignLeft);
    label("labelOff_2", tr("Off"), QRect(controlX, 446, 70, 34), 11, false, Qt::AlignRight);
    m_ForcedMute = toggle("checkBoxForceMute", controlX + 78, 446);
    label("labelOn_2", tr("On"), QRect(controlX + 124, 446, 70, 34), 11, false, Qt::AlignLeft);

    rowLabel("labelShutter_5", tr("Menu Angle"), 492);
    m_Angle0 = radio("radioButtonMA_0", tr("0°"), QRect(controlX, 494, 80, 30), 9);
    m_Angle90 = radio("radioButtonMA_90", tr("90°"), QRect(controlX + 90, 494, 80, 30), 9);
    m_Angle270 = radio("radioButtonMA_270", tr("270°"), QRect(controlX + 180, 494, 80, 30), 9);
    m_AngleGroup = new QButtonGroup(this);
    m_AngleGroup->setObjectName(QStringLiteral("buttonGroupAngle"));
    m_AngleGroup->setExclusive(true);
    for (QRadioButtonEx* angle : {m_Angle0, m_Angle90, m_Angle270})
        m_AngleGroup->addButton(angle);

    QLabel* orientationLabel = rowLabel("labelOrientation", tr("Orientation"), 540);
    m_Orientation = new QComboBoxEx(c);
    m_Orientation->setObjectName(QStringLiteral("comboBoxOrientation"));
    m_Orientation->setGeometry(controlX, 542, 220, 30);
    m_Orientation->setFont(FormFont(11));

    // Runs after the last label has been created, since later ones would be missed. Searching
    // direct children only leaves out labels inside the drive rows, which get their look through
    // SetPanelStyle. The orientation label is held back and so does not receive the common label
    // style.
    for (QLabel* each : c->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (each != orientationLabel)
            m_StyledLabels << each;
    }

    QWidget* order[] = {m_ShiftTop,     m_ShiftLeft,  m_ShiftHome, m_ShiftRight, m_ShiftBottom,
                        m_Shutter,      m_CalibExe,   m_LMStore,   m_LMMove,     m_LMReset,
                        m_Profile1,     m_Profile2,   m_RLMStore,  m_RLMMove,    m_RLMReset,
                        m_LoadBySignal, m_ForcedMute, m_Angle0,    m_Angle90,    m_Angle270};
    // Each call places one control right after the one before it, so the pairs have to be set from
    // front to back. The array is the Tab order; a new control belongs at its place in it.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Connects the signals that carry a press or a stop. Both buttons of a shift axis share one stop
// slot, because the stop request names the axis and not the direction.
void LensTabWidget::f_ConnectDrives()
{
    connect(m_Zoom, &LensControlPanelWidget::PlusChangeEvent, this,
            &LensTabWidget::OnZoomPlusChanged);
    connect(m_Zoom, &LensControlPanelWidget::MinusChangeEvent, this,
            &LensTabWidget::OnZoomMinusChanged);
    connect(m_Zoom, &LensControlPanelWidget::ControlSendStop, this,
            &LensTabWidget::OnZoomControlSendStop);
    connect(m_Focus, &LensControlPanelWidget::PlusChangeEvent, this,
            &LensTabWidget::OnFocusPlusChanged);
    connect(m_Focus, &LensControlPanelWidget::MinusChangeEvent, this,
            &LensTabWidget::OnFocusMinusChanged);
    connect(m_Focus, &LensControlPanelWidget::ControlSendStop, this,
            &LensTabWidget::OnFocusControlSendStop);
    connect(m_FocusSet, &LensFocusWidget::FocCenterEvent, this, &LensTabWidget::OnFocCenterChanged);
    connect(m_FocusSet, &LensFocusWidget::FocPeripheryEvent, this,
            &LensTabWidget::OnFocPeripheryChanged);
    connect(m_FocusSet, &LensFocusWidget::FocBtmControlSendStop, this,
            &LensTabWidget::OnFocControlStop);
    connect(m_ShiftTop, &LongPressAdjustmentButton::ControlConfirmed, this,
            &LensTabWidget::OnShiftTopChanged);
    connect(m_ShiftBottom, &LongPressAdjustmentButton::ControlConfirmed, this,
            &LensTabWidget::OnShiftBtmChanged);
    connect(m_ShiftTop, &LongPressAdjustmentButton::ControlStop, this,
            &LensTabWidget::OnShiftTopBtmControlStop);
    connect(m_ShiftBottom, &LongPressAdjustmentButton::ControlStop, this,
            &LensTabWidget::OnShiftTopBtmControlStop);
    connect(m_ShiftRight, &LongPressAdjustmentButton::ControlConfirmed, this,
            &LensTabWidget::OnShiftRgtChanged);
    connect(m_ShiftLeft, &LongPressAdjustmentButton::ControlConfirmed, this,
            &LensTabWidget::OnShiftLftChanged);
    connect(m_ShiftRight, &LongPressAdjustmentButton::ControlStop, this,
            &LensTabWidget::OnShiftRgtLftControlStop);
    connect(m_ShiftLeft, &LongPressAdjustmentButton::ControlStop, this,
            &LensTabWidget::OnShiftRgtLftControlStop);
    for (QRadioButtonEx* angle : {m_Angle0, m_Angle90, m_Angle270})
        connect(angle, &QRadioButtonEx::focusIn, this, &LensTabWidget::OnRadioFocusIn);
}

// Translates a row of the orientation box into the value sent to the projector, for example row 0
// "Auto" into 4. A row outside 0 to 4 gives -1, which the caller takes as "send nothing".
int LensTabWidget::OrientationOfRow(int row)
{
    return row >= 0 && row < kOrientationRows ? kOrientationOfRow[row] : -1;
}

// The reverse of OrientationOfRow: 4 gives row 0 and 0 gives row 1. An unknown value, including
// the -1 used for mixed targets, gives -1, and a combo box with that index shows no entry.
int LensTabWidget::RowOfOrientation(int orientation)
{
    for (int row = 0; row < kOrientationRows; ++row) {
        if (kOrientationOfRow[row] == orientation)
            return row;
    }
    return -1;
}

// ---- Targets and view.

void LensTabWidget::UpdateTargets()
{
    // Both lists are rebuilt together and stay parallel: same length, same order, connected
    // projectors only. The records are borrowed pointers that are used again until the next call,
    // so they must outlive it. Without data or without layouted projectors both lists stay empty.
    m_TargetRecords.clear();
    m_TargetIds.clear();
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
        return;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != 0)
            continue;
        CProjectorData* record = m_pData->GetProjector(entry.id);
        if (!record || record->m_ConnectionState != ConnectionConnected)
            continue;
        m_TargetRecords << record;
        m_TargetIds << entry.id;
    }
}

// The refresh of the page. One awake target is enough to show values and enable the controls;
// targets in standby then still count in the displayed values and still receive requests. With no
// awake target the values are cleared, yet the focus drive is still chosen by model, so the layout
// does not jump when a projector wakes up.
void LensTabWidget::UpdateView()
{
    UpdateTargets();
    bool anyAwake = false;
    for (const CProjectorData* record : m_TargetRecords)
        anyAwake = anyAwake || IsAwake(record);
    if (anyAwake) {
        ShowTargetValues();
        return;
    }
    ClearValues();
    SetControlsEnabled(false);
    ShowFocusPanel(HasPeripheryFocusTarget());
}

// One target with periphery focus is enough for the two-row drive, even when the others lack it.
// Records without a model profile are passed over, and an empty target list gives false.
bool LensTabWidget::HasPeripheryFocusTarget() const
{
    for (const CProjectorData* record : m_TargetRecords) {
        if (record->m_ModelProfile && record->m_ModelProfile->UsePeripheryFocus)
            return true;
    }
    return false;
}

// Keeps exactly one focus drive shown and moves the zoom row below it. The three calls belong
// together, as the taller two-row drive would otherwise cover the zoom row.
void LensTabWidget::ShowFocusPanel(bool periphery)
{
    m_FocusSet->setVisible(periphery);
    m_Focus->setVisible(!periphery);
    m_Zoom->move(periphery ? kZoomBelowFocusSet : kZoomBelowFocus);
}

// The casts bring the four drive buttons to the type of the other push buttons, since a braced
// list in a range-for needs a single element type. Both focus drives are switched, including the
// hidden one, so a later ShowFocusPanel shows it in the right state.
void LensTabWidget::SetControlsEnabled(bool on)
{
    m_FocusSet->SetPanelEnabled(on);
    m_Focus->SetPanelEnabled(on);
    m_Zoom->SetPanelEnabled(on);
    for (CustomStylePushButton* button :
         {static_cast<CustomStylePushButton*>(m_ShiftTop),
          static_cast<CustomStylePushButton*>(m_ShiftBottom),
          static_cast<CustomStylePushButton*>(m_ShiftLeft),
          static_cast<CustomStylePushButton*>(m_ShiftRight), m_ShiftHome, m_CalibExe, m_LMStore,
          m_LMMove, m_LMReset, m_RLMStore, m_RLMMove, m_RLMReset})
        button->setEnabled(on);
    for (QWidget* control :
         {static_cast<QWidget*>(m_Shutter), static_cast<QWidget*>(m_LoadBySignal),
          static_cast<QWidget*>(m_ForcedMute), static_cast<QWidget*>(m_Angle0),
          static_cast<QWidget*>(m_Angle90), static_cast<QWidget*>(m_Angle270),
          static_cast<QWidget*>(m_Profile1), static_cast<QWidget*>(m_Profile2)})
        control->setEnabled(on);
    m_Orientation->setEnabled(on);
}

// Folds the values of the targets into one display. It expects at least one target, which
// UpdateView ensures; with none, the switches would keep their starting value and show as checked.
// Setting the controls from here sends no request, because the slots listen to clicked and
// activated, which Qt emits for user actions only.
void LensTabWidget::ShowTargetValues()
{
    SetControlsEnabled(true);
    const bool periphery = HasPeripheryFocusTarget();

    // Each flag starts true and a single differing record clears it, so a mixed selection shows an
    // unchecked switch.
    bool allClosed = true;
    bool allLoadBySignal = true;
    bool allForcedMute = true;
    int angle = -1;
    int orientation = -1;
    bool orientationMixed = false;
    bool first = true;
    for (const CProjectorData* record : m_TargetRecords) {
        if (record->m_ShutterMode.GetInt() == 1)
            allClosed = false;
        if (record->m_LoadBySignal.GetInt() != 1)
            allLoadBySignal = false;
        if (record->m_ForcedMute.GetInt() != 1)
            allForcedMute = false;
        const int recordAngle = record->m_MenuAngle.GetInt();
        // The first record sets the angle and a later different one turns it into -1 for good.
        // Angles 1, 2, 2 give 1, then -1, and the test against -1 keeps the third record from
        // changing it back.
        if (first)
            angle = recordAngle;
        else if (angle != -1 && recordAngle != angle)
            angle = -1;
        // The orientation starts unknown: targets that report none are
        // passed over until one does; after that any other value mixes.
        const int recordOrientation = record->m_Orientation.GetInt();
        // The flag separates "nothing known yet" from "mixed", as both are stored as -1. Values
        // -1, 2, 2 end as 2. Values 2, 3, 3 become mixed at the second record; without the flag
        // the third would be taken as a first value and the box would show 3.
        if (!orientationMixed) {
            if (orientation == -1)
                orientation = recordOrientation;
            else if (recordOrientation != orientation) {
                orientation = -1;
                orientationMixed = true;
            }
        }
        first = false;
    }

    ShowFocusPanel(periphery);
    m_Shutter->setChecked(allClosed);
    m_LoadBySignal->setChecked(allLoadBySignal);
    m_ForcedMute->setChecked(allForcedMute);

    // Here -1 stands for mixed or unknown and leaves no angle checked. Values 0, 1 and 2 stand for
    // 0°, 90° and 270°, the same numbers the click slots send.
    if (angle < 0)
        f_UncheckAngles();
    else if (angle == 0)
        m_Angle0->setChecked(true);
    else if (angle == 1)
        m_Angle90->setChecked(true);
    else if (angle == 2)
        m_Angle270->setChecked(true);

    m_Orientation->setEnabled(true);
    f_FillOrientations();
    // Has to follow the refill, because clearing and adding items changes the current index. For
    // mixed or unknown targets the index is -1 and the box shows no entry.
    m_Orientation->setCurrentIndex(RowOfOrientation(orientation));
}

// Refills the box from scratch, as ClearValues may have emptied it. The row is stored as item
// data, and on_comboBoxOrientation_activated reads it back. The texts are translated at each
// refill, and the context in QT_TRANSLATE_NOOP must stay the class name for tr to find them.
void LensTabWidget::f_FillOrientations()
{
    m_Orientation->clear();
    for (int row = 0; row < kOrientationRows; ++row)
        m_Orientation->addItem(tr(kOrientationTexts[row]), row);
}

void LensTabWidget::f_UncheckAngles()
{
    // An exclusive group keeps one button checked: lift the exclusivity
    // while all three are cleared.
    m_AngleGroup->setExclusive(false);
    for (QRadioButtonEx* each : {m_Angle0, m_Angle90, m_Angle270}) {
        each->setAutoExclusive(false);
        each->setChecked(false);
        each->setAutoExclusive(true);
    }
    // Exclusivity must be back before the user clicks, or two angles could be checked at once. An
    // exclusive group may start with no button checked; the first click ends that state.
    m_AngleGroup->setExclusive(true);
}

// Resets what is read from the projectors. The profile choice stays, since it is the user's own
// selection for the next reference memory action and not a value of a target.
void LensTabWidget::ClearValues()
{
    m_Shutter->setChecked(false);
    m_LoadBySignal->setChecked(false);
    m_ForcedMute->setChecked(false);
    f_UncheckAngles();
    m_Orientation->clear();
}

// ---- Events and style.

void LensTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    // The flag is false until the first show has been handled and true from then on, so the style
    // is applied once here and later shows only run the base class.
    if (m_bFirstShow)
        return;
    ApplyDesignStyle();
    m_bFirstShow = true;
    setMouseTracking(true);
}

void LensTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    // Only the background widget follows the page size; the controls on it keep their fixed
    // positions.
    m_CentralWidget->resize(event->size());
}

void LensTabWidget::paintEvent(QPaintEvent* event)
{
    LumoraSubWidget::paintEvent(event);
}

void LensTabWidget::ApplyDesignStyle()
{
    // Without a style nothing below runs. That includes the names of the zoom and focus rows,
    // which are set only here together with their look, so a style must be present before the
    // first show.
    if (!m_pDesignStyle)
        return;
    ApplyLanguageFont();
    const CDesignStyle& sheets = *m_pDesignStyle;
    m_CentralWidget->setStyleSheet(sheets[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    for (QLabel* label : m_StyledLabels)
        label->setStyleSheet(sheets[CDesignStyle::CmnLabelStyle]);

    const QString none;
    m_ShiftTop->SetStyleSheets(sheets[CDesignStyle::LensPushButtonUpStyle], none, none, none, none);
    m_ShiftBottom->SetStyleSheets(sheets[CDesignStyle::LensPushButtonDownStyle], none, none, none,
                                  none);
    m_ShiftLeft->SetStyleSheets(sheets[CDesignStyle::LensPushButtonLeftStyle], none, none, none,
                                none);
    m_ShiftRight->SetStyleSheets(sheets[CDesignStyle::LensPushButtonRightStyle], none, none, none,
                                 none);
    for (CustomStylePushButton* button : {m_ShiftHome, m_CalibExe, m_LMStore, m_LMMove, m_LMReset,
                                          m_RLMStore, m_RLMMove, m_RLMReset})
        button->SetStyleSheets(sheets[CDesignStyle::CmnPushButtonStyleSheet], none, none, none,
                               none);

    for (QCheckBoxEx* toggle : {m_Shutter, m_LoadBySignal, m_ForcedMute}) {
        toggle->SetStyleSheets(sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                               sheets[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
        toggle->SetArrowKeySwitch(true);
    }
    m_Angle0->SetStyleSheets(sheets[CDesignStyle::LensRadioButtonAngle0Style],
                             sheets[CDesignStyle::LensRadioButtonAngle0StyleFocused]);
    m_Angle90->SetStyleSheets(sheets[CDesignStyle::LensRadioButtonAngle90Style],
                              sheets[CDesignStyle::LensRadioButtonAngle90StyleFocused]);
    m_Angle270->SetStyleSheets(sheets[CDesignStyle::LensRadioButtonAngle270Style],
                               sheets[CDesignStyle::LensRadioButtonAngle270StyleFocused]);
    for (QRadioButtonEx* profile : {m_Profile1, m_Profile2})
        profile->SetStyleSheets(sheets[CDesignStyle::LensRadioButtonProfileStyle],
                                sheets[CDesignStyle::LensRadioButtonProfileStyleFocused]);
    m_Orientation->SetStyleSheets(sheets[CDesignStyle::CmnComboboxStyleSheet],
                                  sheets[CDesignStyle::CmnComboboxStyleSheetFocused],
                                  sheets[CDesignStyle::CmnComboboxStyleSheetDisable]);

    m_FocusSet->SetPanelStyle(m_pDesignStyle);
    m_Zoom->SetPanelStyle(tr("Zoom"), m_pDesignStyle);
    m_Focus->SetPanelStyle(tr("Focus"), m_pDesignStyle);
    // Before the first refresh there are no targets and this is the
    // one-row drive; after one, the drive the targets need stays.
    ShowFocusPanel(HasPeripheryFocusTarget());
}

// ---- Keyboard focus: each radio group is one Tab stop, on its checked
// button.

bool LensTabWidget::focusNextPrevChild(bool next)
{
    try {
        QWidget* current = focusWidget();
        const QList<QRadioButton*> groups[] = {
            {m_Profile1, m_Profile2},
            {m_Angle0, m_Angle90, m_Angle270},
        };
        auto inGroup = [](const QList<QRadioButton*>& group, const QWidget* widget) {
            for (const QRadioButton* member : group) {
                if (member == widget)
                    return true;
            }
            return false;
        };
        for (const QList<QRadioButton*>& group : groups) {
            // Inside a group the look-ahead is skipped, otherwise Tab could be led back to the
            // checked button of the group it is about to leave.
            if (!current || inGroup(group, current))
                continue;
            QWidget* target = current;
            // The focus chain is a ring, so the walk ends when it comes back to the current
            // widget. The target then still equals current, which is not in the group, and the
            // group is passed over.
            for (QWidget* w = next ? current->nextInFocusChain() : current->previousInFocusChain();
                 w && w != current; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
                const bool tabStop = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
                if (w->isEnabled() && w->isVisibleTo(this) && tabStop) {
                    target = w;
                    break;
                }
            }
            if (!inGroup(group, target))
                continue;
            for (QRadioButton* member : group) {
                if (member->isChecked()) {
                    member->setFocus(Qt::OtherFocusReason);
                    return true;
                }
            }
        }
    } LUMORA_CATCH_AND_LOG
    return LumoraSubWidget::focusNextPrevChild(next);
}

// Covers Tab moves that reach an angle button without passing through focusNextPrevChild of this
// page. Other reasons are ignored, so a mouse click on an unchecked angle keeps its focus.
void LensTabWidget::OnRadioFocusIn(QFocusEvent* event)
{
    QWidget* current = focusWidget();
    if (current != m_Angle0 && current != m_Angle90 && current != m_Angle270)
        return;
    if (!event ||
        (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason))
        return;
    if (QAbstractButton* checked = m_AngleGroup->checkedButton()) {
        // The focus is passed on with OtherFocusReason, which the check above rejects. The focusIn
        // of the checked button therefore ends at once and does not repeat the move.
        if (checked != current)
            checked->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Drive.

QList<int> LensTabWidget::f_DriveTargets(int kind)
{
    m_DriveTargets[kind] = m_TargetIds;
    return m_TargetIds;
}

// Returns the projectors started by the last press of this kind, followed by current targets not
// among them. Started with 3 and 5 and now targeting 5 and 7, the stop goes to 3, 5 and 7. Taking
// the entry also removes it, so a second stop reaches the current targets only.
QList<int> LensTabWidget::f_StopTargets(int kind)
{
    // A refresh between press and release may have dropped a projector
    // from the targets (a read in progress, a lost connection): it was
    // started and must be stopped as well.
    QList<int> targets = m_DriveTargets.take(kind);
    for (int id : m_TargetIds) {
        if (!targets.contains(id))
            targets << id;
    }
    return targets;
}

void LensTabWidget::OnZoomPlusChanged(int /*val*/)
{
    qDebug("OnZoomPlusChanged");
    // The signal carries the address of this local list, which is valid only while the emit runs.
    // A receiver that needs the ids later has to copy them, and a queued connection would read a
    // dead pointer. The same holds for the other requests of this page.
    QList<int> targets = f_DriveTargets(kKindZoom);
    emit PJSetZoomRequest(&targets, kDrivePlus);
}

void LensTabWidget::OnZoomMinusChanged(int /*val*/)
{
    qDebug("OnZoomMinusChanged");
    QList<int> targets = f_DriveTargets(kKindZoom);
    emit PJSetZoomRequest(&targets, kDriveMinus);
}

void LensTabWidget::OnZoomControlSendStop()
{
    QList<int> targets = f_StopTargets(kKindZoom);
    emit PJSetLensControlStopRequest(&targets, kKindZoom);
}

void LensTabWidget::OnFocusPlusChanged(int /*val*/)
{
    qDebug("OnFocusPlusChanged");
    QList<int> targets = f_DriveTargets(kKindFocus);
    emit PJSetFocusRequest(&targets, kDrivePlus);
}

void LensTabWidget::OnFocusMinusChanged(int /*val*/)
{
    qDebug("OnFocusMinusChanged");
    QList<int> targets = f_DriveTargets(kKindFocus);
    emit PJSetFocusRequest(&targets, kDriveMinus);
}

void LensTabWidget::OnFocusControlSendStop()
{
    QList<int> targets = f_StopTargets(kKindFocus);
    emit PJSetLensControlStopRequest(&targets, kKindFocus);
}

// Serves the centre row of the two-row drive and sends the same request as the one-row drive. Only
// the sign of dir counts; the value that comes with the press is not passed on.
void LensTabWidget::OnFocCenterChanged(int dir, int /*val*/)
{
    qDebug(dir > 0 ? "OnFocCenterChanged +" : "OnFocCenterChanged -");
    QList<int> targets = f_DriveTargets(kKindFocus);
    emit PJSetFocusRequest(&targets, dir > 0 ? kDrivePlus : kDriveMinus);
}

void LensTabWidget::OnFocPeripheryChanged(int dir, int /*val*/)
{
    qDebug(dir > 0 ? "OnFocPeripheryChanged +" : "OnFocPeripheryChanged -");
    QList<int> targets = f_DriveTargets(kKindPeriphery);
    emit PJSetPeripheryFocusRequest(&targets, dir > 0 ? kDrivePlus : kDriveMinus);
}

// Stops either row of the two-row drive. The type is both the key of the recorded targets and the
// kind in the request, so releasing the centre row leaves the record of the periphery row alone.
void LensTabWidget::OnFocControlStop(int type)
{
    qDebug("[LENS] PJSetLensControlStopRequest {%d}", type);
    QList<int> targets = f_StopTargets(type);
    emit PJSetLensControlStopRequest(&targets, type);
}

// Top and bottom share the vertical kind and differ only in the drive value. The button released
// last may thus be either one; OnShiftTopBtmControlStop stops the axis as a whole.
void LensTabWidget::OnShiftTopChanged(int val)
{
    qDebug("OnShiftTopChanged {%d}", val);
    QList<int> targets = f_DriveTargets(kKindVertical);
    emit PJSetLensShiftRequest(&targets, kKindVertical, kDrivePlus);
}

void LensTabWidget::OnShiftBtmChanged(int val)
{
    qDebug("OnShiftBtmChanged {%d}", val);
    QList<int> targets = f_DriveTargets(kKindVertical);
    emit PJSetLensShiftRequest(&targets, kKindVertical, kDriveMinus);
}

void LensTabWidget::OnShiftTopBtmControlStop()
{
    QList<int> targets = f_StopTargets(kKindVertical);
    emit PJSetLensControlStopRequest(&targets, kKindVertical);
}

void LensTabWidget::OnShiftRgtChanged(int val)
{
    qDebug("OnShiftRgtChanged {%d}", val);
    QList<int> targets = f_DriveTargets(kKindHorizontal);
    emit PJSetLensShiftRequest(&targets, kKindHorizontal, kDrivePlus);
}

void LensTabWidget::OnShiftLftChanged(int val)
{
    qDebug("OnShiftLftChanged {%d}", val);
    QList<int> targets = f_DriveTargets(kKindHorizontal);
    emit PJSetLensShiftRequest(&targets, kKindHorizontal, kDriveMinus);
}

void LensTabWidget::OnShiftRgtLftControlStop()
{
    QList<int> targets = f_StopTargets(kKindHorizontal);
    emit PJSetLensControlStopRequest(&targets, kKindHorizontal);
}

// ---- Switches, menu angle and orientation.

void LensTabWidget::on_checkBoxShutter_clicked(bool checked)
{
    qDebug("Lens checkBoxShutter chk={%d}", checked ? 1 : 0);
    // The copy keeps the list in the receiver's hands stable, even if handling the request
    // refreshes the page and rebuilds m_TargetIds.
    QList<int> targets = m_TargetIds;
    emit PJSetShutterRequest(&targets, checked ? 1 : 0);
}

void LensTabWidget::on_checkBoxLoadBySig_clicked(bool checked)
{
    qDebug("Lens on_checkBoxLoadBySig_clicked chk={%d}", checked ? 1 : 0);
    QList<int> targets = m_TargetIds;
    emit PJSetLoadBySignalRequest(&targets, checked ? 1 : 0);
}

void LensTabWidget::on_checkBoxForceMute_clicked(bool checked)
{
    qDebug("Lens on_checkBoxForceMute_clicked chk={%d}", checked ? 1 : 0);
    QList<int> targets = m_TargetIds;
    emit PJSetForcedMuteRequest(&targets, checked ? 1 : 0);
}

// Tells whether a click on an angle would change anything, since Qt also emits clicked for a radio
// button that is already checked. Records are looked up again by id, so their state at the click
// counts, and only connected, awake ones are compared. Angles 1 and 1 with a click on 1 give
// false; angles 0 and 1 give true for any click. With nothing to compare, the reference stays -1
// and the result is true.
bool LensTabWidget::f_MenuAngleNeeded(int angle) const
{
    int reference = -1;
    bool mixed = false;
    for (int id : m_TargetIds) {
        const CProjectorData* record = m_pData ? m_pData->GetProjector(id) : nullptr;
        if (!record || record->m_ConnectionState != ConnectionConnected || !IsAwake(record))
            continue;
        const int value = record->m_MenuAngle.GetInt();
        if (reference == -1) {
            reference = value;
            continue;
        }
        if (value != reference) {
            mixed = true;
            break;
        }
    }
    return mixed || angle != reference;
}

// Common path of the three angle slots. The checked state and the slot name serve the log only;
// the angle number alone decides whether a request is sent.
void LensTabWidget::f_SendMenuAngle(int angle, bool checked, const char* slotName)
{
    qDebug("Lens %s chk={%d}", slotName, checked ? 1 : 0);
    if (!f_MenuAngleNeeded(angle))
        return;
    QList<int> targets = m_TargetIds;
    emit PJSetMenuAngleRequest(&targets, angle);
}

void LensTabWidget::on_radioButtonMA_0_clicked(bool checked)
{
    f_SendMenuAngle(0, checked, "on_radioButtonMA_0_clicked");
}

void LensTabWidget::on_radioButtonMA_90_clicked(bool checked)
{
    f_SendMenuAngle(1, checked, "on_radioButtonMA_90_clicked");
}

void LensTabWidget::on_radioButtonMA_270_clicked(bool checked)
{
    f_SendMenuAngle(2, checked, "on_radioButtonMA_270_clicked");
}

void LensTabWidget::on_comboBoxOrientation_activated(int index)
{
    const int orientation = OrientationOfRow(m_Orientation->itemData(index).toInt());
    // The index test is needed as well: a negative index has no item data, which converts to 0 and
    // would pass as row 0 "Auto".
    if (index < 0 || orientation < 0)
        return;
    QList<int> targets = m_TargetIds;
    emit PJSetOrientationRequest(&targets, orientation);
}

// ---- Confirmed actions.

bool LensTabWidget::f_Confirm(const QString& message)
{
    // The callers return on false before they build a target list, so a declined question sends
    // nothing.
    return ConfirmOkCancel(tr("Lumora"), message, QMessageBox::Question);
}

// Gives the profile number used in the reference memory requests, 0 for Profile 1 and 1 for
// Profile 2. f_CheckedProfileName must use the same test, or the question would name another
// profile than the request.
int LensTabWidget::f_CheckedProfile() const
{
    return m_Profile2->isChecked() ? 1 : 0;
}

QString LensTabWidget::f_CheckedProfileName() const
{
    return m_Profile2->isChecked() ? tr("Profile 2") : tr("Profile 1");
}

void LensTabWidget::on_pushButtonSftHome_clicked(bool /*checked*/)
{
    if (!f_Confirm(tr("Move the lens position to the home position.\nIs it OK?")))
        return;
    // The ids are read after the answer, so the request goes to the targets as they are at that
    // moment and not as they were when the button was clicked. The other confirmed actions keep
    // this order too.
    QList<int> targets = m_TargetIds;
    emit PJSetLensShiftHomeRequest(&targets);
}

void LensTabWidget::on_pushButtonCalibExe_clicked(bool /*checked*/)
{
    qDebug("Lens pushButtonCalibExe_pressed");
    if (!f_Confirm(tr("Perform lens calibration.\nIs it OK?")))
        return;
    QList<int> targets = m_TargetIds;
    emit PJExecLensCaribrationRequest(&targets);
}

void LensTabWidget::on_pushButtonLMStore_clicked(bool /*checked*/)
{
    qDebug("Lens pushButtonLM Store_pressed");
    if (!f_Confirm(tr("Stores lens settings in lens memory.\nIs it OK?")))
        return;
    QList<int> targets = m_TargetIds;
    emit PJLensMemoryStoreRequest(&targets);
}

void LensTabWidget::on_pushButtonLMMove_clicked(bool /*checked*/)
{
    qDebug("Lens pushButtonLM Move_pressed");
    if (!f_Confirm(tr("Loads lens settings from lens memory.\nIs it OK?")))
        return;
    QList<int> targets = m_TargetIds;
    emit PJLensMemoryMoveRequest(&targets);
}

void LensTabWidget::on_pushButtonLMReset_clicked(bool /*checked*/)
{
    qDebug("Lens pushButtonLM Reset_pressed");
    if (!f_Confirm(tr("Reset the lens memory.\nIs it OK?")))
        return;
    QList<int> targets = m_TargetIds;
    emit PJLensMemoryResetRequest(&targets);
}

void LensTabWidget::on_pushButtonRLMStore_clicked(bool /*checked*/)
{
    qDebug("Lens pushButton Ref.Store_pressed");
    // Read before the question is asked, so the number sent belongs to the profile named in the
    // message. The move and reset slots below do the same.
    const int profile = f_CheckedProfile();
    if (!f_Confirm(tr("Stores lens settings in following reference lens memory.\nIs it OK?") +
                   QStringLiteral("\n\n") + f_CheckedProfileName()))
        return;
    QList<int> targets = m_TargetIds;
    emit PJRefLensMemoryStoreRequest(&targets, profile);
}

void LensTabWidget::on_pushButtonRLMMove_clicked(bool /*checked*/)
{
    qDebug("Lens pushButton Ref.Move_pressed");
    const int profile = f_CheckedProfile();
    if (!f_Confirm(tr("Loads lens settings from following reference lens memory.\nIs it OK?") +
                   QStringLiteral("\n\n") + f_CheckedProfileName()))
        return;
    QList<int> targets = m_TargetIds;
    emit PJRefLensMemoryMoveRequest(&targets, profile);
}

void LensTabWidget::on_pushButtonRLMReset_clicked(bool /*checked*/)
{
    qDebug("Lens pushButton Ref.Reset_pressed");
    const int profile = f_CheckedProfile();
    if (!f_Confirm(tr("Reset the following reference lens memory.\nIs it OK?") +
                   QStringLiteral("\n\n") + f_CheckedProfileName()))
        return;
    QList<int> targets = m_TargetIds;
    emit PJRefLensMemoryResetRequest(&targets, profile);
}
