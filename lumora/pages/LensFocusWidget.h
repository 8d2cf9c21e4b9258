#pragma once

#include <QWidget>

class CDesignStyle;
class LensControlPanelWidget;
class QGroupBox;

// The focus drive of models with a separate periphery focus: a group
// "Focus" with a "Center" row and a "Periphery" row. Each press becomes
// FocCenterEvent or FocPeripheryEvent with the direction (1 plus, -1
// minus); each release becomes FocBtmControlSendStop with the row's
// lens-control kind (1 centre focus, 6 periphery focus).
class LensFocusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LensFocusWidget(QWidget* parent = nullptr);
    ~LensFocusWidget() override;

    // The row names and, when a style is given, the look of the group and
    // both rows.
    void SetPanelStyle(CDesignStyle* style);
    void SetPanelEnabled(bool on);

    LensControlPanelWidget* CenterPanel() const { return m_pCenter; }
    LensControlPanelWidget* PeripheryPanel() const { return m_pPeriphery; }

public slots:
    void OnFocCenterPlusChange(int val);
    void OnFocCenterMinusChange(int val);
    void OnFocPeriPlusChange(int val);
    void OnFocPeriMinusChange(int val);
    void OnFocCenterControlStop();
    void OnFocPeriControlStop();

signals:
    void FocCenterEvent(int dir, int val);
    void FocPeripheryEvent(int dir, int val);
    void FocBtmControlSendStop(int type);

private:
    QGroupBox* m_pGroup = nullptr;
    LensControlPanelWidget* m_pCenter = nullptr;
    LensControlPanelWidget* m_pPeriphery = nullptr;
};
