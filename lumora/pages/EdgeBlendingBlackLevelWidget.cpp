/*
 * Builds a panel of one area chooser, four channel sliders, a reset button and a row of ten curve
 * buttons, and turns user actions into signals without storing them. Values come in through
 * SetAreaData, which keeps a pointer to the caller's list; f_LoadArea reads the chosen area from
 * it and passes limits, default and value to the sliders. In the other direction a confirmed
 * slider, a reset or a curve click ends in an emit that carries plain numbers. m_nCurrentArea
 * links both directions: while it is -1, slider and reset actions are dropped. The last part makes
 * the curve row behave as a single Tab stop.
 */
#include "pages/EdgeBlendingBlackLevelWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>

#include "base/ExceptionLog.h"
#include "model/BlackLevelArea.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/QComboBoxEx.h"
#include "widgets/QRadioButtonEx.h"

namespace {

// The area names in combo-box order; translated in the panel's context.
const char* const kAreaNames[EdgeBlendingBlackLevelWidget::AreaCount] = {
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Center"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Top"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Bottom"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Left"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Right"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Border(Top)"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Border(Bottom)"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Border(Left)"),
    QT_TRANSLATE_NOOP("EdgeBlendingBlackLevelWidget", "Border(Right)"),
};

// Indexed by channel, 0 to 3, like m_Sliders. The names become object names in f_BuildForm.
const char* const kSliderNames[4] = {"sliderRefeWidget", "sliderRedWidget", "sliderGreenWidget",
                                     "sliderBlueWidget"};
// The suffix runs two ahead of the channel: channel 0 gets labelMaker_2 and channel 3 gets
// labelMaker_5.
const char* const kChannelLabelNames[4] = {"labelMaker_2", "labelMaker_3", "labelMaker_4",
                                           "labelMaker_5"};

// The range shown until an area is loaded; f_SetSliderData then replaces it with the limits of
// that area's channel.
constexpr int kSliderMinimum = -128;
constexpr int kSliderMaximum = 127;

QFont LabelFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("メイリオ"), pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// If f_BuildForm throws, the destructor below does not run, but the QWidget base is already
// complete and deletes the children created so far.
EdgeBlendingBlackLevelWidget::EdgeBlendingBlackLevelWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        f_BuildForm();
    } LUMORA_CATCH_LOG_RETHROW
}

// The children are deleted by the QWidget base after this body and after the members are gone, so
// a signal sent during that time would run a slot on an object that is no longer a panel.
EdgeBlendingBlackLevelWidget::~EdgeBlendingBlackLevelWidget()
{
    // The focus may leave a child while the panel is half destroyed; that
    // focus-out must not reach the panel's slots.
    for (QRadioButtonEx* button : m_CurveButtons)
        if (button)
            disconnect(button, nullptr, this, nullptr);
    // The sliders reach the panel through ControlConfirmed, so they are cut off in the same way as
    // the curve buttons.
    for (AdjustmentSliderWidget* slider : m_Sliders)
        if (slider)
            disconnect(slider, nullptr, this, nullptr);
}

// Runs once, from the constructor. The other methods use the child pointers without a null check,
// so a control they touch has to be created here.
void EdgeBlendingBlackLevelWidget::f_BuildForm()
{
    setObjectName(QStringLiteral("EdgeBlendingBlackLevelWidget"));
    resize(960, 265);

    // Created in tab order: combo box, reset, the four sliders, the curves.
    m_LabelTitle = new QLabel(tr("Black Level"), this);
    m_LabelTitle->setObjectName(QStringLiteral("labelBL"));
    m_LabelTitle->setFont(LabelFont(16, true));
    m_LabelTitle->setGeometry(20, 8, 210, 32);

    m_ComboBox = new QComboBoxEx(this);
    m_ComboBox->setObjectName(QStringLiteral("comboBoxBlkLvl"));
    m_ComboBox->setFont(LabelFont(11, false));
    m_ComboBox->setGeometry(240, 10, 220, 28);
    // The items exist from the start, styled or not: without them no area
    // could ever be chosen. No area list yet, so the first item loads
    // nothing.
    for (const char* name : kAreaNames)
        m_ComboBox->addItem(tr(name));
    // Connected after the items are in: filling an empty combo box selects item 0 by itself, and
    // that change must not reach the slot. The box therefore starts at 0 while m_nCurrentArea is
    // still -1. The slot names follow Qt's automatic naming pattern but are connected by hand; a
    // call to connectSlotsByName on this panel would connect them a second time.
    connect(m_ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EdgeBlendingBlackLevelWidget::on_comboBoxBlkLvl_currentIndexChanged);

    m_ResetButton = new CustomStylePushButton(tr("Reset"), this);
    m_ResetButton->setObjectName(QStringLiteral("pushButtonReset"));
    m_ResetButton->setFont(LabelFont(11, true));
    m_ResetButton->setGeometry(480, 10, 110, 28);
    m_ResetButton->setDefault(true);
    connect(m_ResetButton, &QPushButton::clicked, this,
            &EdgeBlendingBlackLevelWidget::on_pushButtonReset_clicked);

    const QString channelTexts[4] = {tr("Reference"), tr("Red"), tr("Green"), tr("Blue")};
    for (int channel = 0; channel < 4; ++channel) {
        // Rows are 34 pixels apart: channel 0 starts at y 50, channel 3 at 152. That last row ends
        // at 178, 12 pixels above the curve title at 190.
        const int y = 50 + channel * 34;
        QLabel* label = new QLabel(channelTexts[channel], this);
        label->setObjectName(QLatin1String(kChannelLabelNames[channel]));
        label->setFont(LabelFont(11, false));
        label->setGeometry(40, y, 140, 26);
        m_ChannelLabels[channel] = label;

        auto* slider = new AdjustmentSliderWidget(this);
        slider->setObjectName(QLatin1String(kSliderNames[channel]));
        slider->setGeometry(190, y, 560, 26);
        // A neutral state, so that the sliders have a range before the first area arrives.
        // UpdateControls comes after the setters, as in f_SetSliderData.
        slider->SetMinimum(kSliderMinimum);
        slider->SetMaximum(kSliderMaximum);
        slider->SetReferenceValue(0, true);
        slider->SetValue(0);
        slider->SetRelativeMode(false);
        slider->UpdateControls();
        m_Sliders[channel] = slider;
    }
    m_Sliders[3]->setFocusPolicy(Qt::StrongFocus);
    // ControlConfirmed carries just the value, so each slider needs a slot of its own that adds
    // the channel.
    connect(m_Sliders[0], &AdjustmentSliderWidget::ControlConfirmed, this,
            &EdgeBlendingBlackLevelWidget::OnSliderReferenceChanged);
    connect(m_Sliders[1], &AdjustmentSliderWidget::ControlConfirmed, this,
            &EdgeBlendingBlackLevelWidget::OnSliderRedChanged);
    connect(m_Sliders[2], &AdjustmentSliderWidget::ControlConfirmed, this,
            &EdgeBlendingBlackLevelWidget::OnSliderGreenChanged);
    connect(m_Sliders[3], &AdjustmentSliderWidget::ControlConfirmed, this,
            &EdgeBlendingBlackLevelWidget::OnSliderBlueChanged);

    m_LabelCurve = new QLabel(tr("Blend Curve"), this);
    m_LabelCurve->setObjectName(QStringLiteral("labelBC"));
    m_LabelCurve->setFont(LabelFont(16, true));
    m_LabelCurve->setGeometry(20, 190, 210, 32);

    // Exclusive, so checking one curve unchecks the previous one and CheckedCurve has at most one
    // button to find. None is checked at first; that takes SetBlendCurve or a click. The id of a
    // button in the group is its curve number.
    m_CurveGroup = new QButtonGroup(this);
    m_CurveGroup->setObjectName(QStringLiteral("buttonGroupBlendCurve"));
    m_CurveGroup->setExclusive(true);
    QFont curveFont(QStringLiteral("Meiryo UI"), 9);
    using Slot = void (EdgeBlendingBlackLevelWidget::*)(bool);
    // The position in this table is the curve number, and each handler has its own number written
    // into it. An entry in the wrong place would make a button report a different curve from the
    // one it shows.
    const Slot handlers[CurveCount] = {
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_OFF_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_1_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_2_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_3_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_4_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_5_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_6_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_7_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_8_clicked,
        &EdgeBlendingBlackLevelWidget::on_radioButtonBC_9_clicked,
    };
    for (int curve = 0; curve < CurveCount; ++curve) {
        auto* button = new QRadioButtonEx(this);
        button->setText(curve == 0 ? tr("Off") : QString::number(curve));
        button->setObjectName(curve == 0 ? QStringLiteral("radioButtonBC_OFF")
                                         : QStringLiteral("radioButtonBC_%1").arg(curve));
        button->setFont(curveFont);
        // Buttons of 80 pixels with a gap of 6: curve 9 starts at 40 + 9 * 86 = 814 and ends at
        // 894, inside the panel's width of 960.
        button->setGeometry(40 + curve * 86, 230, 80, 26);
        m_CurveGroup->addButton(button, curve);
        connect(button, &QRadioButtonEx::focusIn, this,
                &EdgeBlendingBlackLevelWidget::OnRadioFocusIn);
        // Uses clicked and not toggled: setChecked in SetBlendCurve sends toggled but no clicked,
        // so showing a stored curve is not reported back as a user change.
        connect(button, &QAbstractButton::clicked, this, handlers[curve]);
        m_CurveButtons[curve] = button;
    }
}

// A null style returns before anything is touched, so the sliders keep their range and values as
// well. With a style the sliders are reset on the way, which is why the current area is loaded
// again at the end.
void EdgeBlendingBlackLevelWidget::ApplyStyle(CDesignStyle* style)
{
    if (!style)
        return;
    // A reference, because an index on the pointer itself would step through memory instead of
    // calling the style's own operator[].
    const CDesignStyle& sheets = *style;
    const QString& label = sheets[CDesignStyle::CmnLabelStyle];
    m_LabelTitle->setStyleSheet(label);
    m_LabelCurve->setStyleSheet(label);
    for (QLabel* channelLabel : m_ChannelLabels)
        channelLabel->setStyleSheet(label);

    m_ComboBox->SetStyleSheets(sheets[CDesignStyle::CmnComboboxStyleSheet],
                               sheets[CDesignStyle::CmnComboboxStyleSheetFocused],
                               sheets[CDesignStyle::CmnComboboxStyleSheetDisable]);

    const QString& button = sheets[CDesignStyle::CmnPushButtonStyleSheet];
    // The reset button looks the same in all five states that SetStyleSheets takes.
    m_ResetButton->SetStyleSheets(button, button, button, button, button);

    for (QRadioButtonEx* curve : m_CurveButtons)
        curve->SetStyleSheets(sheets[CDesignStyle::CmnRadioButtonStyleSheet],
                              sheets[CDesignStyle::CmnRadioButtonStyleSheetFocused]);

    for (AdjustmentSliderWidget* slider : m_Sliders) {
        slider->SetLeftButtonStyleSheets(sheets[CDesignStyle::PictureButtonLeftStyle],
                                         sheets[CDesignStyle::PictureButtonLeftPressedStyle],
                                         sheets[CDesignStyle::PictureButtonLeftFocusedStyle],
                                         sheets[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         sheets[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         sheets[CDesignStyle::PictureButtonLeftHighLightSytle]);
        slider->SetRightButtonStyleSheets(sheets[CDesignStyle::PictureButtonRightStyle],
                                          sheets[CDesignStyle::PictureButtonRightPressedStyle],
                                          sheets[CDesignStyle::PictureButtonRightFocusedStyle],
                                          sheets[CDesignStyle::PictureButtonRightFloatingStyle],
                                          sheets[CDesignStyle::PictureButtonRightFloatingStyle],
                                          sheets[CDesignStyle::PictureButtonRightHighLightSytle]);
        slider->SetLineEditStyleSheets(sheets[CDesignStyle::CmnTextboxStyleSheet],
                                       sheets[CDesignStyle::CmnTextboxStyleSheet]);
        slider->SetSliderStyleSheets(sheets[CDesignStyle::PictureSliderStyle],
                                     sheets[CDesignStyle::PictureSliderStyle],
                                     sheets[CDesignStyle::PictureSliderCenterStyle],
                                     sheets[CDesignStyle::PictureSliderCenterStyle]);
        // Back to the neutral state of f_BuildForm. With a current area of limits 0 to 50 and
        // value 20, a slider goes to -128..127 at 0 here and to 0..50 at 20 in the reload below.
        // If the list was forgotten through a null SetAreaData, the reload returns early and the
        // sliders stay at 0.
        slider->SetMinimum(kSliderMinimum);
        slider->SetMaximum(kSliderMaximum);
        slider->SetReferenceValue(0, true);
        slider->SetValue(0);
        slider->SetRelativeMode(false);
        slider->UpdateControls();
    }
    // The style replaced the sliders' range: show the current area again.
    if (m_nCurrentArea != -1)
        f_LoadArea(m_nCurrentArea);
}

AdjustmentSliderWidget* EdgeBlendingBlackLevelWidget::Slider(int channel) const
{
    return channel >= 0 && channel < 4 ? m_Sliders[channel] : nullptr;
}

QRadioButtonEx* EdgeBlendingBlackLevelWidget::CurveButton(int curve) const
{
    return curve >= 0 && curve < CurveCount ? m_CurveButtons[curve] : nullptr;
}

// Asks the buttons instead of keeping a copy, so the answer is right after a click as well as
// after SetBlendCurve.
int EdgeBlendingBlackLevelWidget::CheckedCurve() const
{
    for (int curve = 0; curve < CurveCount; ++curve)
        if (m_CurveButtons[curve]->isChecked())
            return curve;
    return -1;
}

// Takes the text from the combo box, so the name comes back translated, and for any item, not just
// the current one.
QString EdgeBlendingBlackLevelWidget::GetAreaName(int index) const
{
    if (index < 0 || index >= m_ComboBox->count())
        return QString();
    return m_ComboBox->itemText(index);
}

// The pointer is kept and read again at later area changes, so the list must outlive its use here;
// pass null before it is destroyed. Changes made inside the list show up at the next load, not by
// themselves. Null leaves the sliders and m_nCurrentArea as they are.
void EdgeBlendingBlackLevelWidget::SetAreaData(QList<CBlackLevelArea>* areas)
{
    m_pAreas = areas;
    if (!m_pAreas)
        return;
    // An area is already current: a new list refreshes its values and does not move the user to
    // another area.
    if (m_nCurrentArea != -1) {
        f_LoadArea(m_nCurrentArea);
        return;
    }
    // The first list opens at area 1, "Top". The direct load is needed for the case where the box
    // already stands at 1, chosen while there was no list: the slot ignored that choice, and
    // setCurrentIndex(1) would now send no change. With the box at its initial 0, the area is
    // loaded twice with the same values.
    f_LoadArea(1);
    // Runs the area slot once more with 1 unless the box stands there.
    m_ComboBox->setCurrentIndex(1);
}

void EdgeBlendingBlackLevelWidget::on_comboBoxBlkLvl_currentIndexChanged(int index)
{
    // Without a list the choice is not recorded either, so m_nCurrentArea keeps its former value.
    if (!m_pAreas)
        return;
    if (index < 0 || index >= AreaCount) {
        // A combo box reports -1 when nothing is selected. From here on slider and reset actions
        // are ignored until an area is loaded again.
        m_nCurrentArea = -1;
        return;
    }
    f_LoadArea(index);
}

void EdgeBlendingBlackLevelWidget::f_LoadArea(int index)
{
    // Recorded before the checks, so an area that could not be loaded from a short list is still
    // the one that the next SetAreaData tries.
    m_nCurrentArea = index;
    // A record always holds nine areas; a shorter list loads nothing rather
    // than reading past its end.
    if (!m_pAreas || index < 0 || index >= m_pAreas->size())
        return;
    const CBlackLevelArea& area = m_pAreas->at(index);
    for (int channel = 0; channel < CBlackLevelArea::ChannelCount; ++channel) {
        const CParamGroup5& group = *area.GetChannel(channel);
        const int value = group.m_Current.GetInt();
        const int upper = group.m_UpperLimit.GetInt();
        const int lower = group.m_LowerLimit.GetInt();
        const int defaultValue = group.m_Default.GetInt();
        // The case numbers are the slider indexes of the setters. Whatever is above 2 goes to
        // blue, so a further channel would need a case and a slider of its own.
        switch (channel) {
        case 0: SetReferenceData(value, upper, lower, defaultValue); break;
        case 1: SetRedData(value, upper, lower, defaultValue); break;
        case 2: SetGreenData(value, upper, lower, defaultValue); break;
        default: SetBlueData(value, upper, lower, defaultValue); break;
        }
    }
}

void EdgeBlendingBlackLevelWidget::SetReferenceData(int value, int upper, int lower,
                                                    int defaultValue)
{
    // The braces are printed as they stand, and the order differs from the parameters: value 10,
    // upper 50, lower -20, default 0 gives "min={-20} max={50} def={0} val={10}". The other three
    // setters log nothing.
    qDebug("[EB] SetReferenceData min={%d} max={%d} def={%d} val={%d}", lower, upper, defaultValue,
           value);
    f_SetSliderData(0, value, upper, lower, defaultValue);
}

void EdgeBlendingBlackLevelWidget::SetRedData(int value, int upper, int lower, int defaultValue)
{
    f_SetSliderData(1, value, upper, lower, defaultValue);
}

void EdgeBlendingBlackLevelWidget::SetGreenData(int value, int upper, int lower, int defaultValue)
{
    f_SetSliderData(2, value, upper, lower, defaultValue);
}

void EdgeBlendingBlackLevelWidget::SetBlueData(int value, int upper, int lower, int defaultValue)
{
    f_SetSliderData(3, value, upper, lower, defaultValue);
}

// Takes the upper limit before the lower one, the reverse of the order in which the slider
// receives them; all are plain ints, so swapped arguments would compile. The channel is not
// checked and must be 0 to 3.
void EdgeBlendingBlackLevelWidget::f_SetSliderData(int channel, int value, int upper, int lower,
                                                   int defaultValue)
{
    AdjustmentSliderWidget* slider = m_Sliders[channel];
    // The limits go in before the value, so that the value meets the range of the new area and not
    // that of the area shown before.
    slider->SetMinimum(lower);
    slider->SetMaximum(upper);
    slider->SetReferenceValue(defaultValue, true);
    slider->SetValue(value);
    slider->UpdateControls();
}

void EdgeBlendingBlackLevelWidget::SetBlendCurve(int value)
{
    if (value < 0 || value >= CurveCount)
        return;
    // The exclusive group unchecks the former curve. No BlendCurveChangedEvent follows, since that
    // hangs on clicked.
    m_CurveButtons[value]->setChecked(true);
}

// The two flags are independent: the first governs the area box, reset and sliders, the second the
// curve row.
void EdgeBlendingBlackLevelWidget::SetControlsEnabled(bool blackLevelOn, bool blendCurveOn)
{
    if (!blackLevelOn) {
        // Zeroes the display; the list behind m_pAreas is not written. Switching black level on
        // again does not bring the values back: they return with the next f_LoadArea, for example
        // through SetAreaData.
        for (AdjustmentSliderWidget* slider : m_Sliders) {
            slider->SetValue(0);
            slider->UpdateControls();
        }
    }
    m_ComboBox->setEnabled(blackLevelOn);
    m_ResetButton->setEnabled(blackLevelOn);
    for (AdjustmentSliderWidget* slider : m_Sliders)
        slider->SetControlsEnabled(blackLevelOn);
    for (QRadioButtonEx* curve : m_CurveButtons)
        curve->setEnabled(blendCurveOn);
}

// Common end of the four slider slots. The new value is reported but not written into the list.
// Red confirmed at -12 while area 5 is current emits (5, ChannelR, -12). Without a current area
// there is no area number to report, so nothing is sent.
void EdgeBlendingBlackLevelWidget::f_SliderConfirmed(int channel, int val)
{
    if (m_nCurrentArea == -1)
        return;
    emit BlackLevelChangedEvent(m_nCurrentArea, channel, val);
}

void EdgeBlendingBlackLevelWidget::OnSliderReferenceChanged(int val)
{
    f_SliderConfirmed(CBlackLevelArea::ChannelRef, val);
}

void EdgeBlendingBlackLevelWidget::OnSliderRedChanged(int val)
{
    f_SliderConfirmed(CBlackLevelArea::ChannelR, val);
}

void EdgeBlendingBlackLevelWidget::OnSliderGreenChanged(int val)
{
    f_SliderConfirmed(CBlackLevelArea::ChannelG, val);
}

void EdgeBlendingBlackLevelWidget::OnSliderBlueChanged(int val)
{
    f_SliderConfirmed(CBlackLevelArea::ChannelB, val);
}

// Asks for a reset of the whole current area, with 0 as the value. The sliders do not move here;
// they change when the area is loaded again.
void EdgeBlendingBlackLevelWidget::on_pushButtonReset_clicked(bool /*checked*/)
{
    if (m_nCurrentArea == -1)
        return;
    emit BlackLevelResetEvent(m_nCurrentArea, 0);
}

// Clicked carries the state after the click. A click on the curve that is already checked leaves
// it checked in an exclusive group, so the same curve is reported once more.
void EdgeBlendingBlackLevelWidget::f_CurveClicked(int curve, bool checked)
{
    if (checked)
        emit BlendCurveChangedEvent(curve);
}

void EdgeBlendingBlackLevelWidget::on_radioButtonBC_OFF_clicked(bool checked)
{
    f_CurveClicked(0, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_1_clicked(bool checked)
{
    f_CurveClicked(1, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_2_clicked(bool checked)
{
    f_CurveClicked(2, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_3_clicked(bool checked)
{
    f_CurveClicked(3, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_4_clicked(bool checked)
{
    f_CurveClicked(4, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_5_clicked(bool checked)
{
    f_CurveClicked(5, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_6_clicked(bool checked)
{
    f_CurveClicked(6, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_7_clicked(bool checked)
{
    f_CurveClicked(7, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_8_clicked(bool checked)
{
    f_CurveClicked(8, checked);
}
void EdgeBlendingBlackLevelWidget::on_radioButtonBC_9_clicked(bool checked)
{
    f_CurveClicked(9, checked);
}

// Compares addresses, so a null widget, as when nothing has the focus, gives -1 like any foreign
// widget. The focus code below relies on that.
int EdgeBlendingBlackLevelWidget::f_CurveIndexOf(const QWidget* widget) const
{
    for (int curve = 0; curve < CurveCount; ++curve)
        if (m_CurveButtons[curve] == widget)
            return curve;
    return -1;
}

void EdgeBlendingBlackLevelWidget::f_FocusCheckedCurve()
{
    const int checked = CheckedCurve();
    if (checked >= 0)
        m_CurveButtons[checked]->setFocus(Qt::OtherFocusReason);
}

void EdgeBlendingBlackLevelWidget::OnRadioFocusIn(QFocusEvent* event)
{
    // The curve row is one Tab stop: coming in by Tab or Backtab lands on
    // the checked curve; a click focuses the clicked button as usual.
    if (!event ||
        (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason))
        return;
    // The event does not name the button, so the application is asked. If the focus has meanwhile
    // left the row, it is not pulled back.
    if (f_CurveIndexOf(QApplication::focusWidget()) < 0)
        return;
    // With curve 3 checked, a Tab that lands on "Off" moves on to 3. The move uses
    // OtherFocusReason, so the focusIn it causes returns at the first test above and does not
    // start this again. With no curve checked, the focus stays where it landed.
    const int checked = CheckedCurve();
    if (checked >= 0 && m_CurveButtons[checked] != QApplication::focusWidget())
        m_CurveButtons[checked]->setFocus(Qt::OtherFocusReason);
}

// Qt passes Tab and Backtab from the focused child up to its parents through this method, and true
// means that the focus was moved. The row is handled here only when one of its buttons has the
// focus and a curve is checked. Otherwise Tab could go from curve 3 to 4, whose focusIn would send
// it straight back to 3.
bool EdgeBlendingBlackLevelWidget::focusNextPrevChild(bool next)
{
    QWidget* start = QApplication::focusWidget();
    if (f_CurveIndexOf(start) < 0 || CheckedCurve() < 0)
        return QWidget::focusNextPrevChild(next);
    // Leave the row as one stop: walk the chain past the other curves.
    QWidget* candidate = start;
    // The focus chain is a ring through the whole window, so the walk can leave this panel, and
    // coming back to the start means that no other widget qualifies.
    for (;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start)
            break;
        // StrongFocus and WheelFocus contain the TabFocus bit and pass as well. Disabled or hidden
        // widgets are stepped over, as are the remaining curves.
        if ((candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && candidate->isEnabled() &&
            candidate->isVisible() && f_CurveIndexOf(candidate) < 0)
            break;
    }
    if (!candidate || candidate == start)
        return QWidget::focusNextPrevChild(next);
    // The Tab reason is handed on, so the widget that receives the focus sees an ordinary Tab or
    // Backtab arrival.
    candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
