/*
 * Changes the red, green and blue correction values of a rectangle of grid blocks, with an undo
 * history kept in the projector record. An offset for one colour is scaled by a column weight and
 * a row weight, so the change fades across the selected blocks, and the result goes out as a
 * request signal of the page. Applying and resetting push a record with the values before and
 * after, then emit; undo and redo check such a record against the present grid, select its blocks
 * again and send the stored values. The projector's value arrays are only read here, while its
 * history is written. The adjusters, median fields and buttons are handed in separately, and null
 * ones are skipped.
 */
#include "pages/UniformityAdjustment.h"

#include "model/ProjectorData.h"
#include "model/UndoHistory.h"
#include "pages/LumoraSubWidget.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A window over one axis of the selection: a taper or flat, of a length,
// placed at an offset from the selection's first block.
struct Window
{
    // True gives weight 1 over the whole length; false gives the cosine taper of TaperWeight.
    bool flat = false;
    int length = 1;
    // Negative when the window begins before the selection: -2 puts its third block on the
    // selection's first one.
    int offset = 0;
};

// Picks one window per axis from the grid edges the selection touches; both ranges are inclusive.
// Clear of the edges the change peaks inside the selection. At an edge it peaks on that edge, so
// the correction does not fade out towards the border. A selection three blocks wide at the left
// edge gets length 5 and offset -2, which gives the column weights 1, 0.75 and 0.25; at the right
// edge they run 0.25, 0.75, 1.
void ChooseWindows(int c0, int r0, int c1, int r1, int gridC0, int gridR0, int gridC1, int gridR1,
                   Window& x, Window& y)
{
    const int w = c1 - c0 + 1;
    const int h = r1 - r0 + 1;
    const int gridW = gridC1 - gridC0 + 1;
    const int gridH = gridR1 - gridR0 + 1;
    const bool left = c0 == gridC0;
    const bool right = c1 == gridC1;
    const bool top = r0 == gridR0;
    const bool bottom = r1 == gridR1;
    const bool fullWidth = w == gridW;
    const bool fullHeight = h == gridH;
    // A doubled window puts its peak on the edge the selection touches: at
    // the first block with the offset -(w - 1), at the last with 0.
    const Window plainX{false, w, 0};
    const Window plainY{false, h, 0};
    const Window flatX{true, w, 0};
    const Window flatY{true, h, 0};
    const Window leftX{false, 2 * w - 1, -(w - 1)};
    const Window rightX{false, 2 * w - 1, 0};
    const Window topY{false, 2 * h - 1, -(h - 1)};
    const Window bottomY{false, 2 * h - 1, 0};

    // With the whole grid selected all four edges are touched and none can be preferred, so both
    // axes keep the plain taper with its peak in the middle.
    if (fullWidth && fullHeight) {
        x = plainX;
        // A full-width band at the top or bottom is flat along its width and fades only away from
        // the edge. A band touching neither edge is tapered on both axes.
        y = plainY;
    } else if (fullWidth) {
        x = (top || bottom) ? flatX : plainX;
        y = top ? topY : bottom ? bottomY : plainY;
    } else if (fullHeight) {
        x = left ? leftX : right ? rightX : plainX;
        y = (left || right) ? flatY : plainY;
    } else {
        // Neither axis is full here, so a selection inside the grid touches at most one edge per
        // axis, and the order of the tests does not matter. In a corner both axes use doubled
        // windows and the peak falls on the corner block.
        x = left ? leftX : right ? rightX : plainX;
        y = top ? topY : bottom ? bottomY : plainY;
    }
}

// A raised cosine with its peak of 1 at length / 2. Length 5 has half = 3 and gives 0.25, 0.75, 1,
// 0.75, 0.25. An even length is not symmetric: 4 gives 0, 0.5, 1, 0.5, so its first block keeps
// its value. A length of 1 gives 1.
double TaperWeight(int i, int length)
{
    const int x = i - length / 2;
    const int half = (length + 1) / 2;
    if (std::abs(x) > half)
        return 0.0;
    return 0.5 + 0.5 * std::cos(kPi * x / half);
}

// The weight of block position i of the selection in the window; blocks
// outside the window keep their value, as a weight of 0 does.
double WindowWeight(const Window& window, int i)
{
    const int at = i - window.offset;
    if (at < 0 || at >= window.length)
        return 0.0;
    return window.flat ? 1.0 : TaperWeight(at, window.length);
}

// Truncation goes towards zero, so offsets of 10 and -10 move a block by equal amounts: with
// weights 0.75 and 0.25 the product is 1.875 and the change is 1 or -1. The sum stays a double
// until it is clamped, so the cast to int is always in range: 120 with an offset of 20 at full
// weight ends at 127.
int Adjusted(int value, int offset, double columnWeight, double rowWeight)
{
    const double change = std::trunc(offset * columnWeight * rowWeight);
    const double result = value + change;
    return static_cast<int>(qBound(-128.0, result, 127.0));
}

// An index outside the array reads as 0, so an array shorter than the grid needs no check by the
// callers.
int ValueAt(const QVector<CVariantParameter>& values, int index)
{
    // Signed whatever the platform's char: a block holds -128 .. 127.
    return index >= 0 && index < values.size()
               ? static_cast<signed char>(values.at(index).GetChar())
               : 0;
}

// Returns a reference into the projector record, valid only as long as that record and its array.
// Colours are numbered 0 red, 1 green, 2 blue throughout this class.
const QVector<CVariantParameter>& Values(const CProjectorData* p, int color)
{
    return color == 0 ? p->m_UniformityR : color == 1 ? p->m_UniformityG : p->m_UniformityB;
}

} // namespace

// Both pointers are used later without a null check, so the grid and the page must be valid
// whenever the other methods run.
CUniformityAdjustment::CUniformityAdjustment(UniformityGridWidget* grid, LumoraSubWidget* page)
    : m_Grid(grid),
      m_Page(page)
{
}

void CUniformityAdjustment::SetAdjusters(AdjustmentPlusMinusWidget* red,
                                         AdjustmentPlusMinusWidget* green,
                                         AdjustmentPlusMinusWidget* blue)
{
    m_Adjusters[0] = red;
    m_Adjusters[1] = green;
    m_Adjusters[2] = blue;
}

void CUniformityAdjustment::SetMedianFields(QLineEdit* red, QLineEdit* green, QLineEdit* blue)
{
    m_MedianFields[0] = red;
    m_MedianFields[1] = green;
    m_MedianFields[2] = blue;
}

void CUniformityAdjustment::SetUndoRedoButtons(QWidget* undo, QWidget* redo)
{
    m_UndoButton = undo;
    m_RedoButton = redo;
}

// The adjuster holds an offset, not a block value, so it goes back to 0 each time, whatever the
// blocks contain. Disabled, its range shrinks to 0..0. The range is set before the value, and
// UpdateControls comes last, when all of them are in place.
void CUniformityAdjustment::f_SetAdjuster(AdjustmentPlusMinusWidget* adjuster, bool enabled)
{
    if (!adjuster)
        return;
    adjuster->SetControlsEnabled(enabled);
    adjuster->SetMinimum(enabled ? -128 : 0);
    adjuster->SetMaximum(enabled ? 127 : 0);
    adjuster->SetReferenceValue(0);
    adjuster->SetValue(0);
    adjuster->UpdateControls();
}

void CUniformityAdjustment::ClearAdjusters()
{
    for (AdjustmentPlusMinusWidget* adjuster : m_Adjusters)
        f_SetAdjuster(adjuster, false);
}

// Without a projector or a selection the adjusters are disabled and the median fields emptied.
// Otherwise the adjusters restart at 0 and each field shows the median of the selected blocks in
// its colour. An empty selection is recognised by a last cell lying before the first.
void CUniformityAdjustment::UpdateAdjusters(const CProjectorData* projector)
{
    int c0, r0, c1, r1;
    m_Grid->GetSelectedCells(c0, r0, c1, r1);
    if (!projector || c1 < c0 || r1 < r0) {
        ClearAdjusters();
        for (QLineEdit* field : m_MedianFields)
            if (field)
                field->clear();
        return;
    }
    for (AdjustmentPlusMinusWidget* adjuster : m_Adjusters)
        f_SetAdjuster(adjuster, true);

    const int columns = projector->m_UniformityColumns.GetInt();
    const int count = (c1 - c0 + 1) * (r1 - r0 + 1);
    QVector<int> values;
    values.reserve(count);
    for (int color = 0; color < 3; ++color) {
        values.clear();
        const QVector<CVariantParameter>& source = Values(projector, color);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                values.append(ValueAt(source, r * columns + c));
        // Median takes its own copy, so the buffer can be refilled for the next colour.
        if (m_MedianFields[color])
            m_MedianFields[color]->setText(QString::number(Median(values)));
    }
}

// Takes the list by value because nth_element reorders it. With an even count the upper of the two
// middle values is returned: 1, 2, 3, 4 gives 3. An empty list gives 0, which also keeps the
// iterator from being dereferenced at the end.
int CUniformityAdjustment::Median(QVector<int> values)
{
    if (values.isEmpty())
        return 0;
    // The element a full sort would put at n div 2.
    auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

QVector<double> CUniformityAdjustment::TaperWindow(int length)
{
    QVector<double> window(qMax(0, length));
    for (int i = 0; i < window.size(); ++i)
        window[i] = TaperWeight(i, length);
    return window;
}

// Fills one weight per selected column and one per selected row; a block's weight is the product
// of the two. Storing the axes separately needs w + h cosines instead of w * h. An inverted range
// leaves the lists empty.
void CUniformityAdjustment::SelectionWeights(int c0, int r0, int c1, int r1, int gridC0, int gridR0,
                                             int gridC1, int gridR1, QVector<double>& columnWeights,
                                             QVector<double>& rowWeights)
{
    Window x, y;
    ChooseWindows(c0, r0, c1, r1, gridC0, gridR0, gridC1, gridR1, x, y);
    columnWeights.resize(qMax(0, c1 - c0 + 1));
    for (int i = 0; i < columnWeights.size(); ++i)
        columnWeights[i] = WindowWeight(x, i);
    rowWeights.resize(qMax(0, r1 - r0 + 1));
    for (int i = 0; i < rowWeights.size(); ++i)
        rowWeights[i] = WindowWeight(y, i);
}

// Computes a single block directly, without the cached weights, by the same rule as ApplyOffset. A
// doubled window extends past the selection only on the side beyond the grid's edge, so a block of
// the grid outside the selection keeps its value, apart from the clamp to -128..127.
int CUniformityAdjustment::CalcAdjustedValue(int value, int offset, int column, int row, int c0,
                                             int r0, int c1, int r1, int gridC0, int gridR0,
                                             int gridC1, int gridR1)
{
    Window x, y;
    ChooseWindows(c0, r0, c1, r1, gridC0, gridR0, gridC1, gridR1, x, y);
    const int ix = column - c0 - x.offset;
    const int iy = row - r0 - y.offset;
    if (ix < 0 || ix >= x.length || iy < 0 || iy >= y.length)
        return qBound(-128, value, 127);
    return Adjusted(value, offset, WindowWeight(x, column - c0), WindowWeight(y, row - r0));
}

// Returns false before anything is recorded or sent when there is no projector, target, valid
// colour, selection or grid size. The new values are computed from this projector's blocks and
// sent to all targets alike.
bool CUniformityAdjustment::ApplyOffset(CProjectorData* projector, const QList<int>& targetList,
                                        int color, int offset)
{
    if (!projector || targetList.isEmpty() || color < 0 || color > 2)
        return false;
    int c0, r0, c1, r1;
    m_Grid->GetSelectedCells(c0, r0, c1, r1);
    if (c1 < c0 || r1 < r0)
        return false;
    const int columns = projector->m_UniformityColumns.GetInt();
    const int rows = projector->m_UniformityRows.GetInt();
    if (columns <= 0 || rows <= 0)
        return false;

    // The weights depend on these six numbers alone, not on the colour, the offset or the block
    // values, so repeated steps on the same selection reuse them. Anything else that comes to
    // influence the weights must join this comparison, or stale ones would be applied.
    if (c0 != m_CacheC0 || r0 != m_CacheR0 || c1 != m_CacheC1 || r1 != m_CacheR1 ||
        columns != m_CacheColumns || rows != m_CacheRows) {
        SelectionWeights(c0, r0, c1, r1, 0, 0, columns - 1, rows - 1, m_ColumnWeights,
                         m_RowWeights);
        m_CacheC0 = c0;
        m_CacheR0 = r0;
        m_CacheC1 = c1;
        m_CacheR1 = r1;
        m_CacheColumns = columns;
        m_CacheRows = rows;
        ++m_WeightBuilds;
    }

    // Whole values are recorded rather than the offset, because clamping and truncation cannot be
    // undone by subtraction: 120 raised by 20 stops at 127, and taking 20 off again would give
    // 107.
    UNIFORMITY_UNDO_INFO record;
    record.Plane = 0;
    record.Color = color;
    record.AllColors = false;
    record.StartPoint = m_Grid->GetSelectionStart();
    record.EndPoint = m_Grid->GetSelectionEnd();
    record.FirstColumn = c0;
    record.FirstRow = r0;
    record.LastColumn = c1;
    record.LastRow = r1;
    record.GridColumns = m_Grid->GetColumnCount();
    record.GridRows = m_Grid->GetRowCount();

    QList<int>* before[3] = {&record.BeforeR, &record.BeforeG, &record.BeforeB};
    QList<int>* after[3] = {&record.AfterR, &record.AfterG, &record.AfterB};
    const int count = (c1 - c0 + 1) * (r1 - r0 + 1);
    for (int k = 0; k < 3; ++k)
        before[k]->reserve(count);
    after[color]->reserve(count);
    const QVector<CVariantParameter>* sources[3] = {
        &projector->m_UniformityR, &projector->m_UniformityG, &projector->m_UniformityB};
    for (int r = r0; r <= r1; ++r) {
        const double rowWeight = m_RowWeights.at(r - r0);
        for (int c = c0; c <= c1; ++c) {
            // Blocks are stored row by row with the projector's column count as stride: with 10
            // columns, row 2, column 3 is index 23. The recorded lists run row by row too, but
            // over the selection only.
            const int index = r * columns + c;
            for (int k = 0; k < 3; ++k)
                before[k]->append(ValueAt(*sources[k], index));
            // The loop above must have run first, since last() is then this very block's old value
            // in the adjusted colour.
            after[color]->append(
                Adjusted(before[color]->last(), offset, m_ColumnWeights.at(c - c0), rowWeight));
        }
    }
    // The other two colours are recorded unchanged.
    for (int k = 0; k < 3; ++k)
        if (k != color)
            *after[k] = *before[k];

    projector->m_UniformityUndo.Push(record);
    // The signal takes pointers to lists that can be changed, so it gets local copies and the
    // caller's list stays untouched. They live only until this method returns, so a receiver must
    // not keep the pointers.
    QList<int> targets(targetList);
    QList<int> values(*after[color]);
    emit m_Page->PJSetUniformityParamRequest(&targets, 0, color, c0, r0, c1 - c0 + 1, r1 - r0 + 1,
                                             &values);
    f_UpdateUndoRedo(projector);
    return true;
}

// Sets the whole grid to zero in all three colours, whatever is selected, as one step of the
// history. The old values are read before the request goes out, so that Undo can bring them back.
bool CUniformityAdjustment::Reset(CProjectorData* projector, const QList<int>& targetList)
{
    if (!projector || targetList.isEmpty())
        return false;
    const int gridColumns = m_Grid->GetColumnCount();
    const int gridRows = m_Grid->GetRowCount();
    if (gridColumns <= 0 || gridRows <= 0)
        return false;
    const int columns = projector->m_UniformityColumns.GetInt();
    const QRectF rect = m_Grid->GetGridRect();

    UNIFORMITY_UNDO_INFO record;
    record.Plane = 0;
    record.Color = 0;
    record.AllColors = true;
    // The corners of the grid rectangle serve as the selection points, so replaying this record
    // selects the whole grid.
    record.StartPoint = rect.topLeft();
    record.EndPoint = QPointF(rect.left() + rect.width(), rect.top() + rect.height());
    record.FirstColumn = 0;
    record.FirstRow = 0;
    record.LastColumn = gridColumns - 1;
    record.LastRow = gridRows - 1;
    record.GridColumns = gridColumns;
    record.GridRows = gridRows;
    const int count = gridColumns * gridRows;
    for (QList<int>* list : {&record.BeforeR, &record.BeforeG, &record.BeforeB})
        list->reserve(count);
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridColumns; ++c) {
            const int index = r * columns + c;
            record.BeforeR.append(ValueAt(projector->m_UniformityR, index));
            record.BeforeG.append(ValueAt(projector->m_UniformityG, index));
            record.BeforeB.append(ValueAt(projector->m_UniformityB, index));
        }
    }
    const QList<int> zeros(QVector<int>(count, 0).toList());
    record.AfterR = zeros;
    record.AfterG = zeros;
    record.AfterB = zeros;

    projector->m_UniformityUndo.Push(record);
    QList<int> targets(targetList);
    QList<int> values(zeros);
    // This form of the signal has no colour argument: after the plane come x, y, width and height,
    // then a single list of zeros.
    emit m_Page->PJSetUniformityParamRequest(&targets, 0, 0, 0, gridColumns, gridRows, &values);
    f_UpdateUndoRedo(projector);
    m_Page->UpdateView();
    return true;
}

bool CUniformityAdjustment::Undo(CProjectorData* projector, const QList<int>& targetList)
{
    return f_Replay(projector, targetList, Step::Undo);
}

bool CUniformityAdjustment::Redo(CProjectorData* projector, const QList<int>& targetList)
{
    return f_Replay(projector, targetList, Step::Redo);
}

// A record fits only if the grid widget and the projector both still have the dimensions it was
// made with, its rectangle lies inside them, and its lists hold one value per block. For a
// single-colour record only that colour's list is checked, as f_Replay sends no other.
bool CUniformityAdjustment::f_Fits(const CProjectorData* projector,
                                   const UNIFORMITY_UNDO_INFO& record, Step step) const
{
    const int gridColumns = m_Grid->GetColumnCount();
    const int gridRows = m_Grid->GetRowCount();
    if (record.GridColumns != gridColumns || record.GridRows != gridRows ||
        projector->m_UniformityColumns.GetInt() != gridColumns ||
        projector->m_UniformityRows.GetInt() != gridRows)
        return false;
    if (record.FirstColumn < 0 || record.FirstRow < 0 || record.LastColumn < record.FirstColumn ||
        record.LastRow < record.FirstRow || record.LastColumn >= gridColumns ||
        record.LastRow >= gridRows)
        return false;
    const int count =
        (record.LastColumn - record.FirstColumn + 1) * (record.LastRow - record.FirstRow + 1);
    const bool undo = step == Step::Undo;
    const QList<int>* lists[3] = {undo ? &record.BeforeR : &record.AfterR,
                                  undo ? &record.BeforeG : &record.AfterG,
                                  undo ? &record.BeforeB : &record.AfterB};
    if (record.AllColors)
        return lists[0]->size() == count && lists[1]->size() == count && lists[2]->size() == count;
    return record.Color >= 0 && record.Color <= 2 && lists[record.Color]->size() == count;
}

bool CUniformityAdjustment::f_Replay(CProjectorData* projector, const QList<int>& targetList,
                                     Step step)
{
    if (!projector || targetList.isEmpty())
        return false;
    CUndoHistory<UNIFORMITY_UNDO_INFO>& history = projector->m_UniformityUndo;
    const bool undo = step == Step::Undo;
    if (undo ? !history.CanUndo() : !history.CanRedo())
        return false;
    // Looked at in place first: a record that no longer fits the grid is
    // neither sent nor stepped over, so the history stays where it was.
    if (!f_Fits(projector, history.At(undo ? history.Index() - 1 : history.Index()), step))
        return false;
    UNIFORMITY_UNDO_INFO record;
    if (undo ? !history.Undo(record) : !history.Redo(record))
        return false;

    // The recorded points restore the selection on screen; when the blocks
    // were shaped anew since, they may cover other cells, and the cells
    // written are selected instead.
    m_Grid->SelectRange(record.StartPoint, record.EndPoint);
    // Reading the cells back shows whether the points still select the recorded blocks. The
    // request below uses the record's own rectangle in either case, so screen and projector refer
    // to the same blocks.
    int c0, r0, c1, r1;
    m_Grid->GetSelectedCells(c0, r0, c1, r1);
    if (c0 != record.FirstColumn || r0 != record.FirstRow || c1 != record.LastColumn ||
        r1 != record.LastRow) {
        const UniformityGridScene* scene = m_Grid->Scene();
        m_Grid->SelectRange(scene->CellCenter(record.FirstRow, record.FirstColumn),
                            scene->CellCenter(record.LastRow, record.LastColumn));
    }
    // Called after the selection has settled, so the page refreshes with the replayed blocks
    // selected.
    m_Page->UpdateView();

    const int x = record.FirstColumn;
    const int y = record.FirstRow;
    const int width = record.LastColumn - record.FirstColumn + 1;
    const int height = record.LastRow - record.FirstRow + 1;
    QList<int> targets(targetList);
    QList<int> red(undo ? record.BeforeR : record.AfterR);
    QList<int> green(undo ? record.BeforeG : record.AfterG);
    QList<int> blue(undo ? record.BeforeB : record.AfterB);
    // A reset goes back as three lists in one signal; a single-colour step sends only the list of
    // its own colour, leaving the other two out of the request.
    if (record.AllColors) {
        emit m_Page->PJSetUniformityParamRequest(&targets, record.Plane, x, y, width, height, &red,
                                                 &green, &blue);
    } else {
        QList<int>* lists[3] = {&red, &green, &blue};
        emit m_Page->PJSetUniformityParamRequest(&targets, record.Plane, record.Color, x, y, width,
                                                 height, lists[record.Color]);
    }
    f_UpdateUndoRedo(projector);
    return true;
}

// Must run after the history has been pushed to or stepped, as it reads the state at that moment.
// The projector may not be null; the callers here have checked it.
void CUniformityAdjustment::f_UpdateUndoRedo(const CProjectorData* projector)
{
    if (m_UndoButton)
        m_UndoButton->setEnabled(projector->m_UniformityUndo.CanUndo());
    if (m_RedoButton)
        m_RedoButton->setEnabled(projector->m_UniformityUndo.CanRedo());
}
