// The edge-blending operations: the blending mode, the blend markers, each
// side's enable, blend range and position, the black level of one channel
// or of a whole area, the blend curve, and the reads of a side's range and
// of one black level.
//
// Sides are the projector's side numbers (0 top, 1 bottom, 2 right,
// 3 left; 255 all sides, marker only), the index of m_EdgeBlendingSides and
// m_EdgeBlendingMarkers. Black levels are named on the wire by item codes
// (CProjectorData::GetBlackLevelItemCode).
//
// Steps: 1 to 3 start steps, 5 the decision, the record change and the
// first request, 6 each reply (the marker loop over the four sides and the
// four channels of an area stay at 6 with the first work counter).
//
// The values of the requests can come from an adjustment data file, so a
// side or area that the record does not hold refuses the operation when it
// starts (ResultInvalidRequest), before anything is sent or stored.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
namespace K = CommandEventKey;
using namespace CommandSteps;

const int kAllSides = 255;

struct EdgeRow
{
    int key;
    // Needed beside EdgeBlendingFunctions.
    Flag flag;
    int index;
};

const EdgeRow kRows[] = {
    {K::SetEdgeBlendingMode, &CModelProfile::SetEdgeBlendingMode, I::EdgeBlendingModeSet},
    {K::SetEdgeBlendingMarker, &CModelProfile::SetEdgeBlendingMarker, I::EdgeBlendingMarkerSet},
    {K::SetEdgeBlendingControl, &CModelProfile::SetEdgeBlendingControl,
     I::EdgeBlendingControlSet},
    {K::SetEdgeBlendingRange, &CModelProfile::SetEdgeBlendingRange, I::EdgeBlendingRangeSet},
    {K::SetEdgeBlendingPosition, &CModelProfile::SetEdgeBlendingPosition,
     I::EdgeBlendingPositionSet},
    {K::SetEdgeBlendingBlackLevel, &CModelProfile::SetEdgeBlendingBlackLevel,
     I::EdgeBlendingBlackLevelSet},
    {K::SetEdgeBlendingBlackLevelRefRGB, &CModelProfile::SetEdgeBlendingBlackLevel,
     I::EdgeBlendingBlackLevelSet},
    {K::SetEdgeBlendingBlendCurve, &CModelProfile::SetEdgeBlendingBlendCurve,
     I::EdgeBlendingBlendCurveSet},
    {K::GetEdgeBlendingRange, &CModelProfile::ReqEdgeBlendingRange, I::EdgeBlendingRangeRequest},
    {K::GetEdgeBlendingBlackLevel, &CModelProfile::ReqEdgeBlendingBlackLevel,
     I::EdgeBlendingBlackLevelRequest},
};

bool IsSide(const CProjectorData* record, int side)
{
    return side >= 0 && side < CProjectorData::EdgeBlendingSideCount &&
           side < record->m_EdgeBlendingSides.size();
}

bool IsArea(const CProjectorData* record, int area)
{
    return area >= 0 && area < CProjectorData::BlackLevelAreaCount &&
           area < record->m_BlackLevelAreas.size();
}

// Range and position: side, second value, level low and high byte.
template <class Event>
bool TakeSideLevel(CCommandFunctions& engine, CProjectorData* record, const Event& e)
{
    engine.AddParameterUChar(record, Low(e.side));
    engine.AddParameterUChar(record, Low(e.secondValue));
    engine.AddParameterUChar(record, Low(e.level));
    engine.AddParameterUChar(record, High(e.level));
    return IsSide(record, e.side);
}

// Appends the operation's values to m_Parameters (p0, p1 ...) and checks
// the ones that index the record: false when the request must be refused.
bool TakeValues(CCommandFunctions& engine, CProjectorData* record, CEventBase* event)
{
    switch (event->GetKey()) {
    case K::SetEdgeBlendingMode:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventSetEdgeBlendingMode*>(event)->mode));
        return true;
    case K::SetEdgeBlendingMarker: {
        auto* e = static_cast<CCommandFunctionsEventSetEdgeBlendingMarker*>(event);
        engine.AddParameterUChar(record, Low(e->side));
        engine.AddParameterUChar(record, Low(e->value));
        return true;
    }
    case K::SetEdgeBlendingControl: {
        auto* e = static_cast<CCommandFunctionsEventSetEdgeBlendingControl*>(event);
        engine.AddParameterUChar(record, Low(e->side));
        engine.AddParameterUChar(record, Low(e->value));
        return IsSide(record, e->side);
    }
    case K::SetEdgeBlendingRange:
        return TakeSideLevel(engine, record,
                             *static_cast<CCommandFunctionsEventSetEdgeBlendingRange*>(event));
    case K::SetEdgeBlendingPosition:
        return TakeSideLevel(engine, record,
                             *static_cast<CCommandFunctionsEventSetEdgeBlendingPosition*>(event));
    case K::SetEdgeBlendingBlackLevel: {
        auto* e = static_cast<CCommandFunctionsEventSetEdgeBlendingBlackLevel*>(event);
        engine.AddParameterUChar(record, Low(e->itemCode));
        engine.AddParameterUChar(record, Low(e->secondValue));
        engine.AddParameterUChar(record, Low(e->level));
        engine.AddParameterUChar(record, High(e->level));
        return true;
    }
    case K::SetEdgeBlendingBlackLevelRefRGB: {
        auto* e = static_cast<CCommandFunctionsEventSetEdgeBlendingBlackLevelRefRGB*>(event);
        engine.AddParameterUChar(record, Low(e->area));
        engine.AddParameterUChar(record, Low(e->secondValue));
        engine.AddParameterUChar(record, Low(e->level));
        engine.AddParameterUChar(record, High(e->level));
        return IsArea(record, e->area);
    }
    case K::SetEdgeBlendingBlendCurve:
        engine.AddParameterUChar(
            record,
            Low(static_cast<CCommandFunctionsEventSetEdgeBlendingBlendCurve*>(event)->curve));
        return true;
    case K::GetEdgeBlendingRange:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventGetEdgeBlendingRange*>(event)->side));
        return true;
    case K::GetEdgeBlendingBlackLevel:
        engine.AddParameterUChar(
            record,
            Low(static_cast<CCommandFunctionsEventGetEdgeBlendingBlackLevel*>(event)->itemCode));
        return true;
    default: return false;
    }
}

// The marker of one side (0-3), or of all sides (255); any other side
// changes nothing.
void StoreMarker(CProjectorData* record, int side, unsigned char value)
{
    CVariantParameter marker;
    marker.SetUChar(value);
    if (side == kAllSides) {
        record->m_EdgeBlendingMarker.SetUChar(value);
        for (CVariantParameter& each : record->m_EdgeBlendingMarkers)
            each = marker;
    } else if (side >= 0 && side < CProjectorData::EdgeBlendingSideCount &&
               side < record->m_EdgeBlendingMarkers.size()) {
        record->m_EdgeBlendingMarkers[side] = marker;
    }
}

// The current black level of the item code's area and channel, as the
// signed 16-bit value of (high, low); an unknown code changes nothing.
void StoreBlackLevel(CProjectorData* record, int itemCode, unsigned char low, unsigned char high)
{
    int area = 0;
    int channel = 0;
    if (!CProjectorData::GetBlackLevelArea(itemCode, &area, &channel) || !IsArea(record, area))
        return;
    CBlackLevelArea copy = record->m_BlackLevelAreas.at(area);
    CParamGroup5* group = copy.GetChannel(channel);
    if (!group)
        return;
    group->m_Current.SetInt(static_cast<short>((high << 8) | low));
    record->m_BlackLevelAreas[area] = copy;
}

// The side of the marker frame that goes out now: the request's side, or
// while a model without the one-frame form walks all sides, the counter.
int MarkerSide(const CProjectorData* record, int requestSide)
{
    if (requestSide == kAllSides && !Has(record, &CModelProfile::EdgeBlendingMarkerUseAll))
        return record->m_WorkCounters.value(0);
    return requestSide;
}

// Clears the update stamps of a group a read is about to fill.
void Invalidate(CParamGroup5& group)
{
    group.m_Status.Clear(false);
    group.m_UpperLimit.Clear(false);
    group.m_LowerLimit.Clear(false);
    group.m_Default.Clear(false);
    group.m_Current.Clear(false);
}

// Makes the record change of the request that goes out now and builds its
// values.
QList<CVariantParameter> PrepareFrame(CCommandFunctions& engine, CProjectorData* record, int key)
{
    const unsigned char p0 = engine.GetParameterUChar(record, 0);
    const unsigned char p1 = engine.GetParameterUChar(record, 1);
    const unsigned char p2 = engine.GetParameterUChar(record, 2);
    const unsigned char p3 = engine.GetParameterUChar(record, 3);
    switch (key) {
    case K::SetEdgeBlendingMode:
        record->m_EdgeBlendingMode.SetUChar(p0);
        return {Byte(p0)};
    case K::SetEdgeBlendingMarker: {
        const int side = MarkerSide(record, p0);
        StoreMarker(record, side, p1);
        return {Byte(side), Byte(p1)};
    }
    case K::SetEdgeBlendingControl: {
        CEdgeBlendingSide side = record->m_EdgeBlendingSides.at(p0);
        side.m_Control.SetUChar(p1);
        record->m_EdgeBlendingSides[p0] = side;
        return {Byte(p0), Byte(p1)};
    }
    case K::SetEdgeBlendingRange:
    case K::SetEdgeBlendingPosition:
        if (p1 == 0) {
            CEdgeBlendingSide side = record->m_EdgeBlendingSides.at(p0);
            CParamGroup5& group = key == K::SetEdgeBlendingRange ? side.m_Range : side.m_Position;
            group.m_Current.SetInt(p3 * 256 + p2);
            record->m_EdgeBlendingSides[p0] = side;
        }
        return {Byte(p0), Byte(p1), Byte(p2), Byte(p3)};
    case K::SetEdgeBlendingBlackLevel:
        if (p1 == 0)
            StoreBlackLevel(record, p0, p2, p3);
        return {Byte(p0), Byte(p1), Byte(p2), Byte(p3)};
    case K::SetEdgeBlendingBlackLevelRefRGB: {
        int code = 0;
        CProjectorData::GetBlackLevelItemCode(p0, record->m_WorkCounters.value(0), &code);
        if (p1 == 0)
            StoreBlackLevel(record, code, p2, p3);
        return {Byte(code), Byte(p1), Byte(p2), Byte(p3)};
    }
    case K::SetEdgeBlendingBlendCurve:
        record->m_EdgeBlendingBlendCurve.SetUChar(p0);
        return {Byte(p0)};
    case K::GetEdgeBlendingRange:
        if (IsSide(record, p0)) {
            CEdgeBlendingSide side = record->m_EdgeBlendingSides.at(p0);
            Invalidate(side.m_Range);
            record->m_EdgeBlendingSides[p0] = side;
        }
        return {Byte(p0)};
    case K::GetEdgeBlendingBlackLevel: {
        int area = 0;
        int channel = 0;
        if (CProjectorData::GetBlackLevelArea(p0, &area, &channel) && IsArea(record, area)) {
            CBlackLevelArea copy = record->m_BlackLevelAreas.at(area);
            if (CParamGroup5* group = copy.GetChannel(channel))
                Invalidate(*group);
            record->m_BlackLevelAreas[area] = copy;
        }
        return {Byte(p0)};
    }
    default: return {};
    }
}

// After an accepted reply: true when the operation has a further frame
// (the counter moved on to it).
bool NextFrame(CCommandFunctions& engine, CProjectorData* record, int key)
{
    if (record->m_WorkCounters.isEmpty())
        return false;
    int& counter = record->m_WorkCounters[0];
    if (key == K::SetEdgeBlendingMarker) {
        if (!record->m_ModelProfile || Has(record, &CModelProfile::EdgeBlendingMarkerUseAll) ||
            engine.GetParameterUChar(record, 0) != kAllSides || counter >= 3)
            return false;
        ++counter;
        return true;
    }
    if (key == K::SetEdgeBlendingBlackLevelRefRGB) {
        if (counter > 2)
            return false;
        ++counter;
        return true;
    }
    return false;
}

void RunEdgeBlending(CCommandFunctions& engine, CEventBase* event, int key)
{
    const EdgeRow* row = FindRow(kRows, key);
    if (!row)
        return;
    CProjectorData* record = EnterChecked(
        engine, event, key,
        [&](CProjectorData* starting) { return TakeValues(engine, starting, event); },
        "edge-blending", "side or area outside the record");
    if (!record)
        return;
    const bool supported =
        Has(record, &CModelProfile::EdgeBlendingFunctions) && Has(record, row->flag);
    RunFrames(
        engine, record, supported, row->index, [&] { return PrepareFrame(engine, record, key); },
        [&] { return NextFrame(engine, record, key); });
}

} // namespace

void CCommandFunctions::SetEdgeBlendingModeProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingMode);
}

void CCommandFunctions::SetEdgeBlendingMarkerProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingMarker);
}

void CCommandFunctions::SetEdgeBlendingControlProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingControl);
}

void CCommandFunctions::SetEdgeBlendingRangeProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingRange);
}

void CCommandFunctions::SetEdgeBlendingPositionProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingPosition);
}

void CCommandFunctions::SetEdgeBlendingBlackLevelProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingBlackLevel);
}

void CCommandFunctions::SetEdgeBlendingBlackLevelRefRGBProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingBlackLevelRefRGB);
}

void CCommandFunctions::SetEdgeBlendingBlendCurveProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::SetEdgeBlendingBlendCurve);
}

void CCommandFunctions::GetEdgeBlendingRangeProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::GetEdgeBlendingRange);
}

void CCommandFunctions::GetEdgeBlendingBlackLevelProc(CEventBase* event)
{
    RunEdgeBlending(*this, event, K::GetEdgeBlendingBlackLevel);
}
