#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "pages/LumoraSubWidget.h"

class CProjectorData;
class CustomStylePushButton;
class LensControlPanelWidget;
class LensFocusWidget;
class LongPressAdjustmentButton;
class QButtonGroup;
class QCheckBoxEx;
class QComboBoxEx;
class QFocusEvent;
class QLabel;
class QRadioButton;
class QRadioButtonEx;

// The "Lens" page: drives the lens of the connected projectors among the
// selected ones (zoom, focus, periphery focus, shift), moves it home, runs
// the calibration, stores, loads and resets the lens memory and the two
// reference lens memories, and switches the shutter, "Load By Signal",
// "Forced Mute", the menu angle and the orientation.
//
// The targets are the projector entries of the store's selection whose
// record is connected (state 3), in selection order, rebuilt by UpdateView
// only; every request goes to that id list as the last UpdateView left it
// (a copy on the stack, freed when the signal returns). The page never asks
// a projector for anything: values come back through the next UpdateView,
// which sets controls programmatically. Requests follow user signals only
// (clicked, activated, the drive buttons' press and release), so a refresh
// never sends one.
//
// A drive press sends one drive request (127 plus, 129 minus) and the
// release, or the button's loss of focus, the stop of that lens-control
// kind (0 zoom, 1 focus, 2 horizontal shift, 3 vertical shift, 6 periphery
// focus). The one-shot actions ask first, through the prompt seam.
class LensTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit LensTabWidget(QWidget* parent = nullptr);
    ~LensTabWidget() override;

    // The ids every request goes to, as the last UpdateView left them.
    const QList<int>& TargetIds() const { return m_TargetIds; }

    // The orientation value of a row of the orientation box (0 "Auto" is
    // 4, 1 to 4 are 0 to 3), and the row of a value; -1 for anything else.
    static int OrientationOfRow(int row);
    static int RowOfOrientation(int orientation);

public slots:
    void UpdateView() override;

    void OnZoomPlusChanged(int val);
    void OnZoomMinusChanged(int val);
    void OnZoomControlSendStop();
    void OnFocusPlusChanged(int val);
    void OnFocusMinusChanged(int val);
    void OnFocusControlSendStop();
    void OnFocCenterChanged(int dir, int val);
    void OnFocPeripheryChanged(int dir, int val);
    void OnFocControlStop(int type);
    void OnShiftTopChanged(int val);
    void OnShiftBtmChanged(int val);
    void OnShiftTopBtmControlStop();
    void OnShiftRgtChanged(int val);
    void OnShiftLftChanged(int val);
    void OnShiftRgtLftControlStop();

    void on_checkBoxShutter_clicked(bool checked);
    void on_checkBoxLoadBySig_clicked(bool checked);
    void on_checkBoxForceMute_clicked(bool checked);
    void on_radioButtonMA_0_clicked(bool checked);
    void on_radioButtonMA_90_clicked(bool checked);
    void on_radioButtonMA_270_clicked(bool checked);
    void on_comboBoxOrientation_activated(int index);
    void on_pushButtonSftHome_clicked(bool checked);
    void on_pushButtonCalibExe_clicked(bool checked);
    void on_pushButtonLMStore_clicked(bool checked);
    void on_pushButtonLMMove_clicked(bool checked);
    void on_pushButtonLMReset_clicked(bool checked);
    void on_pushButtonRLMStore_clicked(bool checked);
    void on_pushButtonRLMMove_clicked(bool checked);
    void on_pushButtonRLMReset_clicked(bool checked);

    void OnRadioFocusIn(QFocusEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void f_SetupForm();
    void f_ConnectDrives();

    void UpdateTargets();
    bool HasPeripheryFocusTarget() const;
    void ShowFocusPanel(bool periphery);
    void SetControlsEnabled(bool on);
    void ShowTargetValues();
    void ClearValues();
    void ApplyDesignStyle();

    // The targets of a drive press, kept by lens-control kind until its
    // stop; the stop goes to them and to the current targets.
    QList<int> f_DriveTargets(int kind);
    QList<int> f_StopTargets(int kind);
    void f_UncheckAngles();
    void f_FillOrientations();
    // True when a click on the angle must be sent: the considered targets
    // (existing, connected, awake) are mixed or some other angle than it.
    bool f_MenuAngleNeeded(int angle) const;
    void f_SendMenuAngle(int angle, bool checked, const char* slotName);
    // Ok in the question with that message, the page's title and icon.
    bool f_Confirm(const QString& message);
    // The reference-memory profile of the checked profile button (0 or 1)
    // and its shown name.
    int f_CheckedProfile() const;
    QString f_CheckedProfileName() const;

    QWidget* m_CentralWidget = nullptr;
    QLabel* m_LabelTitle = nullptr;
    LensFocusWidget* m_FocusSet = nullptr;
    LensControlPanelWidget* m_Focus = nullptr;
    LensControlPanelWidget* m_Zoom = nullptr;
    QLabel* m_LabelShift = nullptr;
    LongPressAdjustmentButton* m_ShiftTop = nullptr;
    LongPressAdjustmentButton* m_ShiftBottom = nullptr;
    LongPressAdjustmentButton* m_ShiftLeft = nullptr;
    LongPressAdjustmentButton* m_ShiftRight = nullptr;
    CustomStylePushButton* m_ShiftHome = nullptr;
    QCheckBoxEx* m_Shutter = nullptr;
    CustomStylePushButton* m_CalibExe = nullptr;
    CustomStylePushButton* m_LMStore = nullptr;
    CustomStylePushButton* m_LMMove = nullptr;
    CustomStylePushButton* m_LMReset = nullptr;
    QRadioButtonEx* m_Profile1 = nullptr;
    QRadioButtonEx* m_Profile2 = nullptr;
    QButtonGroup* m_ProfileGroup = nullptr;
    CustomStylePushButton* m_RLMStore = nullptr;
    CustomStylePushButton* m_RLMMove = nullptr;
    CustomStylePushButton* m_RLMReset = nullptr;
    QCheckBoxEx* m_LoadBySignal = nullptr;
    QCheckBoxEx* m_ForcedMute = nullptr;
    QRadioButtonEx* m_Angle0 = nullptr;
    QRadioButtonEx* m_Angle90 = nullptr;
    QRadioButtonEx* m_Angle270 = nullptr;
    QButtonGroup* m_AngleGroup = nullptr;
    QComboBoxEx* m_Orientation = nullptr;
    // Every label of the form but the orientation's, for the label style.
    QList<QLabel*> m_StyledLabels;

    bool m_bFirstShow = false;
    // Not owned: the store's records.
    QList<CProjectorData*> m_TargetRecords;
    QList<int> m_TargetIds;
    QMap<int, QList<int>> m_DriveTargets;
};
