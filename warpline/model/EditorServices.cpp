/*
 * Holds the state that the model and the editor share, and forwards editor calls to whichever
 * object is installed. Model code reaches the window through frmImage(), so its calls need no null
 * test. The visibility vectors start empty, which hides every line until a rebuild fills them. The
 * marker reset and the step grid both take their size from CorrectionData, which must exist by
 * then.
 */
#include "warpline/model/EditorServices.h"

#include "warpline/model/CorrectionState.h"

namespace Qmsglobal {

qint32 GridDensity = 1;
std::vector<bool> VisibleColumn;
std::vector<bool> VisibleRow;
qint32 CorrectionStartPoint = 0;

bool MarkerModeOn = false;
qint16 LastMarkerColor = -1;
bool MarkerAvailable = true;
bool MarkerBusy = false;
bool MarkerPending = false;
QVector<QPointF> MarkerList;
QVector<QPointF> SentList;
qint32 MarkerCount = 0;
qint32 HullCount = 0;
qint32 Type1Shown = 0;
qint32 Type2SentCount = 0;
QByteArray GridLinesX;
QByteArray GridLinesY;

namespace {

EditorServices* g_Editor = nullptr;

EditorServices& NoEditor()
{
    static EditorServices none;
    return none;
}

} // namespace

void SetEditor(EditorServices* editor)
{
    g_Editor = editor;
}

EditorServices& frmImage()
{
    return g_Editor ? *g_Editor : NoEditor();
}

void InitThinGrid()
{
    frmImage().InitThinGrid();
}

bool IsVisibleColumn(qint32 column)
{
    return column >= 0 && size_t(column) < VisibleColumn.size() && VisibleColumn[size_t(column)];
}

bool IsVisibleRow(qint32 row)
{
    return row >= 0 && size_t(row) < VisibleRow.size() && VisibleRow[size_t(row)];
}

void ResetThinGridMarkerState()
{
    // One entry more than there are grid points, because markers count from 1: a 17 x 17 grid
    // gives 290.
    const int entries = CorrectionData->GridHorizontal() * CorrectionData->GridVertical() + 1;
    MarkerList = QVector<QPointF>(entries, QPointF(0, 0));
    SentList = QVector<QPointF>(entries, QPointF(-1, -1));
    Type1Shown = 0;
    MarkerCount = 0;
    Type2SentCount = 0;
    frmImage().SetMarkerWaitTimer(false);
}

void BuildStepVisibleGrid()
{
    const clsResolution& entry = ResolutionList.Resolution(ResolutionList.CurrentID());
    const qint32 columns = CorrectionData->GridHorizontal();
    const qint32 rows = CorrectionData->GridVertical();
    // A step below 1 becomes 1, which keeps the modulo below from dividing by zero.
    const qint32 stepX = qMax(entry.ThinGridPointX, 1);
    const qint32 stepY = qMax(entry.ThinGridPointY, 1);
    const bool framed = entry.XImageOffset != 0 && entry.YImageOffset != 0;
    VisibleColumn.assign(size_t(qMax(columns, 0) + 1), false);
    VisibleRow.assign(size_t(qMax(rows, 0) + 1), false);
    // With 17 columns and step 4, columns 0, 4, 8, 12 and 16 show; framed drops 0 and 16. The
    // extra entry 17 stays false.
    for (qint32 c = 0; c < columns; ++c)
        VisibleColumn[size_t(c)] = c % stepX == 0 && !(framed && (c < 2 || c >= columns - 2));
    for (qint32 r = 0; r < rows; ++r)
        VisibleRow[size_t(r)] = r % stepY == 0 && !(framed && (r < 2 || r >= rows - 2));
}

} // namespace Qmsglobal
