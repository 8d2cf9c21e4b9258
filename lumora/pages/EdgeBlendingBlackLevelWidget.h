#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class AdjustmentSliderWidget;
class CBlackLevelArea;
class CDesignStyle;
class CustomStylePushButton;
class QButtonGroup;
class QComboBoxEx;
class QFocusEvent;
class QLabel;
class QRadioButtonEx;

// The lower part of the edge-blending page: the black level of nine areas
// of the image, each in four channels (reference, red, green, blue), the
// reset of one area, and the blend curve (off or curve 1 to 9). It shows
// the area list of the projector record the page hands it and reports every
// user action by a signal; the page confirms where needed and sends.
//
// Areas: 0 "Center", 1 "Top", 2 "Bottom", 3 "Left", 4 "Right",
// 5 "Border(Top)", 6 "Border(Bottom)", 7 "Border(Left)", 8 "Border(Right)";
// the combo box index is the area number. Channels: 0 reference, 1 red,
// 2 green, 3 blue.
class EdgeBlendingBlackLevelWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AreaCount = 9;
    static constexpr int CurveCount = 10; // "Off" and 1 to 9

    explicit EdgeBlendingBlackLevelWidget(QWidget* parent = nullptr);
    ~EdgeBlendingBlackLevelWidget() override;

    // The look, once, at the page's first show; also sets the sliders back
    // to -128..127 at 0.
    void ApplyStyle(CDesignStyle* style);
    // The record's area list (not owned; null forgets it). Reloads the
    // current area, or shows "Top" when none is current yet.
    void SetAreaData(QList<CBlackLevelArea>* areas);
    // Checks the button of the value: 0 "Off", 1 to 9 the numbered one; any
    // other value changes nothing.
    void SetBlendCurve(int value);
    // Black level off first sets the four sliders to 0.
    void SetControlsEnabled(bool blackLevelOn, bool blendCurveOn);
    // The combo box text of the area, empty outside the items.
    QString GetAreaName(int index) const;

    void SetReferenceData(int value, int upper, int lower, int defaultValue);
    void SetRedData(int value, int upper, int lower, int defaultValue);
    void SetGreenData(int value, int upper, int lower, int defaultValue);
    void SetBlueData(int value, int upper, int lower, int defaultValue);

    int CurrentArea() const { return m_nCurrentArea; }
    const QList<CBlackLevelArea>* AreaData() const { return m_pAreas; }
    // The checked curve, -1 when no button is checked.
    int CheckedCurve() const;

    QComboBoxEx* AreaComboBox() const { return m_ComboBox; }
    CustomStylePushButton* ResetButton() const { return m_ResetButton; }
    // Channel 0 reference, 1 red, 2 green, 3 blue; null outside.
    AdjustmentSliderWidget* Slider(int channel) const;
    // 0 "Off", 1 to 9; null outside.
    QRadioButtonEx* CurveButton(int curve) const;

public slots:
    void on_comboBoxBlkLvl_currentIndexChanged(int index);
    void OnSliderReferenceChanged(int val);
    void OnSliderRedChanged(int val);
    void OnSliderGreenChanged(int val);
    void OnSliderBlueChanged(int val);
    void on_pushButtonReset_clicked(bool checked);
    void on_radioButtonBC_OFF_clicked(bool checked);
    void on_radioButtonBC_1_clicked(bool checked);
    void on_radioButtonBC_2_clicked(bool checked);
    void on_radioButtonBC_3_clicked(bool checked);
    void on_radioButtonBC_4_clicked(bool checked);
    void on_radioButtonBC_5_clicked(bool checked);
    void on_radioButtonBC_6_clicked(bool checked);
    void on_radioButtonBC_7_clicked(bool checked);
    void on_radioButtonBC_8_clicked(bool checked);
    void on_radioButtonBC_9_clicked(bool checked);
    void OnRadioFocusIn(QFocusEvent* event);

signals:
    void BlendCurveChangedEvent(int val);
    void BlackLevelChangedEvent(int positionIndex, int paramterIndex, int val);
    void BlackLevelResetEvent(int positionIndex, int val);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void f_BuildForm();
    void f_LoadArea(int index);
    void f_SetSliderData(int channel, int value, int upper, int lower, int defaultValue);
    void f_SliderConfirmed(int channel, int val);
    void f_CurveClicked(int curve, bool checked);
    int f_CurveIndexOf(const QWidget* widget) const;
    void f_FocusCheckedCurve();

    QList<CBlackLevelArea>* m_pAreas = nullptr;
    int m_nCurrentArea = -1;

    QLabel* m_LabelTitle = nullptr;
    QComboBoxEx* m_ComboBox = nullptr;
    CustomStylePushButton* m_ResetButton = nullptr;
    QLabel* m_ChannelLabels[4] = {};
    AdjustmentSliderWidget* m_Sliders[4] = {};
    QLabel* m_LabelCurve = nullptr;
    QRadioButtonEx* m_CurveButtons[CurveCount] = {};
    QButtonGroup* m_CurveGroup = nullptr;
};
