// The full status read-out (AllUpdate): everything the pages and the
// projector list show about one projector, read one request after the
// other and stored in its record.
//
// After the common start steps (always run in full here) every read is a
// pair of steps: the odd step stores the row's reset value and decides its
// guard (model flags, earlier values), the even step handles the reply. A
// row whose guard fails is skipped without a request. Steps 25 and 33 check
// the lamp and signal reads before the next decision. Repeated rows (white
// balance, edge-blending sides, black-level areas, uniformity planes, gamma
// points) use the record's two work counters as loop indices.
//
// The parameter list holds the read-out's result entries: p0 a lamp or
// filter read was refused as unsupported, p1 the code of a failed lamp or
// filter read, p2 the code of a failed signal-text read.

#include "core/CommandFunctions.h"

#include <QHash>
#include <QTextCodec>

#include "base/GainId.h"
#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "core/ProtocolConstants.h"
#include "model/BlackLevelArea.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using CommandSteps::Byte;
using CommandSteps::FirstDataByte;
using CommandSteps::Flag;
using CommandSteps::Has;
using CommandSteps::TextUpToNul;

enum ResultKind { KindAccepted = 1, KindError = 2, KindRefused = 3, KindCanceled = 4 };

const int kStepStartStepsLast = 4;
const int kStepStandbyCheck = 5;
const int kStepLampCheck = 25;
const int kStepSignalCheck = 33;

// Result entries in the parameter list.
const int kEntryLampUnsupported = 0;
const int kEntryLampError = 1;
const int kEntrySignalError = 2;

// The power status (cooling down, lamp off) in which an unsupported lamp
// read does not fail the read-out.
const int kPowerStatusLampOff = 5;
// Refusal codes the rows tell apart.
const int kRefusedUnsupported = -101;
const int kRefusedClass0 = -100;
const int kRefusedClass1 = -110;
const int kRefusedNoSignal = -123;
const int kRefusedOther = -190;
// The filter limit assumed when the projector does not report one: 100 h.
const int kDefaultFilterLimit = 360000;
// A lamp, filter or cover value that was not read.
const int kInfoNotRead = 9;

// The reply steps, in the order the read-out performs them. The decision of
// a row is the step before it; a skipped row goes on at the decision of the
// next one (after 40 that is 47: the gains 02h to 04h are not read).
const int kRows[] = {6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36,
                     38, 40, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74,
                     76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 100, 102, 104};
// The decision step after the last row: the end.
const int kStepEnd = 105;

// Per step: whether it is a row, and the decision step of the row after
// it. Both are asked several times per request, so they are looked up in a
// table built once from kRows rather than searched.
struct RowTable
{
    bool isRow[kStepEnd + 1] = {};
    int nextDecision[kStepEnd + 1] = {};

    RowTable()
    {
        for (int row : kRows)
            isRow[row] = true;
        for (int step = 0; step <= kStepEnd; ++step) {
            nextDecision[step] = kStepEnd;
            for (int next : kRows) {
                if (next > step) {
                    nextDecision[step] = next - 1;
                    break;
                }
            }
        }
    }
};

const RowTable& Rows()
{
    static const RowTable table;
    return table;
}

bool IsRow(int step)
{
    return step >= 0 && step <= kStepEnd && Rows().isRow[step];
}

// The decision step of the row after row.
int NextDecision(int row)
{
    if (row < 0)
        return kRows[0] - 1;
    return row <= kStepEnd ? Rows().nextDecision[row] : kStepEnd;
}

bool IsRefusalCode(int code)
{
    return code >= ProtocolConstants::NackCodeFirst && code <= ProtocolConstants::NackCodeLast;
}

// The reply repeats the first data byte of its request.
bool EchoesRequest(const CProjectorData* record)
{
    return FirstDataByte(record->m_LastReplyFrame) == FirstDataByte(record->m_LastSentFrame);
}

QList<CVariantParameter> BuildBytes(std::initializer_list<int> values)
{
    QList<CVariantParameter> list;
    list.reserve(static_cast<int>(values.size()));
    for (int value : values)
        list.append(Byte(value));
    return list;
}

// The request values of a read, one byte each. A read-out asks the same
// few byte lists of every projector, and a fresh list costs a heap block
// per value and the two clock reads of its update stamp (about 1,000
// instructions a request); the request reads only the values, so each
// list is built once per thread and handed out shared. Keyed by the count
// and the bytes; the few hundred lists a read-out uses stay far below the
// cap, beyond which a list is built fresh.
QList<CVariantParameter> Bytes(std::initializer_list<int> values)
{
    const int kMaxCached = 4096;
    if (values.size() > 7)
        return BuildBytes(values);
    quint64 key = quint64(values.size()) << 56;
    int shift = 0;
    for (int value : values) {
        key |= quint64(CommandSteps::Low(value)) << shift;
        shift += 8;
    }
    thread_local QHash<quint64, QList<CVariantParameter>> cache;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    QList<CVariantParameter> list = BuildBytes(values);
    if (cache.size() < kMaxCached)
        cache.insert(key, list);
    return list;
}

int& Counter(CProjectorData* record, int which)
{
    while (record->m_WorkCounters.size() <= which)
        record->m_WorkCounters.append(0);
    return record->m_WorkCounters[which];
}

void ResetCounters(CProjectorData* record)
{
    Counter(record, 0) = 0;
    Counter(record, 1) = 0;
}

// The black-level areas and channels in table order: area 0 to 8, each
// with REF, R, G, B.
const int kBlackLevelEntries =
    CProjectorData::BlackLevelAreaCount * CBlackLevelArea::ChannelCount;

int BlackLevelItemCode(int entry)
{
    int code = 0;
    CProjectorData::GetBlackLevelItemCode(entry / CBlackLevelArea::ChannelCount,
                                          entry % CBlackLevelArea::ChannelCount, &code);
    return code;
}

// The edge-blending guard: the functions, and blending switched on.
bool BlendingOn(const CProjectorData* record)
{
    return Has(record, &CModelProfile::EdgeBlendingFunctions) &&
           record->m_EdgeBlendingMode.GetInt() == 1;
}

// The gain read of one gain: index by the model, data class, sub-code, 01h.
int GainIndex(const CProjectorData* record)
{
    return Has(record, &CModelProfile::UseNewCommandReqGainParameter) ? I::GainRequestNew
                                                                      : I::GainRequest;
}

int GainClassOfRow(const CProjectorData* record, int row)
{
    switch (row) {
    case 38: return Gain::Brightness;
    case 40: return Gain::Contrast;
    case 48: return Gain::Volume;
    case 50: return Gain::LightAdjust;
    case 52:
        return Has(record, &CModelProfile::SetPictureManagement) ? Gain::PictureManagement
                                                                 : Gain::PicturePreset;
    case 54: return Gain::GammaCorrection;
    case 56: return Gain::GammaSettings;
    case 58: return Gain::RefWhiteBalance;
    default: return -1;
    }
}

void InvalidateGain(CProjectorData* record, int gainId)
{
    CGainInfo* gain = record->m_GainInfos.value(gainId, nullptr);
    if (!gain)
        return;
    for (CVariantParameter* value :
         {&gain->m_Class, &gain->m_SubCode, &gain->m_UpperLimit, &gain->m_LowerLimit,
          &gain->m_Current, &gain->m_DefaultValid, &gain->m_Default, &gain->m_Status})
        value->Clear(false);
}

// What the start of a read-out invalidates: the values its reads fill,
// which stay so when a read is skipped, refused or never reached.
void InvalidateReadValues(CProjectorData* record)
{
    CProjectorData& r = *record;
    for (CVariantParameter* value :
         {&r.m_ProjectorName, &r.m_LampMode, &r.m_LensCoverState, &r.m_MacAddress1,
          &r.m_MacAddress2, &r.m_MacAddress3, &r.m_MacAddressValid1, &r.m_MacAddressValid2,
          &r.m_MacAddressValid3, &r.m_Lamp1InfoState, &r.m_Lamp1UsageTime, &r.m_Lamp1Value2,
          &r.m_Lamp1Value3, &r.m_Lamp2InfoState, &r.m_Lamp2UsageTime, &r.m_Lamp2Value2,
          &r.m_Lamp2Value3, &r.m_FilterInfoState, &r.m_FilterUsageTime, &r.m_FilterLimitTime,
          &r.m_SourceName, &r.m_HorizontalFrequency, &r.m_VerticalFrequency, &r.m_SyncPolarity,
          &r.m_ErrorStatus1, &r.m_ErrorStatus2, &r.m_ErrorStatus3, &r.m_ErrorStatus4,
          &r.m_ErrorStatus5, &r.m_SerialNumber, &r.m_RawLampUsage1, &r.m_RawLampUsage2,
          &r.m_RawLampUsage3, &r.m_RawLampUsage4})
        value->Clear(false);
    for (int gainClass :
         {Gain::Brightness, Gain::Contrast, Gain::Color, Gain::Hue, Gain::Sharpness, Gain::Volume})
        InvalidateGain(record, Gain::Id(gainClass));
}

void SetZeroMac(CVariantParameter& mac, CVariantParameter& valid)
{
    mac.SetByteArray(QByteArray(6, '\0'));
    valid.SetBool(false);
}

// A refusal the row takes as an answer: the operation goes on as after an
// accepted reply.
void CountAsAccepted(CProjectorData* record)
{
    record->m_ResultKind = KindAccepted;
    record->m_ResultCode = 0;
}

// One step of the read-out of one record.
class Readout
{
public:
    Readout(CCommandFunctions& engine, CProjectorData* projector)
        : m_Engine(engine), m_Record(projector)
    {
    }

    // An odd step: the checks of steps 5, 25 and 33, then the next row's
    // reset and guard. True when it moved on without sending.
    bool Decide(bool* send);
    // An even step: the reply (or refusal or error) of the row's request.
    // True when the read-out goes on, false when it ended.
    bool Reply();
    // The request of the row at the record's step.
    QList<CVariantParameter> Request(int* index);

private:
    bool Guard(int row);
    int TestPatternIndex();
    bool Next();

    CCommandFunctions& m_Engine;
    CProjectorData* m_Record;
};

// ---------------------------------------------------------------------------
// Decisions: reset value, guard

bool Readout::Decide(bool* send)
{
    const int step = m_Record->m_Step;
    if (step == kStepStandbyCheck && m_Record->m_PowerSaveStandby.GetBool()) {
        // Only the start steps' values are fresh; the rest stays invalid.
        m_Engine.FinishSequence(m_Record, 0);
        return false;
    }
    if (step == kStepLampCheck || step == kStepSignalCheck) {
        const int entry = step == kStepLampCheck ? kEntryLampError : kEntrySignalError;
        if (step == kStepLampCheck && m_Engine.GetParameterBool(m_Record, kEntryLampUnsupported) &&
            m_Record->m_PowerStatus.GetInt() == kPowerStatusLampOff)
            m_Engine.SetParameterInt(m_Record, kEntryLampError, 0);
        const int code = m_Engine.GetParameterInt(m_Record, entry);
        if (code != 0) {
            m_Record->m_ResultKind = IsRefusalCode(code) ? KindRefused : KindError;
            m_Record->m_ResultCode = code;
            m_Engine.FinishSequence(m_Record, code);
            return false;
        }
    }
    if (step >= kStepEnd) {
        // Every refusal and error the rows let pass has been dealt with:
        // the read-out as a whole succeeded.
        CountAsAccepted(m_Record);
        m_Engine.FinishSequence(m_Record, 0);
        return false;
    }
    const int row = step + 1;
    if (!IsRow(row)) {
        m_Record->m_Step = NextDecision(row);
        return true;
    }
    if (Guard(row)) {
        m_Record->m_Step = row;
        if (send)
            *send = true;
        return false;
    }
    ResetCounters(m_Record);
    m_Record->m_Step = NextDecision(row);
    return true;
}

bool Readout::Guard(int row)
{
    auto has = [this](Flag flag) { return Has(m_Record, flag); };
    switch (row) {
    case 6: return m_Engine.PrepareProjectorNameRead(m_Record);
    case 8: return m_Engine.PrepareMacAddress1Read(m_Record);
    case 10: return m_Engine.PrepareMacAddress2Read(m_Record);
    case 12: return m_Engine.PrepareMacAddress3Read(m_Record);
    case 14:
        m_Record->m_LampMode.SetInt(0);
        return has(&CModelProfile::ReqLampMode);
    case 16:
        m_Record->m_LensCoverState.SetInt(0);
        return has(&CModelProfile::ChkLensCoverSts);
    case 18:
        // Reset whatever the guard says: lamp 1 and 2 are not read.
        m_Record->m_Lamp1InfoState.SetInt(kInfoNotRead);
        m_Record->m_Lamp1UsageTime.SetInt(0);
        m_Record->m_Lamp1Value2.SetInt(0);
        m_Record->m_Lamp1Value3.SetInt(0);
        m_Record->m_Lamp2InfoState.SetInt(kInfoNotRead);
        m_Record->m_Lamp2UsageTime.SetInt(0);
        m_Record->m_Lamp2Value2.SetInt(0);
        m_Record->m_Lamp2Value3.SetInt(0);
        return !has(&CModelProfile::UseNewCommandReqRemainingLampTime) &&
               has(&CModelProfile::ReqRemainingLampTime);
    case 20: return has(&CModelProfile::UseNewCommandReqRemainingLampTime);
    case 22: return has(&CModelProfile::ReqRemainingLamp2Time);
    case 24: return m_Engine.PrepareFilterUsageRead(m_Record);
    case 26: return m_Engine.PrepareSourceNameRead(m_Record);
    case 28: return m_Engine.PrepareHorizontalFrequencyRead(m_Record);
    case 30: return m_Engine.PrepareVerticalFrequencyRead(m_Record);
    case 32: return m_Engine.PrepareSyncPolarityRead(m_Record);
    case 34: return m_Engine.PrepareErrorStatusRead(m_Record);
    case 36: return m_Engine.PrepareSerialNumberRead(m_Record);
    case 38:
    case 40:
    case 48: {
        const bool read = has(row == 48 ? &CModelProfile::ReqGainVolume
                                        : &CModelProfile::ReqGainPicture);
        if (read)
            m_Engine.ClearGainValues(m_Record, Gain::Id(GainClassOfRow(m_Record, row)));
        return read;
    }
    case 50: return has(&CModelProfile::ReqLightAdjust);
    case 52: return has(&CModelProfile::ReqPicturePreset);
    case 54: return has(&CModelProfile::ReqVideoModeGamma);
    case 56: return has(&CModelProfile::ReqGainGamma);
    case 58: return has(&CModelProfile::ReqRefWhiteBalance);
    case 60: return has(&CModelProfile::ReqShutter);
    case 62:
    case 64: return has(&CModelProfile::ReqRefLensMemory);
    case 66: return has(&CModelProfile::ReqMenuAngle);
    case 68: return true;
    case 70:
        return has(&CModelProfile::EdgeBlendingFunctions) &&
               has(&CModelProfile::ReqEdgeBlendingMode);
    case 72: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingMarker);
    case 74: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingControl);
    case 76: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingRange);
    case 78: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingPosition);
    case 80: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingBlackLevel);
    case 82: return BlendingOn(m_Record) && has(&CModelProfile::ReqEdgeBlendingBlendCurve);
    case 84:
    case 86: return has(&CModelProfile::TestPatternFunctions);
    case 88: return has(&CModelProfile::ReqPanelResolution);
    case 90:
        return has(&CModelProfile::UniformityFunctions) &&
               has(&CModelProfile::ReqUniformityBlockInformation);
    case 92:
        return has(&CModelProfile::UniformityFunctions) && has(&CModelProfile::ReqUniformityMode);
    case 94:
        return has(&CModelProfile::UniformityFunctions) &&
               has(&CModelProfile::ReqUniformityBlockInformation) &&
               has(&CModelProfile::ReqUniformityParameter);
    case 96:
        return has(&CModelProfile::UniformityFunctions) &&
               has(&CModelProfile::ReqUniformityTableSelect);
    case 98:
        return has(&CModelProfile::GammaToneFunctions) && has(&CModelProfile::ReqGammaToneMode);
    case 100:
        return has(&CModelProfile::GammaToneFunctions) &&
               has(&CModelProfile::ReqGammaToneAdjustmentPoints);
    case 102:
        // A point count of 0 reads no values.
        return has(&CModelProfile::GammaToneFunctions) &&
               has(&CModelProfile::ReqGammaToneAdjustmentPoints) &&
               has(&CModelProfile::ReqGammaToneParameter) &&
               Counter(m_Record, 1) < m_Record->m_GammaTonePoints.GetInt();
    case 104:
        return has(&CModelProfile::GammaToneFunctions) &&
               has(&CModelProfile::ReqGammaToneTableSelect);
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Requests of the rows

QList<CVariantParameter> Readout::Request(int* index)
{
    const int row = m_Record->m_Step;
    const int counter0 = Counter(m_Record, 0);
    const int gainClass = GainClassOfRow(m_Record, row);
    if (gainClass >= 0) {
        *index = GainIndex(m_Record);
        return Bytes({gainClass, row == 58 ? counter0 : 0x00, 0x01});
    }
    switch (row) {
    case 6: *index = I::ProjectorNameRequest; return {};
    case 8: *index = I::MacAddressRequest; return Bytes({0x00});
    case 10: *index = I::MacAddressRequest; return Bytes({0x01});
    case 12: *index = I::MacAddressRequest; return Bytes({0x02});
    case 14: *index = I::LampModeRequest; return {};
    case 16: *index = I::LensCoverRequest; return {};
    case 18: *index = I::LampUsageRequest; return {};
    case 20: *index = I::LampInfoRequest; return Bytes({0x00, 0x01});
    case 22: *index = I::LampInfoRequest; return Bytes({0x01, 0x01});
    case 24: *index = I::FilterUsageRequest; return {};
    case 26: *index = I::SourceNameRequest; return {};
    case 28: *index = I::SignalInfoRequest; return Bytes({0x00, 0x03, 0x01});
    case 30: *index = I::SignalInfoRequest; return Bytes({0x00, 0x04, 0x01});
    case 32: *index = I::SignalInfoRequest; return Bytes({0x00, 0x05, 0x01});
    case 34: *index = I::RemarkRequest; return {};
    case 36: *index = I::SerialNumberRequest; return {};
    case 60: *index = I::ShutterRequest; return {};
    case 62: *index = I::RefLensMemoryRequest; return Bytes({0x00});
    case 64: *index = I::RefLensMemoryRequest; return Bytes({0x01});
    case 66: *index = I::MenuAngleRequest; return {};
    case 68: *index = I::OrientationRequest; return {};
    case 70: *index = I::EdgeBlendingModeRequest; return {};
    case 72:
        *index = I::EdgeBlendingMarkerRequest;
        return Bytes({Has(m_Record, &CModelProfile::EdgeBlendingMarkerUseAll) ? 0xFF : counter0});
    case 74: *index = I::EdgeBlendingControlRequest; return Bytes({counter0});
    case 76: *index = I::EdgeBlendingRangeRequest; return Bytes({counter0});
    case 78: *index = I::EdgeBlendingPositionRequest; return Bytes({counter0});
    case 80:
        *index = I::EdgeBlendingBlackLevelRequest;
        return Bytes({BlackLevelItemCode(counter0)});
    case 82: *index = I::EdgeBlendingBlendCurveRequest; return {};
    case 84: *index = I::InputStatusRequest; return {};
    case 86: *index = TestPatternIndex(); return {};
    case 88: *index = I::PanelResolutionRequest; return {};
    case 90: *index = I::UniformityBlockInfoRequest; return {};
    case 92: *index = I::UniformityModeRequest; return {};
    case 94:
        *index = I::UniformityParameterRequest;
        return Bytes({0x00, counter0, 0x00, 0x00, m_Record->m_UniformityColumns.GetInt() & 0xFF,
                      m_Record->m_UniformityRows.GetInt() & 0xFF});
    case 96: *index = I::UniformityTableRequest; return {};
    case 98: *index = I::GammaToneModeRequest; return {};
    case 100: *index = I::GammaToneAdjustPointsRequest; return {};
    case 102:
        *index = I::GammaToneParameterRequest;
        return Bytes({counter0, Counter(m_Record, 1)});
    case 104: *index = I::GammaToneTableRequest; return {};
    default: *index = -1; return {};
    }
}

int Readout::TestPatternIndex()
{
    return Has(m_Record, &CModelProfile::UseTestPatternRequest2) ? I::TestPatternRequest2
                                                               : I::TestPatternRequest;
}

// ---------------------------------------------------------------------------
// Replies

bool Readout::Reply()
{
    const int row = m_Record->m_Step;
    const int kind = m_Record->m_ResultKind;
    const int code = m_Record->m_ResultCode;
    const bool accepted = kind == KindAccepted;
    const bool refused = kind == KindRefused;
    // The row ends the read-out with the error's code.
    auto endWithError = [this]() {
        m_Engine.FinishSequence(m_Record, m_Record->m_ResultCode);
        return false;
    };
    auto lampRule = [this, refused, code]() {
        if (refused && (code == kRefusedUnsupported || code == kRefusedClass0 ||
                        code == kRefusedClass1))
            m_Engine.SetParameterBool(m_Record, kEntryLampUnsupported, true);
        else if (!refused)
            m_Engine.SetParameterInt(m_Record, kEntryLampError, code);
    };
    auto signalText = [this, accepted, refused, code](CVariantParameter& raw,
                                                              CVariantParameter& text,
                                                              int index) {
        if (accepted) {
            m_Engine.ParseReply(m_Record, index);
            text.SetString(TextUpToNul(raw.GetByteArray()));
        } else if (!refused) {
            m_Engine.SetParameterInt(m_Record, kEntrySignalError, code);
            text.SetString(QStringLiteral("-"));
        }
    };

    switch (row) {
    case 6:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::ProjectorNameRequest);
            const QString name = TextUpToNul(m_Record->m_RawProjectorName.GetByteArray());
            m_Record->m_ProjectorName.SetString(CCommandFunctions::ApplyBackslashRule(name));
        } else if (!refused) {
            return endWithError();
        }
        break;
    case 8:
    case 10:
    case 12: {
        const int which = (row - 8) / 2;
        CVariantParameter* macs[] = {&m_Record->m_MacAddress1, &m_Record->m_MacAddress2,
                                     &m_Record->m_MacAddress3};
        CVariantParameter* valids[] = {&m_Record->m_MacAddressValid1, &m_Record->m_MacAddressValid2,
                                       &m_Record->m_MacAddressValid3};
        CVariantParameter* raws[] = {&m_Record->m_RawMacAddress1, &m_Record->m_RawMacAddress2,
                                     &m_Record->m_RawMacAddress3};
        if (accepted) {
            if (!EchoesRequest(m_Record)) {
                m_Engine.FinishWithError(m_Record, ProtocolConstants::ResultMismatch);
                return false;
            }
            m_Engine.ParseReply(m_Record, I::MacAddressRequest);
            const QByteArray mac = raws[which]->GetByteArray().left(6);
            macs[which]->SetByteArray(mac);
            valids[which]->SetBool(m_Engine.IsValidMacAddress(m_Record, mac));
        } else if (refused) {
            const bool none = code == kRefusedUnsupported || row == 12 ||
                              (row == 10 && !Has(m_Record, &CModelProfile::IsErrorNackOfMAC2) &&
                               IsRefusalCode(code));
            if (none) {
                SetZeroMac(*macs[which], *valids[which]);
                CountAsAccepted(m_Record);
            }
        } else {
            return endWithError();
        }
        break;
    }
    case 14:
        if (accepted) {
            if (!EchoesRequest(m_Record)) {
                m_Engine.FinishWithError(m_Record, ProtocolConstants::ResultMismatch);
                return false;
            }
            m_Engine.ParseReply(m_Record, I::LampModeRequest);
            m_Engine.DeriveLampMode(m_Record);
        } else if (refused) {
            if (code == kRefusedUnsupported) {
                m_Record->m_LampMode.SetInt(6);
                CountAsAccepted(m_Record);
            }
        } else {
            return endWithError();
        }
        break;
    case 16:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::LensCoverRequest);
            const int cover = m_Record->m_RawLensCover.GetInt();
            m_Record->m_LensCoverState.SetInt(cover == 0 ? 0 : cover == 1 ? 1 : 2);
        } else if (refused) {
            if (code == kRefusedUnsupported) {
                m_Record->m_LensCoverState.SetInt(2);
                CountAsAccepted(m_Record);
            }
        } else {
            return endWithError();
        }
        break;
    case 18:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::LampUsageRequest);
            const qint64 raw0 = m_Record->m_RawLampUsage1.GetLong();
            const qint64 raw1 = m_Record->m_RawLampUsage2.GetLong();
            const qint64 raw2 = m_Record->m_RawLampUsage3.GetLong();
            m_Record->m_Lamp1InfoState.SetInt(0);
            m_Record->m_Lamp1UsageTime.SetLong(static_cast<qint32>(raw0 + raw1));
            m_Record->m_Lamp1Value2.SetLong(static_cast<qint32>(raw2 - raw0));
        } else {
            lampRule();
        }
        break;
    case 20:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::LampInfoRequest);
            m_Record->m_Lamp1InfoState.SetInt(0);
            m_Record->m_Lamp1UsageTime = m_Record->m_RawLamp1Item1;
        } else {
            lampRule();
        }
        break;
    case 22:
        // Unlike the other lamp reads, a failure here is not recorded.
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::LampInfoRequest);
            m_Record->m_Lamp2InfoState.SetInt(0);
            m_Record->m_Lamp2UsageTime = m_Record->m_RawLamp2Item1;
        }
        break;
    case 24:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::FilterUsageRequest);
            const qint32 usage = m_Record->m_RawFilterUsage.GetLong();
            const qint32 limit = m_Record->m_RawFilterAlarm.GetLong();
            if (usage >= 0)
                m_Record->m_FilterInfoState.SetInt(0);
            m_Record->m_FilterUsageTime.SetLong(usage);
            m_Record->m_FilterLimitTime.SetLong(limit);
        } else {
            lampRule();
            if (refused && (code == kRefusedClass0 || code == kRefusedOther)) {
                m_Record->m_FilterUsageTime.SetLong(0);
                m_Record->m_FilterLimitTime.SetLong(kDefaultFilterLimit);
                m_Record->m_FilterInfoState.SetInt(0);
                CountAsAccepted(m_Record);
            } else if (refused && code == kRefusedUnsupported) {
                m_Record->m_FilterUsageTime.SetLong(-1);
                m_Record->m_FilterLimitTime.SetLong(-1);
                CountAsAccepted(m_Record);
            }
        }
        break;
    case 26:
        signalText(m_Record->m_RawSourceName, m_Record->m_SourceName, I::SourceNameRequest);
        break;
    case 28:
    case 30:
    case 32: {
        CVariantParameter& raw = row == 28   ? m_Record->m_RawHorizontalFrequency
                                 : row == 30 ? m_Record->m_RawVerticalFrequency
                                             : m_Record->m_RawSyncPolarity;
        CVariantParameter& text = row == 28   ? m_Record->m_HorizontalFrequency
                                  : row == 30 ? m_Record->m_VerticalFrequency
                                              : m_Record->m_SyncPolarity;
        signalText(raw, text, I::SignalInfoRequest);
        // No signal: nothing to show, and nothing wrong.
        if (refused && code == kRefusedNoSignal && row != 32) {
            text.SetString(QStringLiteral("-"));
            CountAsAccepted(m_Record);
        }
        break;
    }
    case 34:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::RemarkRequest);
            m_Record->m_ErrorStatus1 = m_Record->m_RawErrorStatus1;
            m_Record->m_ErrorStatus2 = m_Record->m_RawErrorStatus2;
            m_Record->m_ErrorStatus3 = m_Record->m_RawErrorStatus3;
            m_Record->m_ErrorStatus4 = m_Record->m_RawErrorStatus4;
            m_Record->m_ErrorStatus5 = m_Record->m_RawErrorStatus5;
        } else if (!refused) {
            return endWithError();
        }
        break;
    case 36:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::SerialNumberRequest);
            m_Record->m_SerialNumber.SetString(
                TextUpToNul(m_Record->m_RawSerialNumber.GetByteArray()));
        } else if (!refused) {
            return endWithError();
        }
        break;
    case 38:
    case 40:
    case 48:
    case 50:
    case 52:
    case 54:
    case 56:
    case 58:
        if (accepted) {
            m_Engine.ParseReply(m_Record, GainIndex(m_Record));
            const QByteArray& sent = m_Record->m_LastSentFrame;
            const int base = ProtocolConstants::FrameHeaderSize;
            const int gainId = sent.size() > base + 1
                                   ? (quint8(sent.at(base)) << 8) | quint8(sent.at(base + 1))
                                   : -1;
            CGainInfo* page = m_Record->m_GainInfos.value(gainId, nullptr);
            const CGainInfo* reply = m_Record->m_GainInfosReply.value(gainId, nullptr);
            if (page && reply)
                *page = *reply;
        } else if (!refused && row >= 50) {
            return endWithError();
        }
        break;
    case 80:
        if (accepted) {
            m_Engine.ParseReply(m_Record, I::EdgeBlendingBlackLevelRequest);
        } else if (refused) {
            const int entry = Counter(m_Record, 0);
            const int area = entry / CBlackLevelArea::ChannelCount;
            if (area < m_Record->m_BlackLevelAreas.size()) {
                CBlackLevelArea copy = m_Record->m_BlackLevelAreas.at(area);
                if (CParamGroup5* group = copy.GetChannel(entry % CBlackLevelArea::ChannelCount))
                    group->m_Status.SetInt(1);
                m_Record->m_BlackLevelAreas[area] = copy;
            }
        } else {
            return endWithError();
        }
        break;
    case 94:
        // Uniformity values: an error goes on as well.
        if (accepted)
            m_Engine.ParseReply(m_Record, I::UniformityParameterRequest);
        break;
    default: {
        // The plain reads: stored when accepted, passed over when refused.
        if (accepted) {
            int index = -1;
            Request(&index);
            m_Engine.ParseReply(m_Record, index);
        } else if (!refused) {
            return endWithError();
        }
        break;
    }
    }
    return Next();
}

// After a handled reply: the next repetition of the row, or the next row.
bool Readout::Next()
{
    const int row = m_Record->m_Step;
    int& counter0 = Counter(m_Record, 0);
    int& counter1 = Counter(m_Record, 1);
    bool again = false;
    switch (row) {
    case 58: again = counter0 <= 4; break;
    case 72:
        again = !Has(m_Record, &CModelProfile::EdgeBlendingMarkerUseAll) && counter0 <= 2;
        break;
    case 74:
    case 76:
    case 78: again = counter0 <= 2; break;
    case 80: again = counter0 <= kBlackLevelEntries - 2; break;
    case 94: again = counter0 <= 1; break;
    case 102:
        if (++counter1 >= m_Record->m_GammaTonePoints.GetInt()) {
            counter1 = 0;
            ++counter0;
        }
        if (counter0 <= 2) {
            m_Record->m_Step = row - 1;
            return true;
        }
        break;
    default: break;
    }
    if (again) {
        ++counter0;
        m_Record->m_Step = row - 1;
        return true;
    }
    ResetCounters(m_Record);
    m_Record->m_Step = NextDecision(row);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The handler: start, resume, step loop

void CCommandFunctions::AllUpdateProc(CEventBase* event)
{
    CProjectorData* record = nullptr;
    if (event->GetKey() == CommandEventKey::AllUpdate) {
        bool starting = false;
        record = BeginStep(event, CommandEventKey::AllUpdate, &starting);
        if (!record)
            return;
        AddParameterBool(record, false);
        AddParameterInt(record, 0);
        AddParameterInt(record, 0);
        InvalidateReadValues(record);
    } else {
        record = FindRecord(static_cast<CCommandFunctionsEvent*>(event)->targetID);
        if (!record)
            return;
        if (record->m_Step <= kStepStartStepsLast) {
            if (CheckSequenceResult(record))
                return;
        } else if (record->m_ResultKind == KindCanceled) {
            FinishSequence(record, ProtocolConstants::ResultCanceled);
            return;
        } else if (record->m_ResultKind == KindError && IsRefusalCode(record->m_ResultCode)) {
            FinishSequence(record, record->m_ResultCode);
            return;
        }
        // Every other result is the current row's to judge.
    }

    if (!RunStartSteps(record))
        return;
    bool send = false;
    while (AllUpdateSteps(record, &send)) {
    }
    if (!send || record->m_Step == -1)
        return;
    int index = -1;
    const QList<CVariantParameter> params = Readout(*this, record).Request(&index);
    SendRequest(record, index, &params, record->m_Step);
}

bool CCommandFunctions::AllUpdateSteps(CProjectorData* record, bool* send)
{
    if (send)
        *send = false;
    const int step = record->m_Step;
    if (step < kStepStandbyCheck)
        return false;
    Readout readout(*this, record);
    if (step % 2 == 1)
        return readout.Decide(send);
    if (!IsRow(step))
        return false;
    return readout.Reply();
}
