#pragma once

#include <QList>
#include <QPointF>

// The undo history of one projector's edits on a one-projector page. Each
// projector record owns one per page, so a change of selection finds the
// edits of that projector again. Records 0 .. m_Index-1 can be undone,
// m_Index .. end redone.
template <class T>
class CUndoHistory
{
public:
    CUndoHistory() = default;
    CUndoHistory(int maxCount, int index) : m_MaxCount(maxCount), m_Index(index) {}

    // Forgets the records that could be redone, appends a copy and trims
    // the oldest records beyond the maximum.
    void Push(const T& record)
    {
        while (m_List.size() > m_Index)
            m_List.removeLast();
        m_List.append(record);
        ++m_Index;
        while (m_List.size() > m_MaxCount) {
            m_List.removeFirst();
            --m_Index;
        }
    }

    bool CanUndo() const { return m_Index > 0; }
    bool CanRedo() const { return m_Index < m_List.size(); }

    // The record whose before values the caller restores; false at index 0.
    bool Undo(T& record)
    {
        if (!CanUndo())
            return false;
        --m_Index;
        record = m_List.at(m_Index);
        return true;
    }

    // The record whose after values the caller sends again; false when
    // nothing is left to redo.
    bool Redo(T& record)
    {
        if (!CanRedo())
            return false;
        record = m_List.at(m_Index);
        ++m_Index;
        return true;
    }

    void Clear()
    {
        m_Index = 0;
        m_List.clear();
    }

    int MaxCount() const { return m_MaxCount; }
    int Index() const { return m_Index; }
    int Count() const { return m_List.size(); }
    const T& At(int i) const { return m_List.at(i); }

private:
    int m_MaxCount = 0;
    int m_Index = 0;
    QList<T> m_List;
};

// One edit of a projector's uniformity grid. The value lists hold one value
// (-128 .. 127) per cell of the edited rectangle, row by row from the top,
// each row from the left. The points are the corners of the grid selection
// in grid-scene coordinates; replaying them restores the selection on
// screen. The cells written are the rectangle FirstColumn .. LastColumn,
// FirstRow .. LastRow of a grid of GridColumns x GridRows blocks: a grid
// laid out anew (another panel resolution, other counts) maps the points
// onto other blocks, so undo and redo send the stored rectangle and refuse
// a record that no longer fits the grid.
struct UNIFORMITY_UNDO_INFO
{
    QList<int> BeforeR;
    QList<int> BeforeG;
    QList<int> BeforeB;
    QList<int> AfterR;
    QList<int> AfterG;
    QList<int> AfterB;
    int Plane = 0;
    int Color = 0;        // 0 red, 1 green, 2 blue; meaningful when AllColors is false
    bool AllColors = false;
    QPointF StartPoint;
    QPointF EndPoint;
    int FirstColumn = 0;
    int FirstRow = 0;
    int LastColumn = -1;  // a fresh record holds no cells
    int LastRow = -1;
    int GridColumns = 0;
    int GridRows = 0;
};

// One edit of one gamma-tone level: the projector's values before, the
// values sent, and the level (0 .. 5).
struct GAMMA_TONE_UNDO_INFO
{
    int BeforeR = 0;
    int BeforeG = 0;
    int BeforeB = 0;
    int AfterR = 0;
    int AfterG = 0;
    int AfterB = 0;
    int Level = 0;
};
