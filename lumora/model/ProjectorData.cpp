/*
 * Holds one projector's record: its connection settings, the status decoded from replies, the raw
 * reply fields and two maps of gain pages, together with an exception type that can carry another
 * exception inside it. Both constructors of the record run f_InitDefaults; the copy constructor
 * then assigns, and an assignment rebuilds the gain maps instead of copying them. Clone and
 * AssignSettings are two other ways to transfer a record: the first takes a few settings into a
 * new one, the second assigns everything and then clears the session state. The address checks and
 * black-level lookups use no record state.
 */
#include "model/ProjectorData.h"

#include <QDebug>

#include "base/ConnectionState.h"
#include "base/DebugLog.h"
#include "base/DefaultPort.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "model/ModelProfile.h"

// ---------------------------------------------------------------- CPjException

CPjException::CPjException() : m_Time(QDateTime::currentDateTime()) {}

CPjException::CPjException(const QString& message) : m_Message(message), m_Time(QDateTime::currentDateTime())
{
}

// Clones the inner exception through its virtual clone(), which keeps its real type where a plain
// QException copy would cut it down. The caller keeps its own object; the clone belongs to this
// one and is freed by the destructor.
CPjException::CPjException(const QString& message, const QException& inner)
    : m_Message(message), m_Time(QDateTime::currentDateTime()), m_InnerQException(inner.clone())
{
}

// An inner CPjException matches this overload better than the QException one, so it lands in
// m_InnerException with its codes and text. Its copy takes along what it carries inside, so a
// chain of causes is copied to its end.
CPjException::CPjException(const QString& message, const CPjException& inner)
    : m_Message(message), m_Time(QDateTime::currentDateTime()), m_InnerException(new CPjException(inner))
{
}

CPjException::CPjException(int code) : m_ErrorCode(code), m_Time(QDateTime::currentDateTime()) {}

CPjException::CPjException(int code, const QString& message)
    : m_ErrorCode(code), m_Message(message), m_Time(QDateTime::currentDateTime())
{
}

CPjException::CPjException(int code, const QString& message, const QException& inner)
    : m_ErrorCode(code), m_Message(message), m_Time(QDateTime::currentDateTime()),
      m_InnerQException(inner.clone())
{
}

CPjException::CPjException(int code, const QString& message, const CPjException& inner)
    : m_ErrorCode(code), m_Message(message), m_Time(QDateTime::currentDateTime()),
      m_InnerException(new CPjException(inner))
{
}

CPjException::CPjException(int code, int subCode)
    : m_ErrorCode(code), m_ErrorSubCode(subCode), m_Time(QDateTime::currentDateTime())
{
}

CPjException::CPjException(int code, int subCode, const QString& message)
    : m_ErrorCode(code), m_ErrorSubCode(subCode), m_Message(message), m_Time(QDateTime::currentDateTime())
{
}

CPjException::CPjException(int code, int subCode, const QString& message, const QException& inner)
    : m_ErrorCode(code), m_ErrorSubCode(subCode), m_Message(message), m_Time(QDateTime::currentDateTime()),
      m_InnerQException(inner.clone())
{
}

CPjException::CPjException(int code, int subCode, const QString& message, const CPjException& inner)
    : m_ErrorCode(code), m_ErrorSubCode(subCode), m_Message(message), m_Time(QDateTime::currentDateTime()),
      m_InnerException(new CPjException(inner))
{
}

// The time comes from the source, so a copy made while throwing or cloning still tells when the
// first object was made.
CPjException::CPjException(const CPjException& other)
    : QException(other), m_ErrorCode(other.m_ErrorCode), m_ErrorSubCode(other.m_ErrorSubCode),
      m_Message(other.m_Message), m_Time(other.m_Time)
{
    CopyInner(other);
}

CPjException& CPjException::operator=(const CPjException& other)
{
    if (this == &other)
        return *this;
    // The deep copy is made first, since it can throw and must then leave this object as it was.
    // The swaps give the new inner exceptions to this object and the old ones to copy, whose
    // destructor frees them on return.
    CPjException copy(other);
    QException::operator=(other);
    m_ErrorCode = copy.m_ErrorCode;
    m_ErrorSubCode = copy.m_ErrorSubCode;
    m_Message = copy.m_Message;
    m_Time = copy.m_Time;
    std::swap(m_InnerException, copy.m_InnerException);
    std::swap(m_InnerQException, copy.m_InnerQException);
    return *this;
}

CPjException::~CPjException()
{
    delete m_InnerException;
    delete m_InnerQException;
}

// Expects both inner pointers of this object to be unset, because it overwrites them without
// freeing. Copying m_InnerException runs the copy constructor, which calls this method again until
// the innermost cause is reached.
void CPjException::CopyInner(const CPjException& other)
{
    if (other.m_InnerException)
        m_InnerException = new CPjException(*other.m_InnerException);
    if (other.m_InnerQException) {
        try {
            m_InnerQException = other.m_InnerQException->clone();
        } catch (...) {
            // This runs inside the copy constructor, and C++ does not call the destructor of an
            // object whose constructor throws. The copy made above would leak unless it is freed
            // before the error is passed on.
            delete m_InnerException;
            m_InnerException = nullptr;
            throw;
        }
    }
}

// Together with clone(), this lets Qt carry the exception from a worker thread to the thread that
// waits for the result. Without the two overrides Qt would rethrow a plain QException and the
// codes would be lost.
void CPjException::raise() const
{
    throw *this;
}

CPjException* CPjException::clone() const
{
    return new CPjException(*this);
}

// -------------------------------------------------------------- CProjectorData

namespace {

// Black-level item codes by area (rows 0 centre .. 8 border right) and
// channel (REF, R, G, B).
const int kBlackLevelItemCodes[CProjectorData::BlackLevelAreaCount][CBlackLevelArea::ChannelCount] = {
    {0x04, 0x19, 0x1A, 0x1B}, {0x01, 0x10, 0x11, 0x12}, {0x07, 0x22, 0x23, 0x24},
    {0x03, 0x16, 0x17, 0x18}, {0x05, 0x1C, 0x1D, 0x1E}, {0x09, 0x28, 0x29, 0x2A},
    {0x0C, 0x31, 0x32, 0x33}, {0x0A, 0x2B, 0x2C, 0x2D}, {0x0B, 0x2E, 0x2F, 0x30},
};

// One octet of a dotted address: 1 to 3 decimal digits, no leading zero
// unless the octet is "0". -1 for anything else.
int ParseOctet(const QStringRef& part)
{
    // Three digits at most keep the value at 999 or below; the limits 255 and 32 are left to the
    // caller. "192" runs through 1, 19 and 192, while "007" and "" give -1.
    const int length = part.size();
    if (length < 1 || length > 3)
        return -1;
    if (length > 1 && part.at(0) == QLatin1Char('0'))
        return -1;
    int value = 0;
    for (const QChar c : part) {
        const ushort u = c.unicode();
        if (u < '0' || u > '9')
            return -1;
        value = value * 10 + (u - '0');
    }
    return value;
}

// A dotted address of four octets into octets[4]; false unless it has
// exactly four well-formed octets.
bool ParseDotted(const QStringRef& text, int octets[4])
{
    // Empty parts are kept so that a doubled dot shows up: "1..2.3" splits into four parts, the
    // second of them empty, and ParseOctet refuses it. A part such as 300 passes here, as its
    // range is checked by the caller.
    const QVector<QStringRef> parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        octets[i] = ParseOctet(parts.at(i));
        if (octets[i] < 0)
            return false;
    }
    return true;
}

} // namespace

// The profile set is borrowed: the record stores the pointer and does not free it, so the set has
// to outlive the record.
CProjectorData::CProjectorData(CProfileList* profiles, int settingNumber)
{
    f_InitDefaults(profiles, settingNumber, true);
}

// The assignment builds the gain maps, so the defaults leave them alone.
CProjectorData::CProjectorData(const CProjectorData& other)
{
    // The defaults come first because the assignment leaves some members alone: the running-step
    // fields, the undo histories, and the marker, side and black-level lists. A copy begins with
    // fresh ones, not with the other record's.
    f_InitDefaults(other.m_ProfileList, other.m_SettingNumber, false);
    try {
        *this = other;
    } LUMORA_CATCH_LOG_RETHROW
}

// A failure while the defaults are set is logged and leaves the record with
// what was set so far; the record never throws out of its construction.
void CProjectorData::f_InitDefaults(CProfileList* profiles, int settingNumber, bool buildGainMaps)
{
    try {
        LUMORA_DEBUG("create PJ Constract------------------------- ");

        m_ModelProfile = nullptr;
        m_ProfileList = profiles;
        m_SettingNumber = settingNumber;
        if (buildGainMaps)
            BuildGainMaps();

        m_LampMode.SetInt(6);
        m_LensCoverState.SetInt(2);
        m_Address = QStringLiteral("192.168.0.10");
        m_PortText = QString::number(kDefaultProjectorPort);
        m_SettingName = QStringLiteral("Setting1");
        m_Enabled = true;
        m_LanType = LanTypeAddress;
        m_DeviceType = 0;
        m_ConnectionKind = 0;
        m_SpareMode = 3;
        m_UniformityGridColor.SetInt(0xFF0000);

        m_ErrorStatus1.SetULong(0);
        m_ErrorStatus2.SetUShort(0);
        m_ErrorStatus3.SetUChar(0);
        m_ErrorStatus4.SetUChar(0);
        m_ErrorStatus5.SetULong(0);
        m_ReportedErrorStatus1.SetULong(0);
        m_ReportedErrorStatus2.SetUShort(0);
        m_ReportedErrorStatus3.SetUChar(0);
        m_ReportedErrorStatus4.SetUChar(0);
        m_ReportedErrorStatus5.SetULong(0);
        m_RemarkFlags.SetULong(0);
        m_Freeze.SetBool(false);
        m_StatusValid.SetBool(false);
        m_PowerSaveStandby.SetBool(false);
        m_Orientation.SetUChar(0);
        m_InstallationPosition.SetUChar(0);
        m_PowerStatusIs16.SetInt(0);
        m_MarkerMode.SetUChar(0);
        m_Lamp1InfoState.SetUChar(0);
        m_Lamp1Value2.SetULong(0);
        m_Lamp1Value3.SetULong(0);
        m_Lamp2Value2.SetULong(0);
        m_Lamp2Value3.SetULong(0);

        m_EdgeBlendingMarkers.clear();
        m_EdgeBlendingSides.clear();
        m_BlackLevelAreas.clear();
        for (int i = 0; i < EdgeBlendingSideCount; ++i)
            m_EdgeBlendingMarkers.append(CVariantParameter());
        for (int i = 0; i < EdgeBlendingSideCount; ++i)
            m_EdgeBlendingSides.append(CEdgeBlendingSide());
        for (int i = 0; i < BlackLevelAreaCount; ++i)
            m_BlackLevelAreas.append(CBlackLevelArea());

        m_Step = -1;
        m_WorkCounters = QList<int>{0, 0};
        m_RunningKey = 0;
        m_ResultKind = 0;
        m_SequenceOutcome = 0;
        m_FirstRefusal = false;
        m_SpareFlag = false;
        m_SpareCount1 = 0;
        m_SpareCount2 = 0;
        m_RunningEventId = 0;
        m_RunningTargetId = 0;
        m_RunningFrom = 0;
        m_RunningAct = 0;
        m_RunningCmd = 0;
        m_RunningAckKey = 0;
        m_ModelKnown = false;
        m_GammaToneUndo = CUndoHistory<GAMMA_TONE_UNDO_INFO>(50, 0);
        m_UniformityUndo = CUndoHistory<UNIFORMITY_UNDO_INFO>(50, 0);

        m_CreatedTick = f_GetMsecTick();
    } LUMORA_CATCH_AND_LOG
}

CProjectorData::~CProjectorData()
{
    try {
        f_DeleteGainMaps();
    } LUMORA_CATCH_AND_LOG
}

void CProjectorData::f_DeleteGainMaps()
{
    qDeleteAll(m_GainInfos);
    m_GainInfos.clear();
    qDeleteAll(m_GainInfosReply);
    m_GainInfosReply.clear();
}

// Gives both maps a new page for each id in GainIds. An existing page is freed first, so the
// method can run again on a filled record, as assignment does; page pointers taken before that are
// then invalid.
void CProjectorData::BuildGainMaps()
{
    try {
        for (const int id : CGainInfo::GainIds) {
            auto* page = new CGainInfo();
            // The id packs two bytes, class above sub code: an id of 0205h would give class 02h
            // and sub code 05h.
            page->m_Class.SetInt((id >> 8) & 0xFF);
            page->m_SubCode.SetInt(id & 0xFF);
            delete m_GainInfos.value(id, nullptr);
            m_GainInfos.insert(id, page);

            auto* reply = new CGainInfo();
            reply->m_Class.SetInt((id >> 8) & 0xFF);
            reply->m_SubCode.SetInt(id & 0xFF);
            delete m_GainInfosReply.value(id, nullptr);
            m_GainInfosReply.insert(id, reply);
        }
    } LUMORA_CATCH_AND_LOG
}

// Copies settings, status and raw reply fields member by member, so a member added to the class is
// not copied until it gets a line here. What has no line keeps this record's value, such as
// m_Step, the undo histories and the edge-blending lists.
CProjectorData& CProjectorData::operator=(const CProjectorData& other)
{
    try {
        // Besides saving work, the test protects the gains: going on with the same object would
        // replace its pages with fresh ones.
        if (this == &other)
            return *this;

        m_SpareMode = other.m_SpareMode;
        m_NeedsKeyName = other.m_NeedsKeyName;
        m_Identified = other.m_Identified;
        m_CreatedTick = other.m_CreatedTick;
        m_LastCommTime = other.m_LastCommTime;
        m_SettingNumber = other.m_SettingNumber;
        m_SettingName = other.m_SettingName;
        m_KeyName = other.m_KeyName;
        m_SpareNumber = other.m_SpareNumber;
        m_LastProjectorName = other.m_LastProjectorName;
        m_Enabled = other.m_Enabled;
        // Both pointers are copied, not what they point to, so the two records share one profile.
        // CProfileList::Load deletes the profiles of its set, so after a reload a profile taken
        // from that set has to be looked up again.
        m_ModelProfile = other.m_ModelProfile;
        m_ProfileList = other.m_ProfileList;
        m_LanType = other.m_LanType;
        m_ConnectionKind = other.m_ConnectionKind;
        m_DeviceType = other.m_DeviceType;
        m_Address = other.m_Address;
        m_PortText = other.m_PortText;
        m_ConnectionState = other.m_ConnectionState;
        m_DemoFilled = other.m_DemoFilled;

        // Status values, without the update mark m_InputTerminalMark.
        m_ModelCode1 = other.m_ModelCode1;
        m_ModelCode2 = other.m_ModelCode2;
        m_ModelCode3 = other.m_ModelCode3;
        m_ModelCode4 = other.m_ModelCode4;
        m_ModelName = other.m_ModelName;
        m_IdentityText1 = other.m_IdentityText1;
        m_IdentityText2 = other.m_IdentityText2;
        m_IdentityText3 = other.m_IdentityText3;
        m_SerialNumber = other.m_SerialNumber;
        m_StatusValid = other.m_StatusValid;
        m_PowerSaveStandby = other.m_PowerSaveStandby;
        m_PowerStatus = other.m_PowerStatus;
        m_PowerStatusIsOne = other.m_PowerStatusIsOne;
        m_PictureMute = other.m_PictureMute;
        m_SoundMute = other.m_SoundMute;
        m_OnScreenMute = other.m_OnScreenMute;
        m_Freeze = other.m_Freeze;
        m_ErrorStatus1 = other.m_ErrorStatus1;
        m_ErrorStatus2 = other.m_ErrorStatus2;
        m_ErrorStatus3 = other.m_ErrorStatus3;
        m_ErrorStatus4 = other.m_ErrorStatus4;
        m_ErrorStatus5 = other.m_ErrorStatus5;
        m_ReportedErrorStatus1 = other.m_ReportedErrorStatus1;
        m_ReportedErrorStatus2 = other.m_ReportedErrorStatus2;
        m_ReportedErrorStatus3 = other.m_ReportedErrorStatus3;
        m_ReportedErrorStatus4 = other.m_ReportedErrorStatus4;
        m_ReportedErrorStatus5 = other.m_ReportedErrorStatus5;
        m_RemarkFlags = other.m_RemarkFlags;
        m_LampMode = other.m_LampMode;
        m_LensCoverState = other.m_LensCoverState;
        m_Orientation = other.m_Orientation;
        m_InstallationPosition = other.m_InstallationPosition;
        m_InputTerminalNumber = other.m_InputTerminalNumber;
        m_InputTerminalGroup = other.m_InputTerminalGroup;
        m_InputTerminalCode = other.m_InputTerminalCode;
        m_PowerStatusIs16 = other.m_PowerStatusIs16;
        m_SpareText1 = other.m_SpareText1;
        m_SpareText2 = other.m_SpareText2;

        // Gains: fresh entries, never the other record's values.
        BuildGainMaps();

        m_Comment = other.m_Comment;
        m_ProjectorName = other.m_ProjectorName;
        m_SpareValue1 = other.m_SpareValue1;
        m_SpareValue2 = other.m_SpareValue2;
        m_SpareValue3 = other.m_SpareValue3;
        m_SpareValue4 = other.m_SpareValue4;
        m_SpareValue5 = other.m_SpareValue5;
        m_SpareValue6 = other.m_SpareValue6;
        m_SpareText3 = other.m_SpareText3;
        m_SpareText4 = other.m_SpareText4;
        m_SpareText5 = other.m_SpareText5;
        m_SpareText6 = other.m_SpareText6;
        m_SpareText7 = other.m_SpareText7;
        m_MacAddress1 = other.m_MacAddress1;
        m_MacAddress2 = other.m_MacAddress2;
        m_MacAddress3 = other.m_MacAddress3;
        m_MacAddressValid1 = other.m_MacAddressValid1;
        m_MacAddressValid2 = other.m_MacAddressValid2;
        m_MacAddressValid3 = other.m_MacAddressValid3;

        m_Lamp1InfoState = other.m_Lamp1InfoState;
        m_Lamp1UsageTime = other.m_Lamp1UsageTime;
        m_Lamp1Value2 = other.m_Lamp1Value2;
        m_Lamp1Value3 = other.m_Lamp1Value3;
        m_Lamp2InfoState = other.m_Lamp2InfoState;
        m_Lamp2UsageTime = other.m_Lamp2UsageTime;
        m_Lamp2Value2 = other.m_Lamp2Value2;
        m_Lamp2Value3 = other.m_Lamp2Value3;
        m_FilterInfoState = other.m_FilterInfoState;
        m_FilterUsageTime = other.m_FilterUsageTime;
        m_FilterLimitTime = other.m_FilterLimitTime;
        m_SpareValue7 = other.m_SpareValue7;
        m_SpareValue8 = other.m_SpareValue8;
        m_SourceName = other.m_SourceName;
        m_HorizontalFrequency = other.m_HorizontalFrequency;
        m_VerticalFrequency = other.m_VerticalFrequency;
        m_SyncPolarity = other.m_SyncPolarity;
        m_SpareText8 = other.m_SpareText8;
        m_SpareText9 = other.m_SpareText9;
        m_SpareText10 = other.m_SpareText10;
        m_SpareText11 = other.m_SpareText11;
        m_SpareText12 = other.m_SpareText12;
        m_SpareText13 = other.m_SpareText13;
        m_SpareText14 = other.m_SpareText14;
        m_SpareText15 = other.m_SpareText15;
        m_SpareText16 = other.m_SpareText16;
        m_SpareText17 = other.m_SpareText17;

        // Raw reply fields. The reply gain map is the record's own (rebuilt
        // above) and is never shared with another record.
        m_RawStatusByte0 = other.m_RawStatusByte0;
        m_RawStatusByte1 = other.m_RawStatusByte1;
        m_RawStatusByte2 = other.m_RawStatusByte2;
        m_RawStatusBlock = other.m_RawStatusBlock;
        m_RawModelCode1 = other.m_RawModelCode1;
        m_RawModelCode2 = other.m_RawModelCode2;
        m_RawModelCode3 = other.m_RawModelCode3;
        m_RawModelCode4 = other.m_RawModelCode4;
        m_RawModelName = other.m_RawModelName;
        m_RawIdentityByte = other.m_RawIdentityByte;
        m_RawIdentityText1 = other.m_RawIdentityText1;
        m_RawIdentityText2 = other.m_RawIdentityText2;
        m_RawIdentityText3 = other.m_RawIdentityText3;
        m_RawSerialNumber = other.m_RawSerialNumber;
        m_RawPowerStatus = other.m_RawPowerStatus;
        m_RawBasicStatus2 = other.m_RawBasicStatus2;
        m_RawInputNumber = other.m_RawInputNumber;
        m_RawInputGroup = other.m_RawInputGroup;
        m_RawBasicStatus5 = other.m_RawBasicStatus5;
        m_RawPictureMute = other.m_RawPictureMute;
        m_RawSoundMute = other.m_RawSoundMute;
        m_RawOnScreenMute = other.m_RawOnScreenMute;
        m_RawFreeze = other.m_RawFreeze;
        m_RawErrorStatus1 = other.m_RawErrorStatus1;
        m_RawErrorStatus2 = other.m_RawErrorStatus2;
        m_RawErrorStatus3 = other.m_RawErrorStatus3;
        m_RawErrorStatus4 = other.m_RawErrorStatus4;
        m_RawErrorStatus5 = other.m_RawErrorStatus5;
        m_RawLampMode = other.m_RawLampMode;
        m_RawLensCover = other.m_RawLensCover;
        m_RawProjectorName49 = other.m_RawProjectorName49;
        m_RawProjectorName = other.m_RawProjectorName;
        m_RawMacAddress1 = other.m_RawMacAddress1;
        m_RawMacAddress2 = other.m_RawMacAddress2;
        m_RawMacAddress3 = other.m_RawMacAddress3;
        m_RawLamp1Item0 = other.m_RawLamp1Item0;
        m_RawLamp1Item1 = other.m_RawLamp1Item1;
        m_RawLamp1Item2 = other.m_RawLamp1Item2;
        m_RawLamp1Item3 = other.m_RawLamp1Item3;
        m_RawLamp1Item8 = other.m_RawLamp1Item8;
        m_RawLamp1Item4 = other.m_RawLamp1Item4;
        m_RawLamp2Item0 = other.m_RawLamp2Item0;
        m_RawLamp2Item1 = other.m_RawLamp2Item1;
        m_RawLamp2Item2 = other.m_RawLamp2Item2;
        m_RawLamp2Item3 = other.m_RawLamp2Item3;
        m_RawLamp2Item8 = other.m_RawLamp2Item8;
        m_RawLamp2Item4 = other.m_RawLamp2Item4;
        m_RawFilterUsage = other.m_RawFilterUsage;
        m_RawFilterAlarm = other.m_RawFilterAlarm;
        m_RawLampUsage1 = other.m_RawLampUsage1;
        m_RawLampUsage2 = other.m_RawLampUsage2;
        m_RawLampUsage3 = other.m_RawLampUsage3;
        m_RawLampUsage4 = other.m_RawLampUsage4;
        m_RawHorizontalFrequency = other.m_RawHorizontalFrequency;
        m_RawVerticalFrequency = other.m_RawVerticalFrequency;
        m_RawSyncPolarity = other.m_RawSyncPolarity;
        m_RawSourceName = other.m_RawSourceName;
        m_RawSourceByte1 = other.m_RawSourceByte1;
        m_RawSourceByte2 = other.m_RawSourceByte2;

        m_GroupList = other.m_GroupList;
        m_GroupListChanged = other.m_GroupListChanged;
    } LUMORA_CATCH_AND_LOG
    return *this;
}

// Makes a new record from the defaults and takes over eight settings, but not the status, the
// gains or the model profile. m_Enabled and m_ConnectionKind keep the constructor's true and 0,
// which matters when the clone goes to IsSameConnection. The caller owns the result, which is null
// after an exception.
CProjectorData* CProjectorData::Clone() const
{
    try {
        auto* copy = new CProjectorData(m_ProfileList, m_SettingNumber);
        copy->m_DeviceType = m_DeviceType;
        copy->m_LanType = m_LanType;
        copy->m_Address = m_Address;
        copy->m_PortText = m_PortText;
        copy->m_LastProjectorName = m_LastProjectorName;
        copy->m_SettingName = m_SettingName;
        copy->m_KeyName = m_KeyName;
        copy->m_SpareMode = m_SpareMode;
        return copy;
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

// Takes over another record's content while this one keeps its setting number, key name and spare
// number. Connection, error and validity state is then reset, whereas copied names, model codes
// and raw fields stay. Passing the record itself skips the copying and just resets the state.
// Returns 0, or -1 for null or after an exception.
int CProjectorData::AssignSettings(const CProjectorData* other)
{
    try {
        if (!other)
            return -1;
        const int settingNumber = m_SettingNumber;
        const QString keyName = m_KeyName;
        const int spareNumber = m_SpareNumber;
        *this = *other;
        m_SettingNumber = settingNumber;
        m_KeyName = keyName;
        m_SpareNumber = spareNumber;

        // The assignment has just copied the other record's connection and error state, so the
        // resets have to come after it.
        m_ConnectionState = ConnectionNone;
        m_DemoFilled = false;
        m_ErrorStatus1.SetULong(0);
        m_ErrorStatus2.SetUShort(0);
        m_ErrorStatus3.SetUChar(0);
        m_ErrorStatus4.SetUChar(0);
        m_ErrorStatus5.SetULong(0);
        m_ReportedErrorStatus1.SetULong(0);
        m_ReportedErrorStatus2.SetUShort(0);
        m_ReportedErrorStatus3.SetUChar(0);
        m_ReportedErrorStatus4.SetUChar(0);
        m_ReportedErrorStatus5.SetULong(0);
        m_Lamp1InfoState.SetUChar(9);
        m_Lamp2InfoState.SetUChar(9);
        m_FilterInfoState.SetUChar(9);
        m_Identified = false;
        // With these marks off the MAC texts read "-", although the copied address bytes are still
        // stored.
        m_MacAddressValid1.SetBool(false);
        m_MacAddressValid2.SetBool(false);
        m_MacAddressValid3.SetBool(false);
        m_StatusValid.SetBool(false);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

// Compares what decides how the device is reached; names, m_LanType and status play no part. Null
// counts as a different connection.
bool CProjectorData::IsSameConnection(const CProjectorData* other) const
{
    try {
        if (!other)
            return false;
        if (m_Enabled != other->m_Enabled || m_ConnectionKind != other->m_ConnectionKind
            || m_Address != other->m_Address || m_DeviceType != other->m_DeviceType)
            return false;
        // The port counts just for device type 0. The types are known to be equal by now, so
        // testing one record is enough: two records of type 1 with ports 80 and 81 have the same
        // connection.
        return other->m_DeviceType != 0 || m_PortText == other->m_PortText;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProjectorData::IsSameNames(const CProjectorData* other) const
{
    try {
        return other && m_SettingName == other->m_SettingName
               && m_LastProjectorName == other->m_LastProjectorName;
    } LUMORA_CATCH_AND_LOG
    return false;
}

QString CProjectorData::GetGroupListText() const
{
    try {
        return QStringList(m_GroupList.values()).join(QStringLiteral("\r\n"));
    } LUMORA_CATCH_AND_LOG
    return QString();
}

// Checks both indexes before touching the table and leaves *itemCode alone when one is out of
// range. itemCode may be null when the caller wants just the check. Area 7 with channel 2 gives
// 2Ch.
bool CProjectorData::GetBlackLevelItemCode(int area, int channel, int* itemCode)
{
    try {
        if (area < 0 || area >= BlackLevelAreaCount || channel < 0 || channel >= CBlackLevelArea::ChannelCount)
            return false;
        if (itemCode)
            *itemCode = kBlackLevelItemCodes[area][channel];
        return true;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// The inverse of GetBlackLevelItemCode, by a search through the 36 codes. No code occurs twice in
// the table, so the first hit is the one wanted: 2Ch gives area 7 and channel 2. Either output may
// be null, and an unknown code leaves both untouched.
bool CProjectorData::GetBlackLevelArea(int itemCode, int* area, int* channel)
{
    try {
        for (int a = 0; a < BlackLevelAreaCount; ++a) {
            for (int c = 0; c < CBlackLevelArea::ChannelCount; ++c) {
                if (kBlackLevelItemCodes[a][c] != itemCode)
                    continue;
                if (area)
                    *area = a;
                if (channel)
                    *channel = c;
                return true;
            }
        }
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Filters characters, not structure: "1.." passes here and fails later in ParseDotted. The slash
// is accepted for networks, the hyphen for ranges. A text without a digit, such as "..." or an
// empty one, is refused.
bool CProjectorData::CheckAddressCharacters(const QString& text, int lanType)
{
    try {
        bool digit = false;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u >= '0' && u <= '9')
                digit = true;
            else if (u == '.')
                continue;
            else if (u == '/' && lanType == LanTypeNetwork)
                continue;
            else if (u == '-' && lanType == LanTypeRange)
                continue;
            else
                return false;
        }
        return digit;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Accepts a single address, a network with a prefix length or a range with an end value, depending
// on lanType. It filters the characters, splits off and checks the suffix, then checks the four
// octets of what remains.
bool CProjectorData::IsValidIPv4Address(const QString& text, int lanType)
{
    try {
        if (text.isEmpty() || !CheckAddressCharacters(text, lanType))
            return false;

        // A network or range text carries its suffix after its own
        // separator; the address before it is checked like a single one.
        QStringRef address(&text);
        int suffix = -1;
        bool network = false;
        const QChar separator = lanType == LanTypeNetwork ? QLatin1Char('/')
                                : lanType == LanTypeRange ? QLatin1Char('-')
                                                          : QChar();
        // For a single address the separator is the null QChar and the suffix step is skipped. A
        // network or range text without its separator is taken as a single address too, so network
        // stays false and a last octet of 0 is refused.
        if (!separator.isNull()) {
            const int at = text.indexOf(separator);
            if (at >= 0) {
                // The character filter lets separators repeat, so a second one is caught here.
                if (text.indexOf(separator, at + 1) >= 0)
                    return false;
                const QStringRef tail = text.midRef(at + 1);
                // ParseOctet also reads the suffix, by the same rules: "24" gives 24, while "",
                // "024" and "1.5" give -1.
                suffix = ParseOctet(tail);
                if (suffix < 0)
                    return false;
                if (lanType == LanTypeNetwork) {
                    if (suffix > 32)
                        return false;
                    network = true;
                } else if (suffix > 255) {
                    return false;
                }
                address = text.leftRef(at);
            }
        }

        int octets[4];
        if (!ParseDotted(address, octets))
            return false;
        // First octets from 224 up are multicast or reserved, and 0 does not name a host, so
        // neither can reach a projector.
        if (octets[0] < 1 || octets[0] > 223)
            return false;
        if (octets[1] > 255 || octets[2] > 255)
            return false;
        // A network's own address may end in 0 (192.168.1.0/24).
        const int lowestLast = network ? 0 : 1;
        // A last octet of 255, the broadcast address of a /24 network, is refused for each kind of
        // text.
        return octets[3] >= lowestLast && octets[3] <= 254;
    } LUMORA_CATCH_AND_LOG
    return false;
}

// Orders records by setting number. Equal numbers give false both ways round, as a sort predicate
// must, and so does a null pointer on either side.
bool CProjectorData::IdLessThan(const CProjectorData* a, const CProjectorData* b)
{
    return a && b && a->m_SettingNumber < b->m_SettingNumber;
}

// Looks in m_GainInfos, not in the reply map, and gives null for an id without a page. The page
// belongs to the record and lives until the next assignment to it or its destruction, so callers
// must not delete it.
CGainInfo* CProjectorData::GetGainInfo(int gainId) const
{
    try {
        return m_GainInfos.value(gainId, nullptr);
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

CGainInfo* CProjectorData::GetPicturePresetGainInfo() const
{
    try {
        // Without a model profile (not expected by the callers) the picture
        // preset is the safe choice: every model has it.
        if (m_ModelProfile && m_ModelProfile->ReqPictureManagement) {
            LUMORA_DEBUG("ProjectorData::ReqPictureManagementEnabled------------------------- ");
            return GetGainInfo(GAINID_PICTUREMANAGEMENT);
        }
        LUMORA_DEBUG("ProjectorData::ReqPicturePresetEnabled------------------------- ");
        return GetGainInfo(GAINID_PICTUREPRESET);
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

// Not const, because for a model without EdgeBlendingMarkerUseAll it first works out the common
// marker from the single ones and stores it. Markers 0, 0, 1, 0 give true. Otherwise, and without
// a profile, the stored marker is returned unchanged.
int CProjectorData::GetEdgeBlendingMarker()
{
    try {
        if (m_ModelProfile && !m_ModelProfile->EdgeBlendingMarkerUseAll) {
            bool any = false;
            for (const CVariantParameter& marker : qAsConst(m_EdgeBlendingMarkers)) {
                if (marker.GetInt() == 1) {
                    any = true;
                    break;
                }
            }
            m_EdgeBlendingMarker.SetBool(any);
        }
        return m_EdgeBlendingMarker.GetInt();
    } LUMORA_CATCH_AND_LOG
    return 0;
}

// Writes six bytes as lower-case hex joined by hyphens, or "-" when nothing is stored or the valid
// mark is off. Bytes after the sixth are ignored. Stored bytes 00 1A 2B become 00-1a-2b-00-00-00.
QString CProjectorData::f_MacAddressText(const CVariantParameter& address, const CVariantParameter& valid) const
{
    const QByteArray bytes = address.GetByteArray();
    if (bytes.isEmpty() || !valid.GetBool())
        return QStringLiteral("-");
    // Fewer than six bytes stored: the missing ones read as 00.
    QStringList parts;
    for (int i = 0; i < 6; ++i) {
        // The cast to uchar keeps bytes from 80h up positive where char is signed; arg then takes
        // the value as an int and pads it to two digits, so 0Ah gives "0a".
        const uchar b = i < bytes.size() ? uchar(bytes.at(i)) : 0;
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return parts.join(QLatin1Char('-'));
}

QString CProjectorData::GetMacAddress1Text() const
{
    try {
        return f_MacAddressText(m_MacAddress1, m_MacAddressValid1);
    } LUMORA_CATCH_AND_LOG
    return QStringLiteral("-");
}

QString CProjectorData::GetMacAddress2Text() const
{
    try {
        return f_MacAddressText(m_MacAddress2, m_MacAddressValid2);
    } LUMORA_CATCH_AND_LOG
    return QStringLiteral("-");
}

QString CProjectorData::GetMacAddress3Text() const
{
    try {
        return f_MacAddressText(m_MacAddress3, m_MacAddressValid3);
    } LUMORA_CATCH_AND_LOG
    return QStringLiteral("-");
}
