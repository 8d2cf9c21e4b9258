// The picture operations: input terminal, freeze, gain set and read, lamp
// mode and projector name.
//
// Steps: 1 to 3 start steps, 5 the decision, 6 and up the replies of the
// operation's own requests (gain set: 6, 7 or 8 by request; gain read: 5 +
// the number of the id; projector name: 6 the set, 7 the read-back).

#include "core/CommandFunctions.h"

#include <QTextCodec>

#include "base/GainId.h"
#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
using namespace CommandSteps;

// The input switch reply whose first data byte is FFh: the projector has
// no such terminal.
const int kInputRefused = 0xFF;
const int kResultNoSuchTerminal = -111;

// Data bytes of the name field of the name set (after its sub-code).
const int kNameFieldSize = 17;

// The gain set request by gain class, and the model flag it needs (null:
// none).
struct GainSetRow
{
    int gainClass;
    Flag flag;
    int index;
    int step;
};

const GainSetRow kGainSets[] = {
    {Gain::Brightness, &CModelProfile::SetGainPicture, I::PictureGainSet, kStepReply},
    {Gain::Contrast, &CModelProfile::SetGainPicture, I::PictureGainSet, kStepReply},
    {Gain::Color, &CModelProfile::SetGainPicture, I::PictureGainSet, kStepReply},
    {Gain::Hue, &CModelProfile::SetGainPicture, I::PictureGainSet, kStepReply},
    {Gain::Sharpness, &CModelProfile::SetGainPicture, I::PictureGainSet, kStepReply},
    {Gain::Volume, &CModelProfile::SetGainVolume, I::VolumeGainSet, kStepSecondReply},
    {Gain::GammaCorrection, &CModelProfile::SetVideoModeGamma, I::GainSet, kStepThirdReply},
    {Gain::RefWhiteBalance, &CModelProfile::SetRefWhiteBalance, I::GainSet, kStepThirdReply},
    {Gain::PictureManagement, &CModelProfile::SetPictureManagement, I::GainSet, kStepThirdReply},
    {Gain::PicturePreset, &CModelProfile::SetPicturePreset, I::GainSet, kStepThirdReply},
    {Gain::LightAdjust, &CModelProfile::SetLightAdjust, I::GainSet, kStepThirdReply},
    {Gain::GammaSettings, &CModelProfile::SetGainGamma, I::GainSet, kStepThirdReply},
};
// A class without a row: sent as a picture gain without a flag check.
const GainSetRow kOtherGainSet = {-1, nullptr, I::PictureGainSet, kStepReply};

const GainSetRow& FindGainSet(int gainClass)
{
    for (const GainSetRow& row : kGainSets) {
        if (row.gainClass == gainClass)
            return row;
    }
    return kOtherGainSet;
}

// Classes whose set of any sub-code also moves the value of sub-code 00h
// (the sub-code FFh stands for "this gain" in the pages).
bool SetAlsoMovesSubCodeZero(int gainClass)
{
    switch (gainClass) {
    case Gain::Brightness:
    case Gain::Contrast:
    case Gain::Color:
    case Gain::Hue:
    case Gain::Sharpness:
    case Gain::Volume:
    case Gain::GammaCorrection:
    case Gain::PictureManagement:
    case Gain::PicturePreset:
    case Gain::LightAdjust:
    case Gain::GammaSettings: return true;
    default: return false;
    }
}

void SetCurrentInBothMaps(CProjectorData* record, int gainId, int value)
{
    CGainInfo* page = record->m_GainInfos.value(gainId, nullptr);
    CGainInfo* reply = record->m_GainInfosReply.value(gainId, nullptr);
    if (!page || !reply)
        return;
    page->m_Current.SetInt(value);
    reply->m_Current.SetInt(value);
}

int GainRequestIndex(const CProjectorData* record)
{
    return Has(record, &CModelProfile::UseNewCommandReqGainParameter) ? I::GainRequestNew
                                                                      : I::GainRequest;
}

void InvalidateGain(CGainInfo* gain)
{
    for (CVariantParameter* value :
         {&gain->m_Class, &gain->m_SubCode, &gain->m_UpperLimit, &gain->m_LowerLimit,
          &gain->m_Current, &gain->m_DefaultValid, &gain->m_Default, &gain->m_Status})
        value->Clear(false);
}

// The name as the set request carried it: the data after the sub-code, up
// to the first 00h, in Shift-JIS.
QString SentProjectorName(const QByteArray& frame)
{
    // Data: the sub-code, then the name field.
    QByteArray field = frame.mid(ProtocolConstants::FrameHeaderSize + 1, kNameFieldSize);
    const int nul = field.indexOf('\0');
    if (nul >= 0)
        field.truncate(nul);
    static QTextCodec* const shiftJis = QTextCodec::codecForName("Shift_JIS");
    return shiftJis ? shiftJis->toUnicode(field) : QString::fromLatin1(field);
}

} // namespace

// ---------------------------------------------------------------------------
// Input terminal

void CCommandFunctions::SetInputTerminalProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetInputTerminal, [&](CProjectorData* starting) {
            AddParameterUChar(
                starting, static_cast<CCommandFunctionsEventSetInputTerminal*>(event)->terminal);
        });
    if (!record)
        return;

    const int code = GetParameterUChar(record, 0);
    switch (record->m_Step) {
    case kStepDecide: {
        if (!Gate(*this, record, Has(record, &CModelProfile::SetInputTerminal)))
            return;
        int sent = code;
        if (sent == ProtocolConstants::TerminalCode18 && MapsTerminal18To16(record))
            sent = ProtocolConstants::TerminalCode16;
        const QList<CVariantParameter> values{Byte(sent)};
        SendRequest(record, I::InputSwitch, &values, kStepReply);
        break;
    }
    case kStepReply:
        if (FirstDataByte(record->m_LastReplyFrame) == kInputRefused) {
            FinishWithError(record, kResultNoSuchTerminal);
            return;
        }
        ParseReply(record, I::InputSwitch);
        // The terminal as the pages know it, also where another code was
        // sent for it.
        record->m_InputTerminalCode.SetInt(code);
        record->m_InputTerminalGroup.SetInt((code - 1) / 5 + 1);
        record->m_InputTerminalNumber.SetInt((code - 1) % 5 + 1);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Freeze

void CCommandFunctions::SetFreezeProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetFreeze, [&](CProjectorData* starting) {
            AddParameterUChar(starting,
                              static_cast<CCommandFunctionsEventSetFreeze*>(event)->freeze);
        });
    if (!record)
        return;

    const unsigned char value = GetParameterUChar(record, 0);
    switch (record->m_Step) {
    case kStepDecide: {
        const bool supported =
            record->m_ModelProfile && record->m_ModelProfile->SetFreezeSupported == 1;
        if (!Gate(*this, record, supported))
            return;
        record->m_Freeze.SetInt(value);
        record->m_RawFreeze.SetUChar(value);
        const QList<CVariantParameter> values = ParameterValues(record, 0, 1);
        SendRequest(record, I::FreezeSet, &values, kStepReply);
        break;
    }
    case kStepReply:
        ParseReply(record, I::FreezeSet);
        record->m_Freeze.SetBool(value == 1);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Gain set: the cached value moves before the request goes out.

void CCommandFunctions::SetGainProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetGain, [&](CProjectorData* starting) {
            auto* gain = static_cast<CCommandFunctionsEventSetGain*>(event);
            const auto value = static_cast<unsigned short>(gain->value);
            AddParameterUChar(starting, static_cast<unsigned char>(gain->gainClass));
            AddParameterUChar(starting, static_cast<unsigned char>(gain->gainSub));
            AddParameterUChar(starting, static_cast<unsigned char>(gain->relative));
            AddParameterUChar(starting, static_cast<unsigned char>(value & 0xFF));
            AddParameterUChar(starting, static_cast<unsigned char>(value >> 8));
        });
    if (!record)
        return;

    const int gainClass = GetParameterUChar(record, 0);
    const GainSetRow& row = FindGainSet(gainClass);
    switch (record->m_Step) {
    case kStepDecide: {
        if (!Gate(*this, record, !row.flag || Has(record, row.flag)))
            return;
        const int gainId = (gainClass << 8) | GetParameterUChar(record, 1);
        const auto raw = static_cast<short>(GetParameterUChar(record, 3) |
                                            (GetParameterUChar(record, 4) << 8));
        int value = raw;
        if (GetParameterUChar(record, 2) != 0) {
            const CGainInfo* page = record->m_GainInfos.value(gainId, nullptr);
            value = (page ? page->m_Current.GetInt() : 0) + raw;
        }
        if (record->m_GainInfos.contains(gainId) && record->m_GainInfosReply.contains(gainId)) {
            SetCurrentInBothMaps(record, gainId, value);
            if (SetAlsoMovesSubCodeZero(gainClass))
                SetCurrentInBothMaps(record, gainClass << 8, value);
        }
        const QList<CVariantParameter> values = ParameterValues(record, 0, 5);
        SendRequest(record, row.index, &values, row.step);
        break;
    }
    case kStepReply:
    case kStepSecondReply:
    case kStepThirdReply:
        ParseReply(record, row.index);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Gain read: one request per id; p0 the count, p1 .. the ids.

void CCommandFunctions::GetGainProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::GetGain, [&](CProjectorData* starting) {
            const QList<int> ids = static_cast<CCommandFunctionsEventGetGain*>(event)->gainIds;
            if (ids.isEmpty()) {
                // Nothing to read: nothing is asked, and the connection is let
                // go.
                if (m_DeviceAccess)
                    m_DeviceAccess->Disconnect(starting->m_RunningTargetId);
                FinishSequence(starting, 0);
                return false;
            }
            for (int id : ids) {
                if (CGainInfo* gain = starting->m_GainInfos.value(id, nullptr))
                    InvalidateGain(gain);
            }
            AddParameterInt(starting, ids.size());
            for (int id : ids)
                AddParameterInt(starting, id);
            return true;
        });
    if (!record)
        return;

    const int count = GetParameterInt(record, 0);
    const int index = GainRequestIndex(record);
    auto request = [this, record, index](int number) {
        const int id = GetParameterInt(record, number);
        const QList<CVariantParameter> values{Byte(id >> 8), Byte(id & 0xFF), Byte(0x01)};
        SendRequest(record, index, &values, kStepDecide + number);
    };

    if (record->m_Step == kStepDecide) {
        // Only standby stops the read here; which ids are asked is below.
        if (!Gate(*this, record, true))
            return;
        const int id = GetParameterInt(record, 1);
        const int gainClass = id >> 8;
        const bool asked =
            (gainClass <= Gain::Sharpness && Has(record, &CModelProfile::ReqGainPicture)) ||
            (gainClass == Gain::Volume && Has(record, &CModelProfile::ReqGainVolume)) ||
            record->m_GainInfos.contains(id);
        if (asked)
            request(1);
        else if (count > 1)
            request(2);
        else
            FinishSequence(record, 0);
        return;
    }
    const int number = record->m_Step - kStepDecide;
    if (number < 1 || number > count)
        return;
    ParseReply(record, index);
    const int id = GetParameterInt(record, number);
    CGainInfo* page = record->m_GainInfos.value(id, nullptr);
    const CGainInfo* reply = record->m_GainInfosReply.value(id, nullptr);
    if (page && reply)
        *page = *reply;
    if (number >= count)
        FinishSequence(record, 0);
    else
        request(number + 1);
}

// ---------------------------------------------------------------------------
// Lamp mode

void CCommandFunctions::SetLampModeProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetLampMode, [&](CProjectorData* starting) {
            starting->m_LampModeMark.Clear(false);
            AddParameterInt(starting,
                            static_cast<CCommandFunctionsEventSetLampMode*>(event)->mode);
        });
    if (!record)
        return;
    // The record shows a new mode only when the projector was told.
    RunFrame(*this, record, Has(record, &CModelProfile::SetLampMode), I::LampModeSet, [&] {
        const int mode = GetParameterInt(record, 0);
        record->m_LampMode.SetInt(mode);
        record->m_RawLampMode.SetUChar(static_cast<unsigned char>(mode));
        return QList<CVariantParameter>{Byte(mode)};
    });
}

// ---------------------------------------------------------------------------
// Projector name: set, then read back where the model can.

void CCommandFunctions::SetProjectorNameProc(CEventBase* event)
{
    CProjectorData* record =
        Enter(*this, event, CommandEventKey::SetProjectorName, [&](CProjectorData* starting) {
            starting->m_ProjectorName.Clear(false);
            const QString& name =
                static_cast<CCommandFunctionsEventSetProjectorName*>(event)->name;
            AddParameterString(starting, ApplyBackslashRule(name));
        });
    if (!record)
        return;

    const bool readBack = Has(record, &CModelProfile::ReqProjectorName);
    switch (record->m_Step) {
    case kStepDecide: {
        // Only standby stops the set here; which requests go out is below.
        if (!Gate(*this, record, true))
            return;
        if (Has(record, &CModelProfile::SetProjectorName)) {
            const QList<CVariantParameter> values = ParameterValues(record, 0, 1);
            SendRequest(record, I::ProjectorNameSet, &values, kStepReply);
            return;
        }
        // No set request: straight on to the read-back.
        if (readBack) {
            SendRequest(record, I::ProjectorNameRequest, nullptr, kStepSecondReply);
            return;
        }
        FinishSequence(record, 0);
        break;
    }
    case kStepReply:
        ParseReply(record, I::ProjectorNameSet);
        if (readBack) {
            SendRequest(record, I::ProjectorNameRequest, nullptr, kStepSecondReply);
            return;
        }
        // The projector cannot be asked: it holds what it was sent, cut to
        // its field.
        record->m_ProjectorName.SetString(
            ApplyBackslashRule(SentProjectorName(record->m_LastSentFrame)));
        FinishSequence(record, 0);
        break;
    case kStepSecondReply:
        ParseReply(record, I::ProjectorNameRequest);
        record->m_ProjectorName.SetString(ApplyBackslashRule(TextUpToNul(
            record->m_RawProjectorName.GetByteArray())));
        FinishSequence(record, 0);
        break;
    default: break;
    }
}

