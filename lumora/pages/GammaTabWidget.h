#pragma once

#include <QList>

#include "pages/LumoraSubWidget.h"

class AdjustmentSliderWidget;
class CProjectorData;
class GammaGraphWidget;
class QAbstractButton;
class QButtonGroup;
class QMouseEvent;
class QRadioButton;
class QShowEvent;
struct GAMMA_TONE_UNDO_INFO;

namespace Ui {
class GammaTabWidget;
}

// The gamma page: the gamma tone of one projector, which reports six
// adjustment points (0 %, 20 %, ... 100 % of input level), each with a red,
// a green and a blue correction of -128 .. 127. It shows the corrected
// curves, picks a level by radio button or by a click on the graph, sets
// the level's three values with the sliders, switches the gamma tone mode,
// saves to and loads from the projector's three memories, resets a level
// to 0, and undoes and redoes edits through the history that the
// projector's record keeps.
//
// The page acts only while exactly one projector is selected; it is live
// (its controls enabled) only when that projector is connected, awake,
// reports six points and has the model functions of the gamma tone. It
// changes no record: every action leaves as a request, and the values come
// back with the next UpdateView.
class GammaTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    static constexpr int LevelCount = 6;
    static constexpr int MemoryCount = 3;

    explicit GammaTabWidget(QWidget* parent = nullptr);
    ~GammaTabWidget() override;

    // Store in the page and pass on to the graph.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

    int CurrentLevel() const { return m_nCurrentLevel; }
    int CurrentMemory() const { return m_nCurrentMemory; }

    // The records of the selected projector entries in selection order;
    // empty while no projector is laid out.
    QList<CProjectorData*> GetSelectedProjectors() const;
    // The one projector's id when the selection is exactly one projector
    // entry, else an empty list.
    QList<int> GetTargetList() const;
    // The page's rule for acting on a projector: exactly one selected, six
    // points, connected, the model's gamma-tone functions, awake.
    static bool IsLive(const CProjectorData* projector);
    // The level a click at x on a graph of that width and point count
    // hits, or -1: within 20 px of a point's line, or half the spacing when
    // the points stand closer than 40 px; none below two points.
    static int HitLevel(int x, int width, int count);

    GammaGraphWidget* Graph() const;

public slots:
    void UpdateView() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab enter a radio group at its checked button.
    bool focusNextPrevChild(bool next) override;

private slots:
    void on_radioButtonLevel0_clicked(bool checked);
    void on_radioButtonLevel20_clicked(bool checked);
    void on_radioButtonLevel40_clicked(bool checked);
    void on_radioButtonLevel60_clicked(bool checked);
    void on_radioButtonLevel80_clicked(bool checked);
    void on_radioButtonLevel100_clicked(bool checked);
    void on_radioButtonMemory1_clicked(bool checked);
    void on_radioButtonMemory2_clicked(bool checked);
    void on_radioButtonMemory3_clicked(bool checked);
    void on_checkBoxMode_clicked(bool checked);
    void on_pushButtonMemorySave_clicked();
    void on_pushButtonMemoryLoad_clicked();
    void on_pushButtonUndo_clicked();
    void on_pushButtonRedo_clicked();
    void on_pushButtonReset_clicked();

    void OnGraphClicked(QWidget* sender, QMouseEvent* event);
    void OnRedControlConfirmed(int value);
    void OnGreenControlConfirmed(int value);
    void OnBlueControlConfirmed(int value);
    // Moving or cancelling a slider sends nothing.
    void OnRedValueChanged(int value);
    void OnGreenValueChanged(int value);
    void OnBlueValueChanged(int value);
    void OnRedControlCanceled(int value);
    void OnGreenControlCanceled(int value);
    void OnBlueControlCanceled(int value);

private:
    // The one projector the page acts on, or null.
    CProjectorData* f_SingleProjector() const;
    void f_SelectLevel(int level);
    void f_UpdateSliders(const CProjectorData* projector);
    void f_SetSliders(int red, int green, int blue);
    void f_SetSlider(int color, int value);
    void f_UpdateUndoRedo(const CProjectorData* projector);
    void f_CloseWithoutAdjustment();
    void f_SetGroupEnabled(QButtonGroup* group, bool enabled);
    void f_UncheckGroup(QButtonGroup* group);
    void f_ControlConfirmed(int color, int value);
    // Sends the values of one recorded level that differ from the
    // projector's (undo: the before values, redo: the after values).
    void f_Restore(bool undo);
    bool f_Confirm(const QString& message);
    void f_ApplyDesignStyle();

    Ui::GammaTabWidget* ui = nullptr;
    QRadioButton* m_LevelButtons[LevelCount] = {};
    QRadioButton* m_MemoryButtons[MemoryCount] = {};
    AdjustmentSliderWidget* m_Sliders[3] = {};
    bool m_bStyled = false;
    int m_nCurrentLevel = 0;
    int m_nCurrentMemory = 0;
};
