// The gamma-tone operations: the adjustment's mode, the value of one point
// of one channel or of one point in the three colour channels, the read of
// one value, and saving to and loading from the projector's memories.
//
// Channels 0 red, 1 green, 2 blue, 3 a fourth one (m_GammaTone0 to
// m_GammaTone3); points 0 to m_GammaTonePoints - 1. Values travel as one
// byte and are kept as that byte, unsigned; the pages read them as signed
// 8-bit numbers.
//
// Steps: 1 to 3 start steps, 5 the decision and the first request, 6 each
// reply (the three-channel set stays at 6 with the first work counter as
// its channel).
//
// The values of a set can come from an adjustment data file, so a point
// outside the projector's points or the record's lists refuses the
// operation when it starts (ResultInvalidRequest), before anything is sent
// or stored.

#include "core/CommandFunctions.h"

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
namespace K = CommandEventKey;
using namespace CommandSteps;

QVector<CVariantParameter>* ChannelList(CProjectorData* record, int channel)
{
    switch (channel) {
    case 0: return &record->m_GammaTone0;
    case 1: return &record->m_GammaTone1;
    case 2: return &record->m_GammaTone2;
    case 3: return &record->m_GammaTone3;
    default: return nullptr;
    }
}

// A point of the projector, held by the channel's list (channels 0-3).
bool IsPoint(CProjectorData* record, int channel, int point)
{
    if (point < 0 || point >= record->m_GammaTonePoints.GetInt())
        return false;
    const QVector<CVariantParameter>* list = ChannelList(record, channel);
    return !list || point < list->size();
}

void StoreValue(CProjectorData* record, int channel, int point, unsigned char value)
{
    QVector<CVariantParameter>* list = ChannelList(record, channel);
    if (!list || point < 0 || point >= list->size())
        return;
    CVariantParameter entry;
    entry.SetUChar(value);
    (*list)[point] = entry;
}

struct GammaRow
{
    int key;
    // Needed beside GammaToneFunctions; null when none.
    Flag flag1;
    Flag flag2;
    int index;
};

const GammaRow kRows[] = {
    {K::SetGammaToneMode, &CModelProfile::SetGammaToneMode, nullptr, I::GammaToneModeSet},
    {K::SetGammaToneValue, &CModelProfile::ReqGammaToneAdjustmentPoints,
     &CModelProfile::SetGammaToneParameter, I::GammaToneParameterSet},
    {K::SetGammaToneValueRGB, &CModelProfile::ReqGammaToneAdjustmentPoints,
     &CModelProfile::SetGammaToneParameter, I::GammaToneParameterSet},
    {K::SaveGammaTone, &CModelProfile::StoreGammaToneParameter, nullptr, I::GammaToneStore},
    {K::LoadGammaTone, &CModelProfile::SetGammaToneTableSelect, nullptr, I::GammaToneTableSet},
    {K::GetGammaToneValue, &CModelProfile::ReqGammaToneAdjustmentPoints,
     &CModelProfile::ReqGammaToneParameter, I::GammaToneParameterRequest},
};

// Appends the operation's values to m_Parameters and checks the point of a
// set: false when the request must be refused.
bool TakeValues(CCommandFunctions& engine, CProjectorData* record, CEventBase* event)
{
    switch (event->GetKey()) {
    case K::SetGammaToneMode:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventSetGammaToneMode*>(event)->mode));
        return true;
    case K::SaveGammaTone:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventSaveGammaTone*>(event)->table));
        return true;
    case K::LoadGammaTone:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventLoadGammaTone*>(event)->table));
        return true;
    case K::SetGammaToneValue: {
        // (value, point, channel) in the event; channel, point, value here.
        auto* e = static_cast<CCommandFunctionsEventSetGammaToneValue*>(event);
        engine.AddParameterUChar(record, Low(e->value3));
        engine.AddParameterUChar(record, Low(e->value2));
        engine.AddParameterUChar(record, Low(e->value1));
        return IsPoint(record, e->value3, e->value2);
    }
    case K::SetGammaToneValueRGB: {
        // (red, green, blue, point) in the event; point first here.
        auto* e = static_cast<CCommandFunctionsEventSetGammaToneValueRGB*>(event);
        engine.AddParameterUChar(record, Low(e->value4));
        engine.AddParameterUChar(record, Low(e->value1));
        engine.AddParameterUChar(record, Low(e->value2));
        engine.AddParameterUChar(record, Low(e->value3));
        return IsPoint(record, 0, e->value4) && IsPoint(record, 1, e->value4) &&
               IsPoint(record, 2, e->value4);
    }
    case K::GetGammaToneValue: {
        // (point, channel) in the event; channel, point here.
        auto* e = static_cast<CCommandFunctionsEventGetGammaToneValue*>(event);
        engine.AddParameterUChar(record, Low(e->value2));
        engine.AddParameterUChar(record, Low(e->value1));
        return true;
    }
    default: return false;
    }
}

// Makes the record change of the frame that goes out now and builds its
// values.
QList<CVariantParameter> PrepareFrame(CCommandFunctions& engine, CProjectorData* record, int key)
{
    const unsigned char p0 = engine.GetParameterUChar(record, 0);
    const unsigned char p1 = engine.GetParameterUChar(record, 1);
    switch (key) {
    case K::SetGammaToneMode:
        record->m_GammaToneMode.SetUChar(p0);
        return {Byte(p0)};
    case K::SetGammaToneValue: {
        const unsigned char value = engine.GetParameterUChar(record, 2);
        StoreValue(record, p0, p1, value);
        return {Byte(p0), Byte(p1), Byte(value)};
    }
    case K::SetGammaToneValueRGB: {
        const int channel = record->m_WorkCounters.value(0);
        const unsigned char value = engine.GetParameterUChar(record, channel + 1);
        StoreValue(record, channel, p0, value);
        return {Byte(channel), Byte(p0), Byte(value)};
    }
    case K::GetGammaToneValue: {
        // The reply fills the entry (the parser reads the point as a signed
        // byte); until then it counts as not read.
        QVector<CVariantParameter>* list = ChannelList(record, p0);
        const int point = static_cast<signed char>(p1);
        if (list && point >= 0 && point < list->size())
            (*list)[point].Clear(false);
        return {Byte(p0), Byte(p1)};
    }
    default: return {Byte(p0)};
    }
}

// After an accepted reply: true when the three-channel set moves on to
// its next channel.
bool NextChannel(CProjectorData* record, int key)
{
    if (key != K::SetGammaToneValueRGB || record->m_WorkCounters.isEmpty() ||
        record->m_WorkCounters.at(0) >= 2)
        return false;
    ++record->m_WorkCounters[0];
    return true;
}

void RunGamma(CCommandFunctions& engine, CEventBase* event, int key)
{
    const GammaRow* row = FindRow(kRows, key);
    if (!row)
        return;
    CProjectorData* record = EnterChecked(
        engine, event, key,
        [&](CProjectorData* starting) { return TakeValues(engine, starting, event); },
        "gamma-tone", "the point is outside the projector's points");
    if (!record)
        return;
    const bool supported = Has(record, &CModelProfile::GammaToneFunctions) &&
                           Has(record, row->flag1) && (!row->flag2 || Has(record, row->flag2));
    // The three-channel set sends red, green and blue in turn.
    RunFrames(
        engine, record, supported, row->index, [&] { return PrepareFrame(engine, record, key); },
        [&] { return NextChannel(record, key); });
}

} // namespace

void CCommandFunctions::SetGammaToneModeProc(CEventBase* event)
{
    RunGamma(*this, event, K::SetGammaToneMode);
}

void CCommandFunctions::SetGammaToneValueProc(CEventBase* event)
{
    RunGamma(*this, event, K::SetGammaToneValue);
}

void CCommandFunctions::SetGammaToneValueRGBProc(CEventBase* event)
{
    RunGamma(*this, event, K::SetGammaToneValueRGB);
}

void CCommandFunctions::SaveGammaToneProc(CEventBase* event)
{
    RunGamma(*this, event, K::SaveGammaTone);
}

void CCommandFunctions::LoadGammaToneProc(CEventBase* event)
{
    RunGamma(*this, event, K::LoadGammaTone);
}

void CCommandFunctions::GetGammaToneValueProc(CEventBase* event)
{
    RunGamma(*this, event, K::GetGammaToneValue);
}
