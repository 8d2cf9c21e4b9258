#pragma once

#include <QList>
#include <QVector>

class AdjustmentPlusMinusWidget;
class CProjectorData;
class LumoraSubWidget;
class QLineEdit;
class QWidget;
class UniformityGridWidget;
struct UNIFORMITY_UNDO_INFO;

// The uniformity page's edits of block values: the plus/minus adjusters
// (an offset spread over the selected blocks with a raised-cosine taper),
// Reset, and Undo and Redo over the projector's uniformity history. It reads
// the selection from the grid, the values from the projector record, and
// emits the page's PJSetUniformityParamRequest signals and runs its
// UpdateView; the page hands it its controls and forwards its adjusters'
// confirmations and its buttons (Reset after the user agreed). Target and
// value lists are local lists of the emitter, as the page base asks.
//
// Each operation takes the one selected projector (null when the selection
// holds another number of projectors) and the page's target list (empty
// when there is none); without either it does nothing and returns false.
class CUniformityAdjustment
{
public:
    CUniformityAdjustment(UniformityGridWidget* grid, LumoraSubWidget* page);

    void SetAdjusters(AdjustmentPlusMinusWidget* red, AdjustmentPlusMinusWidget* green,
                      AdjustmentPlusMinusWidget* blue);
    void SetMedianFields(QLineEdit* red, QLineEdit* green, QLineEdit* blue);
    void SetUndoRedoButtons(QWidget* undo, QWidget* redo);

    // With a selection: the adjusters ready at 0 (-128 .. 127) and the median
    // of each colour over the selected blocks shown; without one the
    // adjusters cleared and disabled and the fields emptied.
    void UpdateAdjusters(const CProjectorData* projector);
    // Adjusters disabled with the range 0 .. 0 and value 0.
    void ClearAdjusters();

    // An adjuster's confirmed offset for colour 0 red, 1 green, 2 blue.
    bool ApplyOffset(CProjectorData* projector, const QList<int>& targetList, int color,
                     int offset);
    // Every block of the grid to 0, all colours in one set.
    bool Reset(CProjectorData* projector, const QList<int>& targetList);
    bool Undo(CProjectorData* projector, const QList<int>& targetList);
    bool Redo(CProjectorData* projector, const QList<int>& targetList);

    // The new value of block (column, row) when offset is spread over the
    // selection c0..c1, r0..r1 of the grid gridC0..gridC1, gridR0..gridR1.
    static int CalcAdjustedValue(int value, int offset, int column, int row, int c0, int r0, int c1,
                                 int r1, int gridC0, int gridR0, int gridC1, int gridR1);
    // The raised-cosine window of the given length, peak in the middle.
    static QVector<double> TaperWindow(int length);
    // The element at index n div 2 of the sorted values (the upper middle
    // one for an even count); 0 for none.
    static int Median(QVector<int> values);
    // The weight of each column c0..c1 and each row r0..r1 of a selection.
    static void SelectionWeights(int c0, int r0, int c1, int r1, int gridC0, int gridR0, int gridC1,
                                 int gridR1, QVector<double>& columnWeights,
                                 QVector<double>& rowWeights);

    // The taper cache: the weights of the last confirmed rectangle.
    const QVector<double>& ColumnWeights() const { return m_ColumnWeights; }
    const QVector<double>& RowWeights() const { return m_RowWeights; }
    int WeightBuildCount() const { return m_WeightBuilds; }

private:
    enum class Step { Undo, Redo };
    bool f_Replay(CProjectorData* projector, const QList<int>& targetList, Step step);
    bool f_Fits(const CProjectorData* projector, const UNIFORMITY_UNDO_INFO& record,
                Step step) const;
    void f_UpdateUndoRedo(const CProjectorData* projector);
    void f_SetAdjuster(AdjustmentPlusMinusWidget* adjuster, bool enabled);

    UniformityGridWidget* m_Grid;
    LumoraSubWidget* m_Page;
    AdjustmentPlusMinusWidget* m_Adjusters[3] = {nullptr, nullptr, nullptr};
    QLineEdit* m_MedianFields[3] = {nullptr, nullptr, nullptr};
    QWidget* m_UndoButton = nullptr;
    QWidget* m_RedoButton = nullptr;

    // Rebuilt only when the rectangle or the grid differs from the last one.
    QVector<double> m_ColumnWeights;
    QVector<double> m_RowWeights;
    int m_CacheC0 = 0;
    int m_CacheR0 = 0;
    int m_CacheC1 = -1;
    int m_CacheR1 = -1;
    int m_CacheColumns = 0;
    int m_CacheRows = 0;
    int m_WeightBuilds = 0;
};
