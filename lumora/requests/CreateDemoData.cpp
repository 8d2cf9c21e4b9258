#include "requests/CreateDemoData.h"

#include <QDateTime>
#include <QVector>

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "base/RequestCommand.h"
#include "model/BlackLevelArea.h"
#include "model/EdgeBlendingSide.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

namespace {

// Commands above this one are no projector commands: they go on to the
// request layer.
constexpr int kLastProjectorCommand = 177;
constexpr int kActGet = 1;
constexpr int kActSet = 2;

constexpr int kPowerRunning = 4;
constexpr int kPowerStandby = 0;

// The demo identity.
const char kMacAddress1[] = {'\x01', '\x23', '\x45', '\x67', '\x89', '\xAB'};
const char kMacAddress2[] = {'\xFE', '\xDC', '\xBA', '\x98', '\x76', '\x54'};
const char kMacAddress3[] = {'\x45', '\x67', '\x89', '\xAB', '\xCD', '\xEF'};
constexpr int kModelCode1 = 0x13;
constexpr int kModelCode2 = 0x00;
constexpr int kModelCode3 = 0x10;
constexpr int kModelCode4 = 0xFF;

// The time of the last reply lies this many days back.
constexpr int kLastReplyDaysAgo = 2;

// Lamp, filter and grid values of the first fill.
constexpr quint32 kLampUsage = 345600;      // 96 hours
constexpr quint32 kLampValue2 = 3600;
constexpr quint32 kLampValue3 = 100;
constexpr quint32 kLampUsageUsed = 90000;   // 25 hours
constexpr quint32 kLamp2UsageUsed = 3600;
constexpr quint32 kFilterUsageUsed = 3999600; // 1111 hours
constexpr int kKindPresent = 0;
constexpr int kKindAbsent = 9;
constexpr int kPanelWidth = 1920;
constexpr int kPanelHeight = 1200;
constexpr int kUniformityColumns = 60;
constexpr int kUniformityRows = 17;
constexpr int kGammaTonePoints = 6;
constexpr int kGammaToneRange = 1563;

// The model-code bytes are stored from their decimal texts, as they would
// be from a reply's text form.
void SetModelByte(CVariantParameter& value, int byte)
{
    value.SetString(QString::number(byte));
}

QString Series(const char* model)
{
    return QString::fromLatin1(model) + QLatin1String(CCreateDemoData::SeriesSuffix);
}

void SetNames(CProjectorData* record, const char* model)
{
    record->m_ProjectorName.SetString(Series(model));
    record->m_ModelName.SetString(QString::fromLatin1(model));
}

void SetGroup(CParamGroup5& group, int status, int upper, int lower, int defaultValue, int current)
{
    group.m_Status.SetInt(status);
    group.m_UpperLimit.SetInt(upper);
    group.m_LowerLimit.SetInt(lower);
    group.m_Default.SetInt(defaultValue);
    group.m_Current.SetInt(current);
}

// The input code and what derives from it: group and index in fives (the
// division truncates toward zero, the remainder keeps the sign of code - 1)
// and the status value that the power reply gives beside it.
void SetInput(CProjectorData* record, int code)
{
    record->m_InputTerminalCode.SetInt(code);
    record->m_InputTerminalGroup.SetInt((code - 1) / 5 + 1);
    record->m_InputTerminalNumber.SetInt((code - 1) % 5 + 1);
    record->m_PowerStatusIs16.SetInt(0);
}

void SetSignalTexts(CProjectorData* record, const QString& source, const QString& horizontal,
                    const QString& vertical, const QString& sync)
{
    record->m_SourceName.SetString(source);
    record->m_HorizontalFrequency.SetString(horizontal);
    record->m_VerticalFrequency.SetString(vertical);
    record->m_SyncPolarity.SetString(sync);
}

void SetLamp2Present(CProjectorData* record)
{
    record->m_Lamp2InfoState.SetUChar(kKindPresent);
    record->m_Lamp2UsageTime.SetULong(kLampUsage);
}

// A projector that has run a while: ids 5, 0, 6, 10, 11 and above 12.
void SetUsedProjector(CProjectorData* record, quint32 lampValue, int filterKind)
{
    record->m_PowerStatus.SetInt(kPowerRunning);
    record->m_StatusValid.SetBool(true);
    record->m_PowerSaveStandby.SetBool(false);
    record->m_LampMode.SetInt(2);
    record->m_Lamp1UsageTime.SetULong(kLampUsageUsed);
    record->m_Lamp1Value2.SetULong(lampValue);
    record->m_Lamp2UsageTime.SetULong(kLamp2UsageUsed);
    record->m_Lamp2Value2.SetULong(lampValue);
    record->m_FilterInfoState.SetUChar(static_cast<unsigned char>(filterKind));
    record->m_FilterUsageTime.SetULong(kFilterUsageUsed);
    record->m_ErrorStatus1.SetULong(3);
}

// The values that every first fill shares, built once per refresh: the
// records take copies, and the grids are implicitly shared until a record
// changes one of its cells.
struct FillTemplates
{
    FillTemplates()
    {
        CEdgeBlendingSide side;
        side.m_Control.SetInt(1);
        SetGroup(side.m_Range, 0, 127, 1, 100, 100);
        SetGroup(side.m_Position, 0, 127, 0, 0, 0);
        for (int i = 0; i < CProjectorData::EdgeBlendingSideCount; ++i)
            sides.append(side);

        CBlackLevelArea area;
        for (int channel = 0; channel < CBlackLevelArea::ChannelCount; ++channel)
            SetGroup(*area.GetChannel(channel), 0, 100, 0, 0, 0);
        for (int i = 0; i < CProjectorData::BlackLevelAreaCount; ++i)
            areas.append(area);

        CVariantParameter zero;
        zero.SetInt(0);
        uniformity = QVector<CVariantParameter>(kUniformityColumns * kUniformityRows, zero);
        gammaTone = QVector<CVariantParameter>(kGammaTonePoints, zero);
    }

    QList<CEdgeBlendingSide> sides;
    QList<CBlackLevelArea> areas;
    QVector<CVariantParameter> uniformity;
    QVector<CVariantParameter> gammaTone;
};

void FirstFill(CProjectorData* record, const FillTemplates& templates)
{
    record->m_ConnectionState = ConnectionConnected;
    SetNames(record, CCreateDemoData::ModelA);
    record->m_StatusValid.SetBool(true);
    record->m_LampMode.SetInt(0);
    record->m_PowerStatus.SetInt(kPowerRunning);
    record->m_ErrorStatus1.SetULong(0);

    record->m_Lamp1InfoState.SetUChar(kKindPresent);
    record->m_Lamp1UsageTime.SetULong(kLampUsage);
    record->m_Lamp1Value2.SetULong(kLampValue2);
    record->m_Lamp1Value3.SetULong(kLampValue3);
    record->m_Lamp2InfoState.SetUChar(kKindAbsent);
    record->m_FilterInfoState.SetUChar(kKindPresent);
    record->m_FilterUsageTime.SetULong(kLampUsage);

    SetInput(record, 1);
    record->m_PowerStatusIsOne.SetUChar(0);
    record->m_PictureMute.SetInt(0);
    record->m_SoundMute.SetInt(0);
    record->m_OnScreenMute.SetInt(0);
    record->m_Freeze.SetBool(false);
    SetSignalTexts(record, QStringLiteral("1280x1024 60Hz"), QStringLiteral("63.96[kHz]"),
                   QStringLiteral(" 60.02[Hz]"), QStringLiteral("H:(+) V:(+)"));

    record->m_EdgeBlendingMode.SetUChar(1);
    record->m_EdgeBlendingMarker.SetUChar(1);
    record->m_EdgeBlendingBlendCurve.SetUChar(1);
    // Replaced whole: the record keeps exactly four sides and nine areas.
    record->m_EdgeBlendingSides = templates.sides;
    record->m_BlackLevelAreas = templates.areas;
    // The panel the edge-blending page draws and limits the sides by; 0
    // would leave its side controls disabled.
    record->m_PanelResolutionH.SetInt(kPanelWidth);
    record->m_PanelResolutionV.SetInt(kPanelHeight);

    record->m_TestPatternActive.SetUChar(1);
    record->m_TestPattern.SetUChar(1);
    record->m_TestPatternLevel1.SetUChar(100);
    record->m_TestPatternLevel2.SetUChar(100);
    record->m_TestPatternLevel3.SetUChar(100);

    record->m_UniformityMode.SetUChar(1);
    record->m_UniformityColumns.SetUChar(kUniformityColumns);
    record->m_UniformityRows.SetUChar(kUniformityRows);
    record->m_UniformityTable.SetUChar(1);
    // Exactly columns x rows cells, whatever the lists held before.
    record->m_UniformityR = templates.uniformity;
    record->m_UniformityG = templates.uniformity;
    record->m_UniformityB = templates.uniformity;

    record->m_GammaToneMode.SetUChar(1);
    record->m_GammaTonePoints.SetUChar(kGammaTonePoints);
    record->m_GammaToneRange.SetInt(kGammaToneRange);
    record->m_GammaToneTable.SetUChar(1);
    record->m_GammaTone0 = templates.gammaTone;
    record->m_GammaTone1 = templates.gammaTone;
    record->m_GammaTone2 = templates.gammaTone;
}

// What the first fill gives particular ids, besides what every refresh
// repeats (RefillById).
void FirstFillById(CProjectorData* record, int id)
{
    const QString empty = QLatin1String("");
    switch (id) {
    case 1:
        SetNames(record, CCreateDemoData::ModelB);
        SetSignalTexts(record, QStringLiteral("No signal"), empty, empty, empty);
        SetInput(record, 1);
        break;
    case 2:
        SetNames(record, CCreateDemoData::ModelC);
        SetSignalTexts(record, QStringLiteral("NTSC358"), QStringLiteral("15.73[kHz]"),
                       QStringLiteral(" 59.93[Hz]"), QStringLiteral("H:(+) V:(+)"));
        SetLamp2Present(record);
        SetInput(record, 1);
        break;
    case 3:
        SetNames(record, CCreateDemoData::ModelD);
        SetSignalTexts(record, empty, empty, empty, empty);
        SetLamp2Present(record);
        SetInput(record, 6);
        break;
    case 4:
        SetNames(record, CCreateDemoData::ModelA);
        SetSignalTexts(record, empty, empty, empty, empty);
        SetInput(record, 6);
        break;
    case 5:
        SetUsedProjector(record, 0, kKindPresent);
        break;
    case 7:
    case 8:
    case 9:
    case 12:
        // Only what every refresh sets.
        break;
    default:
        // 0, 6, 10, 11 and above 12.
        SetUsedProjector(record, 10, 10);
        break;
    }
}

// What every refresh, the first one included, sets for particular ids (the
// model-code byte of ids 1 to 3 is set with the identity).
void RefillById(CProjectorData* record, int id)
{
    switch (id) {
    case 7:
    case 8:
        record->m_PictureMute.SetInt(1);
        break;
    case 9:
    case 12:
        record->m_PowerStatus.SetInt(kPowerStandby);
        break;
    default:
        break;
    }
}

int FirstModelByte(int id)
{
    switch (id) {
    case 1: return 0x15;
    case 2: return 0x17;
    case 3: return 0x19;
    default: return kModelCode1;
    }
}

// Sets a value to its own current value: the update time is renewed.
void Renew(CVariantParameter& value)
{
    value.SetInt(value.GetInt());
}

} // namespace

CCreateDemoData::CCreateDemoData(QObject* parent) : QObject(parent)
{
}

CCreateDemoData::~CCreateDemoData() = default;

void CCreateDemoData::SendCommand(int command, QList<CVariantParameter>* params, int from, int act,
                                  QList<int>* targets, int ackKey, bool cache, bool log)
{
    try {
        if (command > kLastProjectorCommand) {
            if (m_DataFunctions)
                m_DataFunctions->Request(command, params, from, act, targets, ackKey, cache, log);
            return;
        }
        if (!targets || !m_LumoraData)
            return;
        if (command == CmdAllUpdate) {
            // One pass over the whole list: a second pass over the same
            // records would only repeat what the first one set.
            if (act == kActGet)
                SetDemoData(targets);
            return;
        }
        const QList<int> ids = *targets;
        for (int id : ids) {
            CProjectorData* record = m_LumoraData->GetProjector(id);
            if (record)
                f_ApplyCommand(record, command, params, act);
        }
    }
    LUMORA_CATCH_AND_LOG
}

void CCreateDemoData::f_ApplyCommand(CProjectorData* record, int command,
                                     const QList<CVariantParameter>* params, int act)
{
    // A set needs the values it reads: a list that is missing or too short
    // changes nothing.
    const auto setWith = [&](int count) {
        return act == kActSet && params && params->size() >= count;
    };
    const bool get = act == kActGet;
    const auto p = [&](int index) { return params->at(index); };

    switch (command) {
    case CmdPower:
        if (setWith(1)) {
            if (p(0).GetInt() == 1) {
                record->m_PowerStatus.SetInt(kPowerRunning);
                record->m_PowerSaveStandby.SetBool(false);
            } else {
                record->m_PowerStatus.SetInt(kPowerStandby);
            }
            record->m_PictureMute.SetInt(0);
            record->m_SoundMute.SetInt(0);
            record->m_OnScreenMute.SetInt(0);
            record->m_Freeze.SetBool(false);
        } else if (get) {
            Renew(record->m_PowerStatus);
        }
        break;
    case CmdInputTerminal:
        if (setWith(1))
            SetInput(record, p(0).GetInt());
        else if (get)
            SetInput(record, record->m_InputTerminalCode.GetInt());
        break;
    case CmdPictureMute:
        if (setWith(1))
            record->m_PictureMute.SetInt(p(0).GetInt());
        else if (get)
            Renew(record->m_PictureMute);
        break;
    case CmdOsdMute:
        if (setWith(1))
            record->m_OnScreenMute.SetInt(p(0).GetInt());
        else if (get)
            Renew(record->m_OnScreenMute);
        break;
    case CmdFreeze:
        if (setWith(1))
            record->m_Freeze.SetBool(p(0).GetInt() == 1);
        else if (get)
            record->m_Freeze.SetBool(record->m_Freeze.GetBool());
        break;
    case CmdLampMode:
        // The requested value, and the light mode that the pages show, as
        // the projector's own set would leave it.
        if (setWith(1)) {
            record->m_LampModeMark.SetInt(p(0).GetInt());
            record->m_LampMode.SetInt(p(0).GetInt());
        } else if (get) {
            Renew(record->m_LampModeMark);
        }
        break;
    case CmdShutterMode:
        if (setWith(1))
            record->m_ShutterMode.SetUChar(static_cast<unsigned char>(p(0).GetInt()));
        else if (get)
            record->m_ShutterMode.SetUChar(record->m_ShutterMode.GetUChar());
        break;
    case CmdUniformityMode:
        if (setWith(1))
            record->m_UniformityMode.SetUChar(static_cast<unsigned char>(p(0).GetInt()));
        break;
    case CmdGammaToneMode:
        if (setWith(1))
            record->m_GammaToneMode.SetUChar(static_cast<unsigned char>(p(0).GetInt()));
        break;
    case CmdGammaToneValue:
        if (setWith(3)) {
            QVector<CVariantParameter>* list = nullptr;
            switch (p(2).GetInt()) {
            case 0: list = &record->m_GammaTone0; break;
            case 1: list = &record->m_GammaTone1; break;
            case 2: list = &record->m_GammaTone2; break;
            default: break;
            }
            const int point = p(1).GetInt();
            // A point outside the list changes nothing.
            if (list && point >= 0 && point < list->size()) {
                CVariantParameter value;
                value.SetInt(p(0).GetInt());
                (*list)[point] = value;
            }
        }
        break;
    case CmdProjectorName:
        if (setWith(1))
            record->m_ProjectorName.SetString(p(0).GetString());
        else if (get)
            record->m_ProjectorName.SetString(record->m_ProjectorName.GetString());
        break;
    default:
        break;
    }
}

void CCreateDemoData::SetDemoData(QList<int>* targets)
{
    try {
        if (!targets || !m_LumoraData)
            return;
        const FillTemplates templates;
        const QDateTime lastReply = QDateTime::currentDateTime().addDays(-kLastReplyDaysAgo);
        CProfileList* profileSet = m_LumoraData->m_ProfileList;
        const QList<CModelProfile*> profiles =
            profileSet ? profileSet->GetProfileList() : QList<CModelProfile*>();
        const QByteArray mac1(kMacAddress1, sizeof kMacAddress1);
        const QByteArray mac2(kMacAddress2, sizeof kMacAddress2);
        const QByteArray mac3(kMacAddress3, sizeof kMacAddress3);

        const QList<int> ids = *targets;
        for (int i = 0; i < ids.size(); ++i) {
            const int id = ids.at(i);
            CProjectorData* record = m_LumoraData->GetProjector(id);
            if (!record)
                continue;

            record->m_Identified = true;
            record->m_MacAddress1.SetByteArray(mac1);
            record->m_MacAddressValid1.SetBool(true);
            record->m_MacAddress2.SetByteArray(mac2);
            record->m_MacAddressValid2.SetBool(true);
            record->m_MacAddress3.SetByteArray(mac3);
            record->m_MacAddressValid3.SetBool(true);
            SetModelByte(record->m_ModelCode1, FirstModelByte(id));
            SetModelByte(record->m_ModelCode2, kModelCode2);
            SetModelByte(record->m_ModelCode3, kModelCode3);
            SetModelByte(record->m_ModelCode4, kModelCode4);

            // Keyed on a flag of its own: every locally completed command
            // leaves the connection state at 3, filled or not.
            if (!record->m_DemoFilled) {
                FirstFill(record, templates);
                FirstFillById(record, id);
                record->m_DemoFilled = true;
            }
            RefillById(record, id);

            record->m_LastCommTime = lastReply;

            if (profileSet && !profiles.isEmpty()) {
                CModelProfile* profile = nullptr;
                if (!profileSet->FindModel(record->m_ModelCode1.GetUChar(),
                                           record->m_ModelCode2.GetUChar(),
                                           record->m_ModelCode3.GetUChar(),
                                           record->m_ModelCode4.GetUChar(), profile))
                    profile = profiles.at(i % profiles.size());
                record->m_ModelProfile = profile;
            }
        }
    }
    LUMORA_CATCH_AND_LOG
}
