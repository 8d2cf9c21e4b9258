#pragma once

#include <QtGlobal>

#include "warpline/model/clsUndo.h"

// The undo histories of every projector slot (0..1000, the current one
// being Qmsglobal::CurrentProjectorSlot) and the application of a step to
// the current correction.
namespace UndoRedoLib {

constexpr int HistoryCount = 1001;

// Set by the editor on every step but the last of a multi-step undo
// (redo), so that only the last one sends.
extern bool multiUndoRunning;
extern bool multiRedoRunning;

// All histories replaced by empty ones.
void CreateUndoList();
// The current slot's history emptied.
void ClearUndoData();
void AddUndoData(const UndoStep& step);
// The current slot's history (a slot outside 0..1000 gives slot 0's).
clsUndo& CurrentHistory();
clsUndo& History(int slot);
// Whether the slot's history was made (it is made when first used).
bool HistoryMade(int slot);

// Re-applies the old (new) values of the next step, recomputes every point
// with the preview form and, unless sending is paused or a multi-step run
// is on, sends inside the busy bracket. -1 when nothing can be undone
// (redone), else 0.
qint16 ExecuteUndo();
qint16 ExecuteRedo();

// The fields of record 0 of GetUndoList(i) (GetRedoList(i)) of the current
// history; zeros for a step without records. An index at or above the
// popup count throws std::out_of_range.
void GetUndoListItem(qint16 i, qint32& DataType, qint32& Initialize, qint32& TargetPointX,
                     qint32& TargetPointY, qint32& TargetPointCount, qint32& TargetPointKeyCount);
void GetRedoListItem(qint16 i, qint32& DataType, qint32& Initialize, qint32& TargetPointX,
                     qint32& TargetPointY, qint32& TargetPointCount, qint32& TargetPointKeyCount);

} // namespace UndoRedoLib
