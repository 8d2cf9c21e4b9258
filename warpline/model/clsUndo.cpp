/*
 * Keeps the undo and redo history as shared pointers in a ring, so a step is handed out without
 * copying its records. The position marks the slot of the last step applied: undoing returns that
 * slot and then moves back, redoing moves forward and then returns. The counts, not the slot
 * contents, say how far either direction may go.
 */
#include "warpline/model/clsUndo.h"

#include <stdexcept>

// Four doubles and eight 32-bit integers make 32 + 32 bytes.
static_assert(sizeof(UndoRecord) == 64, "an undo record takes 64 bytes");

const UndoRecord& clsUndoData::At(qint32 id) const
{
    if (id < 0 || id >= DataCount())
        throw std::out_of_range("undo record index outside the step");
    return m_Records[size_t(id)];
}

void clsUndoData::AddData(qint32 DataType, qint32 TargetIdentifier1, qint32 TargetIdentifier2,
                          double OldPositionX, double OldPositionY, double NewPositionX,
                          double NewPositionY, qint32 Initialize, qint32 TargetPointX,
                          qint32 TargetPointY, qint32 TargetPointCount, qint32 TargetPointKeyCount)
{
    // Set by name because the record's memory order differs from the argument order.
    UndoRecord record;
    record.DataType = DataType;
    record.TargetIdentifier1 = TargetIdentifier1;
    record.TargetIdentifier2 = TargetIdentifier2;
    record.OldPositionX = OldPositionX;
    record.OldPositionY = OldPositionY;
    record.NewPositionX = NewPositionX;
    record.NewPositionY = NewPositionY;
    record.Initialize = Initialize;
    record.TargetPointX = TargetPointX;
    record.TargetPointY = TargetPointY;
    record.TargetPointCount = TargetPointCount;
    record.TargetPointKeyCount = TargetPointKeyCount;
    m_Records.push_back(record);
}

void clsUndoData::Reserve(qint32 count)
{
    // A negative count would turn into a huge size_t.
    if (count > 0)
        m_Records.reserve(size_t(count));
}

clsUndo::clsUndo() = default;

void clsUndo::FollowPopupCounts()
{
    m_PopupUndoCount = m_UndoCount;
    m_PopupRedoCount = m_RedoCount;
}

void clsUndo::AddData(const UndoStep& step)
{
    // Slot 50 is followed by slot 0, and a full ring overwrites its oldest slot. Abandoned redo
    // steps stay in their slots, out of reach, until overwritten or cleared.
    m_Position = m_Position + 1 > m_MaxUndoCount ? 0 : m_Position + 1;
    m_Slots[size_t(m_Position)] = step;
    m_UndoCount = qMin(m_UndoCount + 1, m_MaxUndoCount);
    m_RedoCount = 0;
    FollowPopupCounts();
}

void clsUndo::ClearData()
{
    for (UndoStep& slot : m_Slots)
        slot.reset();
    m_Position = 0;
    m_UndoCount = 0;
    m_RedoCount = 0;
    FollowPopupCounts();
}

UndoStep clsUndo::Undo()
{
    // The slot keeps its pointer, since Redo returns the same step.
    UndoStep step = m_Slots[size_t(m_Position)];
    m_Position = m_Position == 0 ? m_MaxUndoCount : m_Position - 1;
    m_UndoCount -= 1;
    m_RedoCount = qMin(m_RedoCount + 1, m_MaxUndoCount);
    FollowPopupCounts();
    return step;
}

UndoStep clsUndo::Redo()
{
    m_Position = m_Position == m_MaxUndoCount ? 0 : m_Position + 1;
    UndoStep step = m_Slots[size_t(m_Position)];
    m_UndoCount = qMin(m_UndoCount + 1, m_MaxUndoCount);
    m_RedoCount -= 1;
    FollowPopupCounts();
    return step;
}

UndoStep clsUndo::GetUndoList(qint16 i) const
{
    if (i < 0 || i >= m_PopupUndoCount)
        throw std::out_of_range("undo list index outside the list");
    // With position 1, i = 2 gives -1, which wraps to slot 50.
    int slot = m_Position - i;
    if (slot < 0)
        slot += SlotCount;
    return m_Slots[size_t(slot)];
}

UndoStep clsUndo::GetRedoList(qint16 i) const
{
    if (i < 0 || i >= m_PopupRedoCount)
        throw std::out_of_range("redo list index outside the list");
    // The first redo step lies one slot ahead: position 50 and i = 0 give 51, which wraps to slot
    // 0.
    int slot = m_Position + 1 + i;
    if (slot > m_MaxUndoCount)
        slot -= SlotCount;
    return m_Slots[size_t(slot)];
}
