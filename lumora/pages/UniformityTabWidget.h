#pragma once

#include <QList>

#include <memory>

#include "pages/LumoraSubWidget.h"

class CProjectorData;
class CUniformityAdjustment;
class QAbstractButton;
class QEvent;
class QResizeEvent;
class QShowEvent;

namespace Ui {
class UniformityTabWidget;
}

// The uniformity page: the grid of one projector's correction blocks, in
// which the user selects a rectangle and raises or lowers one colour of it,
// with the projector's uniformity mode, its three memories, Reset, Undo and
// Redo, the grid pattern the projector shows and the angle the view is
// turned by.
//
// The page works on exactly one projector. Its target list holds the id of
// the selection's one entry when that entry is a projector; its selected
// projectors are the records of every projector entry of the selection.
// The view shows a projector only when the selection yields exactly one
// record, and a request leaves only with a target list, so a group entry
// beside a projector entry shows that projector but sends nothing.
//
// The cell edits (adjusters, Reset, Undo, Redo) are CUniformityAdjustment's;
// the page hands it the grid and the controls and forwards to it.
class UniformityTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit UniformityTabWidget(QWidget* parent = nullptr);
    ~UniformityTabWidget() override;

    // The grid's tooltip: the row, column and values of the block under the
    // mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The memory (0 to 2) that Save and Load use: the memory radio button
    // checked last, by the user or by UpdateView.
    int Memory() const { return m_nMemory; }

    // The target list: the selection's one entry, when it is a projector.
    QList<int> GetTargetList() const;
    // The records of all projector entries of the selection; empty while
    // the laid-out list is empty.
    QList<CProjectorData*> GetSelectedProjectors() const;

    CUniformityAdjustment* Adjustment() const { return m_pAdjustment.get(); }

public slots:
    void UpdateView() override;
    // The adjusters and medians for the grid's selection.
    void UpdateParameterControls();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private slots:
    void OnRedValueChanged(int value);
    void OnGreenValueChanged(int value);
    void OnBlueValueChanged(int value);
    void OnRedControlCanceled(int value);
    void OnGreenControlCanceled(int value);
    void OnBlueControlCanceled(int value);
    void OnRedControlConfirmed(int value);
    void OnGreenControlConfirmed(int value);
    void OnBlueControlConfirmed(int value);

    void on_checkBoxMode_clicked(bool checked);
    void on_radioButtonMemory1_clicked(bool checked);
    void on_radioButtonMemory2_clicked(bool checked);
    void on_radioButtonMemory3_clicked(bool checked);
    void on_radioButtonAngle0_clicked(bool checked);
    void on_radioButtonAngle90_clicked(bool checked);
    void on_radioButtonAngle180_clicked(bool checked);
    void on_radioButtonAngle270_clicked(bool checked);
    void on_pushButtonMemorySave_clicked();
    void on_pushButtonMemoryLoad_clicked();
    void on_pushButtonUndo_clicked();
    void on_pushButtonRedo_clicked();
    void on_pushButtonReset_clicked();
    void on_checkBoxGrid_clicked();
    void on_pushButtonWhite_clicked();
    void on_pushButtonRed_clicked();
    void on_pushButtonYellow_clicked();
    void on_pushButtonGreen_clicked();
    void on_pushButtonLightBlue_clicked();
    void on_pushButtonBlue_clicked();
    void on_pushButtonMagenta_clicked();
    void on_pushButtonBlack_clicked();

private:
    // The one selected projector, or null for any other number.
    CProjectorData* f_SingleProjector() const;
    bool f_Usable(const CProjectorData* projector) const;
    void f_ShowProjector(CProjectorData* projector);
    void f_ShowNothing(bool modeOff);
    void f_SetMemoryControls(bool enabled, int memory);
    void f_SetAngleControls(bool enabled);
    void f_SetGridPatternControls(const CProjectorData* projector);
    void f_ClearGrid();
    void f_SetMemory(int memory, bool checked);
    void f_SetAngle(int angleIndex, bool checked);
    void f_SetGridColor(int color);
    void f_ApplyStyles();
    void f_SetUpAdjusters();
    // Ok or Cancel with the warning icon; true for Ok.
    bool f_Confirm(const QString& message);
    QList<QAbstractButton*> f_ColorButtons() const;

    Ui::UniformityTabWidget* ui = nullptr;
    std::unique_ptr<CUniformityAdjustment> m_pAdjustment;
    bool m_bStyled = false;
    int m_nMemory = 0;
};
