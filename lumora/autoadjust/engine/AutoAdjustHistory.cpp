/*
 * Keeps an undo and redo history of target settings in a fixed array of records, with an index for
 * the state in force and a count for the last one that can be reached. Target values are flattened
 * into a record's two slots, and the counters decide which record is written or read. Nothing here
 * takes a lock.
 */
#include "autoadjust/engine/AutoAdjustHistory.h"

#include "autoadjust/engine/AutoAdjustHost.h"
#include "platform/Clock.h"

#include <utility>

namespace {
constexpr int kGainPresetManagement = 0x5300;
constexpr int kGainPreset = 0x9000;
constexpr int kGainGammaCorrection = 0x1600;
constexpr int kGainGammaSettings = 0xA900;
constexpr int kGainLightAdjust = 0x9600;
constexpr int kGainContrast[3] = {0x3A03, 0x3A04, 0x3A05};
} // namespace

void FillHistorySlot(AutoAdjustHistoryRecord& r, int k, const CAutoAdjustTargetValues& v)
{
    if (k < 0 || k > 1)
        return;
    r.projectorId[k] = v.id;
    // The profile flag picks which of the two gains holds the preset; a gain missing from the copy
    // reads as 0.
    r.picturePreset[k] = v.Gain(v.reqPictureManagement ? kGainPresetManagement : kGainPreset);
    r.gammaCorrection[k] = v.Gain(kGainGammaCorrection);
    r.gammaSettings[k] = v.Gain(kGainGammaSettings);
    r.lightAdjust[k] = v.Gain(kGainLightAdjust);
    for (int c = 0; c < 3; ++c)
        r.contrast[k][c] = v.Gain(kGainContrast[c]);
    r.edgeBlendingMode[k] = v.edgeBlendingMode;
    for (int ch = 0; ch < 4; ++ch)
        r.blackLevel[k][ch] = v.blackLevel[ch].current;
    r.gammaToneMode[k] = v.gammaToneMode;
    for (int point = 0; point < 6; ++point)
        for (int c = 0; c < 3; ++c)
            r.gammaTone[k][point][c] = v.GammaTone(c, point);
    r.uniformityMode[k] = v.uniformityMode;
    r.uniformityR[k] = v.uniformity[0].toList();
    r.uniformityG[k] = v.uniformity[1].toList();
    r.uniformityB[k] = v.uniformity[2].toList();
    r.uniformityX[k] = 0;
    r.uniformityY[k] = 0;
    r.uniformityWidth[k] = v.uniformityColumns;
    r.uniformityHeight[k] = v.uniformityRows;
}

CAutoAdjustHistory::CAutoAdjustHistory() = default;

void CAutoAdjustHistory::Clear()
{
    const QDateTime now = platform::Clock::Instance().CurrentDateTime();
    for (AutoAdjustHistoryRecord& record : m_Records) {
        record = AutoAdjustHistoryRecord();
        record.time = now;
    }
    m_Index = 0;
    m_Count = 0;
}

void CAutoAdjustHistory::Fill(int index, const QList<CAutoAdjustTargetValues>& targets)
{
    AutoAdjustHistoryRecord& record = m_Records[index];
    // Resetting first keeps a slot without a target at projectorId 0 instead of showing an earlier
    // run's values.
    record = AutoAdjustHistoryRecord();
    record.time = platform::Clock::Instance().CurrentDateTime();
    for (int k = 0; k < targets.size() && k < 2; ++k)
        FillHistorySlot(record, k, targets.at(k));
}

void CAutoAdjustHistory::StoreBefore(const QList<CAutoAdjustTargetValues>& targets)
{
    m_Count = 0;
    Fill(0, targets);
}

int CAutoAdjustHistory::StoreAfter(const QList<CAutoAdjustTargetValues>& targets, bool demo)
{
    ++m_Index;
    // Cutting the count back to the new index drops the redo states: after undoing from 5 to 3,
    // the next store gives index and count 4.
    m_Count = m_Index;
    if (m_Index > kRecords - 1) {
        if (!demo) {
            // At index 100 the records move down one place, so record 0 is lost and slot 99 is
            // free for the new state.
            for (int i = 1; i < kRecords; ++i)
                m_Records[i - 1] = std::move(m_Records[i]);
        }
        m_Index = m_Count = kRecords - 1;
    }
    if (!demo)
        Fill(m_Count, targets);
    return m_Index;
}

bool CAutoAdjustHistory::Step(int delta)
{
    const int next = m_Index + delta;
    // A refused step leaves the index as it was; the count is not touched, so an undone state can
    // still be redone.
    if (next < 0 || next > m_Count)
        return false;
    m_Index = next;
    return true;
}
