#pragma once

#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

// One undo record. The fields are given and read in the interface order
// (DataType, TargetIdentifier1, TargetIdentifier2, OldPositionX, OldPositionY,
// NewPositionX, NewPositionY, Initialize, TargetPointX, TargetPointY,
// TargetPointCount, TargetPointKeyCount); in memory the doubles come first
// so that a record takes 64 bytes without padding.
struct UndoRecord
{
    double OldPositionX = 0;
    double OldPositionY = 0;
    double NewPositionX = 0;
    double NewPositionY = 0;
    qint32 DataType = 0; // kind 0..8
    qint32 TargetIdentifier1 = 0; // kinds 0..6 the quadrant, 7 and 8 the column
    qint32 TargetIdentifier2 = 0; // kinds 0..6 0, 7 and 8 the row
    qint32 Initialize = 0; // 0 move, 1 reset of a kind, 2 All Reset,
        // 3 reset of selected points, 4 area move
    qint32 TargetPointX = 0;
    qint32 TargetPointY = 0;
    qint32 TargetPointCount = 0;
    qint32 TargetPointKeyCount = 0;
};

// One undo step: an append-only array of records. A record index outside
// the step throws std::out_of_range.
class clsUndoData
{
public:
    qint32 DataCount() const { return qint32(m_Records.size()); }

    qint32 DataType(qint32 id) const { return At(id).DataType; }
    qint32 TargetIdentifier1(qint32 id) const { return At(id).TargetIdentifier1; }
    qint32 TargetIdentifier2(qint32 id) const { return At(id).TargetIdentifier2; }
    double OldPositionX(qint32 id) const { return At(id).OldPositionX; }
    double OldPositionY(qint32 id) const { return At(id).OldPositionY; }
    double NewPositionX(qint32 id) const { return At(id).NewPositionX; }
    double NewPositionY(qint32 id) const { return At(id).NewPositionY; }
    qint32 Initialize(qint32 id) const { return At(id).Initialize; }
    double TargetPointX(qint32 id) const { return At(id).TargetPointX; }
    qint32 TargetPointY(qint32 id) const { return At(id).TargetPointY; }
    qint32 TargetPointCount(qint32 id) const { return At(id).TargetPointCount; }
    qint32 TargetPointKeyCount(qint32 id) const { return At(id).TargetPointKeyCount; }

    void AddData(qint32 DataType, qint32 TargetIdentifier1, qint32 TargetIdentifier2,
                 double OldPositionX, double OldPositionY, double NewPositionX, double NewPositionY,
                 qint32 Initialize, qint32 TargetPointX, qint32 TargetPointY,
                 qint32 TargetPointCount, qint32 TargetPointKeyCount);

    // Room for count records (a producer that knows its size).
    void Reserve(qint32 count);
    // Gives back the room beyond the records (a step once recorded grows
    // no more).
    void Compact() { m_Records.shrink_to_fit(); }
    // The bytes the records take.
    size_t RecordBytes() const { return m_Records.capacity() * sizeof(UndoRecord); }
    const UndoRecord& Record(qint32 id) const { return At(id); }

private:
    const UndoRecord& At(qint32 id) const;
    std::vector<UndoRecord> m_Records;
};

using UndoStep = std::shared_ptr<clsUndoData>;

// One history: a ring of 51 slots, at most 50 steps to undo and 50 to redo.
class clsUndo
{
public:
    clsUndo();

    qint32 undoCount() const { return m_UndoCount; }
    qint32 redoCount() const { return m_RedoCount; }
    qint32 PopupUndoCount() const { return m_PopupUndoCount; }
    qint32 PopupRedoCount() const { return m_PopupRedoCount; }
    qint32 MaxUndoCount() const { return m_MaxUndoCount; }
    bool IsUndoPossible() const { return m_UndoCount > 0; }
    bool IsRedoPossible() const { return m_RedoCount > 0; }

    // Pushes a step after the position; the redo side is emptied.
    void AddData(const UndoStep& step);
    void ClearData();
    // The step to undo (redo) and the position moved; test IsUndoPossible
    // (IsRedoPossible) first.
    UndoStep Undo();
    UndoStep Redo();
    // The step the (i + 1)-th undo (redo) from now would apply.
    UndoStep GetUndoList(qint16 i) const;
    UndoStep GetRedoList(qint16 i) const;

private:
    static constexpr int SlotCount = 51;
    void FollowPopupCounts();

    std::array<UndoStep, SlotCount> m_Slots;
    qint32 m_Position = 0;
    qint32 m_UndoCount = 0;
    qint32 m_RedoCount = 0;
    qint32 m_PopupUndoCount = 0;
    qint32 m_PopupRedoCount = 0;
    qint32 m_MaxUndoCount = 50;
};
