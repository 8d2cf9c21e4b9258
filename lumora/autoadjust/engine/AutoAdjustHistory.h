#pragma once

#include <QDateTime>
#include <QList>

struct CAutoAdjustTargetValues;

// The adjustable settings of the two targets of one run, as the history of
// the multi-screen page keeps them. Slot k is the k-th target of the run
// (ascending id); an empty slot has projectorId 0.
struct AutoAdjustHistoryRecord
{
    QDateTime time;
    int projectorId[2] = {};
    int picturePreset[2] = {};
    int gammaCorrection[2] = {};
    int gammaSettings[2] = {};
    int lightAdjust[2] = {};
    int contrast[2][3] = {};
    int edgeBlendingMode[2] = {};
    int blackLevel[2][4] = {};
    int gammaToneMode[2] = {};
    int gammaTone[2][6][3] = {};
    int uniformityMode[2] = {};
    QList<int> uniformityR[2];
    QList<int> uniformityG[2];
    QList<int> uniformityB[2];
    int uniformityX[2] = {};
    int uniformityY[2] = {};
    int uniformityWidth[2] = {};
    int uniformityHeight[2] = {};
};

// The settings of one target copied into slot `slot` of the record. A copy
// of a missing record (valid false) fills the slot with its id and zeros.
void FillHistorySlot(AutoAdjustHistoryRecord& record, int slot,
                     const CAutoAdjustTargetValues& values);

// The history of a page: 100 records, an index (the record the projectors
// now hold) and a count (the last valid record). Demo mode moves the
// counters and stores nothing.
class CAutoAdjustHistory
{
public:
    static constexpr int kRecords = 100;

    CAutoAdjustHistory();

    // Empties the history: count and index 0, every record cleared.
    void Clear();

    // A new history: count 0, record 0 from the targets.
    void StoreBefore(const QList<CAutoAdjustTargetValues>& targets);
    // The next record from the targets; the oldest is dropped beyond 99.
    // The new index.
    int StoreAfter(const QList<CAutoAdjustTargetValues>& targets, bool demo);
    // Index - 1 (Undo) or + 1 (Redo) when it stays within 0..count.
    bool Step(int delta);
    int Index() const { return m_Index; }
    int Count() const { return m_Count; }
    const AutoAdjustHistoryRecord& Record(int index) const { return m_Records[index]; }
    const AutoAdjustHistoryRecord& Current() const { return m_Records[m_Index]; }
    bool UndoPossible() const { return m_Count >= 1 && m_Index != 0; }
    bool RedoPossible() const { return m_Count >= 1 && m_Index != m_Count; }

private:
    void Fill(int index, const QList<CAutoAdjustTargetValues>& targets);

    AutoAdjustHistoryRecord m_Records[kRecords];
    int m_Index = 0;
    int m_Count = 0;
};
