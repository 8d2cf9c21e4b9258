// The display texts of a projector record's status values.
#include "model/ProjectorData.h"

#include <QCoreApplication>

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/ModelProfile.h"

namespace {

// Translations are looked up by context and key together, so this name must stay equal to the
// literal that the QT_TRANSLATE_NOOP uses below repeat.
const char kContext[] = "CProjectorData";

// A text key of the context "CProjectorData" with the English text shown
// while no translation is loaded.
QString Tr(const char* source, const char* english)
{
    // translate() hands back the source text itself when it finds no translation, so a result
    // equal to the key means "nothing loaded" and the English text steps in. A translation spelled
    // exactly like its key would count as missing too.
    const QString translated = QCoreApplication::translate(kContext, source);
    if (translated == QLatin1String(source))
        return QString::fromUtf8(english);
    return translated;
}

// QT_TRANSLATE_NOOP yields the key unchanged, so Tr receives the plain key and does the lookup at
// run time, in the language loaded at that moment.
#define LUMORA_PJ_TEXT(key, english) Tr(QT_TRANSLATE_NOOP("CProjectorData", key), english)

QString Dash()
{
    return QStringLiteral("-");
}

// An empty text that is never null.
QString Empty()
{
    return QStringLiteral("");
}

// Rule E: the value's text, or "-" when it is empty.
QString TextOrDash(const CVariantParameter& value)
{
    const QString text = value.GetString();
    return text.isEmpty() ? Dash() : text;
}

// Rule Z: the value's text, or an empty (non-null) text.
QString TextOrEmpty(const QString& text)
{
    return text.isEmpty() ? Empty() : text;
}

// The union of the lamp 1 bits in kRemarks: 40h + 80h + 100h + 80000h + 100000h = 1801C0h. A lamp
// 1 bit added to the table has to be added here as well, or the lamp error tests will not see it.
constexpr quint32 kLamp1ErrorMask = 0x1801C0;
// The same for lamp 2: 400h + 400000h + 800000h + 1000000h + 2000000h = 3C00400h.
constexpr quint32 kLamp2ErrorMask = 0x3C00400;
// The bit in m_RemarkFlags which records that the filter remark was already given out as new. It
// has the same number as the category below, but the two are used independently.
constexpr quint32 kFilterRemarkFlag = 4;
constexpr int kFilterRemarkCategory = 4;
// The info state at which a lamp's values are treated as not available; the filter's info state is
// compared with it too.
constexpr int kLampInfoMissing = 9;

// One error-status bit with its remark: the key and English text for a
// model with two lamps, and those for a model with one lamp (the same where
// the lamp count does not matter).
struct RemarkText
{
    // Exactly one bit of m_ErrorStatus1. GetErrorRemarks tests it, compares it with the reported
    // status and passes it on as the remark's code.
    quint32 bit;
    const char* keyTwoLamps;
    const char* englishTwoLamps;
    const char* keyOneLamp;
    const char* englishOneLamp;
};

// The life and limit remarks go on with two lines of advice.
#define LUMORA_LAMP_ADVICE "\nPlease replace the lamp.\nUse only the lamp type made for this projector."

// Fills both pairs with the same texts, so GetErrorRemarks can choose by lamp count without asking
// whether the count matters for this bit.
#define LUMORA_REMARK(bit, key, english) {bit, QT_TRANSLATE_NOOP("CProjectorData", key), english, key, english}
#define LUMORA_REMARK2(bit, key2, english2, key1, english1)                                             \
    {bit, QT_TRANSLATE_NOOP("CProjectorData", key2), english2, QT_TRANSLATE_NOOP("CProjectorData", key1), \
     english1}

// In the order in which remarks are listed: bits 1h to 40h, then 100h
// upwards without 400000h, then 80h, then 400000h.
const RemarkText kRemarks[] = {
    LUMORA_REMARK(0x1, "RemarkErrorMessageCover", "Lamp cover error"),
    LUMORA_REMARK(0x2, "RemarkErrorMessageTemperature", "Temperature error"),
    LUMORA_REMARK(0x4, "RemarkErrorMessage0102", "Other error ( Data1 / bit2 )"),
    LUMORA_REMARK(0x8, "RemarkErrorMessageFan", "Fan error"),
    LUMORA_REMARK(0x10, "RemarkErrorMessageFan", "Fan error"),
    LUMORA_REMARK(0x20, "RemarkErrorMessagePower", "Power error"),
    LUMORA_REMARK2(0x40, "RemarkErrorMessageLamp1", "Lamp1 error", "RemarkErrorMessageLamp", "Lamp error"),
    LUMORA_REMARK2(0x100, "RemarkErrorMessageLamp1Limit",
                   "Lamp1 has been used beyond its limit." LUMORA_LAMP_ADVICE,
                   "RemarkErrorMessageLampLimit",
                   "The lamp has been used beyond its limit." LUMORA_LAMP_ADVICE),
    LUMORA_REMARK(0x200, "RemarkErrorMessageFormatter", "Formatter error"),
    LUMORA_REMARK(0x400, "RemarkErrorMessageLamp2", "Lamp2 error"),
    LUMORA_REMARK(0x800, "RemarkErrorMessage0203", "Other error ( Data2 / bit3 )"),
    LUMORA_REMARK(0x1000, "RemarkErrorMessage0204", "Other error ( Data2 / bit4 )"),
    LUMORA_REMARK(0x2000, "RemarkErrorMessage0205", "Other error ( Data2 / bit5 )"),
    LUMORA_REMARK(0x4000, "RemarkErrorMessage0206", "Other error ( Data2 / bit6 )"),
    LUMORA_REMARK(0x8000, "RemarkErrorMessage0207", "Other error ( Data2 / bit7 )"),
    LUMORA_REMARK(0x10000, "RemarkErrorMessage0300", "Other error ( Data3 / bit0 )"),
    LUMORA_REMARK(0x20000, "RemarkErrorMessageFPGA", "FPGA error"),
    LUMORA_REMARK(0x40000, "RemarkErrorMessageTemperature", "Temperature error"),
    LUMORA_REMARK2(0x80000, "RemarkErrorMessageLamp1Housing", "Lamp1 housing error",
                   "RemarkErrorMessageLampHousing", "Lamp housing error"),
    LUMORA_REMARK2(0x100000, "RemarkErrorMessageLamp1Data", "Lamp1 data error", "RemarkErrorMessageLampData",
                   "Lamp data error"),
    LUMORA_REMARK(0x200000, "RemarkErrorMessageMirrorCover", "Mirror cover error"),
    LUMORA_REMARK(0x800000, "RemarkErrorMessageLamp2Limit",
                  "Lamp2 has been used beyond its limit." LUMORA_LAMP_ADVICE),
    LUMORA_REMARK(0x1000000, "RemarkErrorMessageLamp2Housing", "Lamp2 housing error"),
    LUMORA_REMARK(0x2000000, "RemarkErrorMessageLamp2Data", "Lamp2 data error"),
    LUMORA_REMARK(0x4000000, "RemarkErrorMessageDust", "High temperature due to dust pile-up"),
    LUMORA_REMARK(0x8000000, "RemarkErrorMessageForeignObject", "A foreign object sensor error"),
    LUMORA_REMARK(0x10000000, "RemarkErrorMessagePomp", "Pump error"),
    LUMORA_REMARK(0x20000000, "RemarkErrorMessageBallast", "Ballast communication error"),
    LUMORA_REMARK(0x40000000, "RemarkErrorMessage0406", "Other error ( Data4 / bit6 )"),
    LUMORA_REMARK(0x80000000, "RemarkErrorMessage0407", "Other error ( Data4 / bit7 )"),
    LUMORA_REMARK2(0x80, "RemarkErrorMessageLamp1Leach",
                   "Lamp1 has reached the end of its usable life." LUMORA_LAMP_ADVICE,
                   "RemarkErrorMessageLampLeach",
                   "The lamp has reached the end of its usable life." LUMORA_LAMP_ADVICE),
    LUMORA_REMARK(0x400000, "RemarkErrorMessageLamp2Leach",
                  "Lamp2 has reached the end of its usable life." LUMORA_LAMP_ADVICE),
};

#undef LUMORA_REMARK
#undef LUMORA_REMARK2
#undef LUMORA_LAMP_ADVICE

// Built apart from kRemarks because the end of the filter comes from its usage time and limit, not
// from an error bit. Code 0 therefore matches no entry of the table, and the category tells this
// remark from the error remarks.
CRemarkItem FilterRemark()
{
    CRemarkItem item;
    item.code = 0;
    item.category = kFilterRemarkCategory;
    item.text = LUMORA_PJ_TEXT("RemarkFilterError", "Filter has reached its end of life");
    return item;
}

// Sets the text alone; code and category keep whatever a new CRemarkItem holds.
CRemarkItem NoErrorRemark()
{
    CRemarkItem item;
    item.text = LUMORA_PJ_TEXT("RemarkNoError", "No errors occurred.");
    return item;
}

} // namespace

// Rules C and S together: not connected and identified, or in power-save
// standby.
bool CProjectorData::f_NotShowable() const
{
    return m_ConnectionState != ConnectionConnected || m_PowerSaveStandby.GetBool();
}

QString CProjectorData::GetIPAddressText() const
{
    try {
        // A nonzero device type is shown as RS-232C, and m_Address then holds the port that
        // GetPortText returns, so there is no IP address to show.
        if (m_DeviceType != 0)
            return Dash();
        return TextOrEmpty(m_Address);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetInputTerminalText() const
{
    // Declared outside the try block so that the "-" is still there to return after an exception;
    // it is replaced only once a matching entry has been found.
    QString text = Dash();
    try {
        // The profile pointer has to be tested first, because the request flag is read through it.
        if (!m_ModelProfile || !m_ModelProfile->ReqInputTerminal || !m_Identified)
            return text;
        if (m_PowerSaveStandby.GetBool() || m_ConnectionState != ConnectionConnected ||
            m_PowerStatus.GetInt() == 0)
            return text;
        if (!m_ModelProfile->m_InputTerminal)
            return text;
        // The code is turned into a name by the model's own table. A code that the table lacks
        // leaves the "-" in place.
        const CCodeNameEntry* entry = m_ModelProfile->m_InputTerminal->FindCode(m_InputTerminalCode.GetInt());
        if (entry)
            text = TextOrEmpty(entry->m_strName);
    } LUMORA_CATCH_AND_LOG
    return text;
}

QString CProjectorData::GetLampModeText() const
{
    QString text = Dash();
    try {
        if (!m_ModelProfile || !m_ModelProfile->ReqLampMode)
            return text;
        if (m_PowerSaveStandby.GetBool() || m_ConnectionState != ConnectionConnected)
            return text;
        const int mode = m_LampMode.GetInt();
        // A loaded table decides alone: a mode it lacks gives "-" and does not fall through to the
        // fixed names below. Mode 1 without an entry thus reads "-", while a model without a table
        // shows "ON" or "AUTO ECO".
        if (m_ModelProfile->m_EcologicalMarkLoaded && m_ModelProfile->m_EcologicalMark) {
            for (const CCodeNameEntry* entry : m_ModelProfile->m_EcologicalMark->Entries()) {
                if (entry->m_nCode == mode)
                    return TextOrEmpty(entry->m_strName);
            }
            return text;
        }
        switch (mode) {
        case 0:
            text = LUMORA_PJ_TEXT("LampModeNormal", "OFF");
            break;
        case 1:
            // Mode 1 is the one value whose name depends on the model: with several eco modes it
            // means automatic choice, otherwise simply that eco is on.
            text = m_ModelProfile->UseMultipleEcoMode ? LUMORA_PJ_TEXT("LampModeMultipleEcoAuto", "AUTO ECO")
                                                      : LUMORA_PJ_TEXT("LampModeEco", "ON");
            break;
        case 2:
            text = LUMORA_PJ_TEXT("LampModeMultipleEco1", "ECO1");
            break;
        case 3:
            text = LUMORA_PJ_TEXT("LampModeMultipleEco2", "ECO2");
            break;
        default:
            break;
        }
    } LUMORA_CATCH_AND_LOG
    return text;
}

QString CProjectorData::GetPowerStatusText() const
{
    QString text = Dash();
    try {
        // Power-save standby is deliberately absent from this test as written: a connected record
        // with a valid status gets a text even in that state, unlike the getters that use
        // f_NotShowable.
        if (m_ConnectionState != ConnectionConnected || !m_StatusValid.GetBool())
            return text;
        const int status = m_PowerStatus.GetInt();
        // Values 1 to 5 read "Running" and all others "Standby", so 0 and 6 both give "Standby".
        // The signal getters accept 1 to 4 only, so at 5 the projector is "Running" while its
        // signal texts are "-".
        text = status >= 1 && status <= 5 ? LUMORA_PJ_TEXT("StatusRunning", "Running")
                                          : LUMORA_PJ_TEXT("StatusStandby", "Standby");
    } LUMORA_CATCH_AND_LOG
    return text;
}

// The shared rule of the three mute getters. Each passes whether its model reports that mute, and
// a missing profile arrives here as false.
QString CProjectorData::f_MuteText(bool modelReports, const CVariantParameter& mute) const
{
    if (!modelReports || f_NotShowable() || m_PowerStatus.GetInt() == 0)
        return Dash();
    // Any nonzero value counts as muted, not just 1.
    return mute.GetInt() != 0 ? LUMORA_PJ_TEXT("StatusMuteOn", "ON") : LUMORA_PJ_TEXT("StatusMuteOff", "OFF");
}

QString CProjectorData::GetPictureMuteText() const
{
    try {
        // The && stops at a missing profile, so the flag behind it is not read through a null
        // pointer.
        return f_MuteText(m_ModelProfile && m_ModelProfile->ReqPicMuteSts, m_PictureMute);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetSoundMuteText() const
{
    try {
        return f_MuteText(m_ModelProfile && m_ModelProfile->ReqSndMuteSts, m_SoundMute);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetOnScreenMuteText() const
{
    try {
        return f_MuteText(m_ModelProfile && m_ModelProfile->ReqOsdMuteSts, m_OnScreenMute);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetDeviceTypeText() const
{
    try {
        return m_DeviceType != 0 ? LUMORA_PJ_TEXT("DeviceStrRS232C", "RS-232C")
                                 : LUMORA_PJ_TEXT("DeviceStrLan", "LAN");
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetPortText() const
{
    try {
        // m_Address serves two purposes: the port on a serial device and the IP address on a LAN
        // device, whose port is in m_PortText. The connection state plays no part, so the port
        // stays visible while disconnected.
        return TextOrEmpty(m_DeviceType != 0 ? m_Address : m_PortText);
    } LUMORA_CATCH_AND_LOG
    return Empty();
}

QString CProjectorData::GetMacAddressText(int number) const
{
    try {
        if (m_ConnectionState != ConnectionConnected || m_DeviceType != 0 ||
            m_PowerSaveStandby.GetBool())
            return Dash();
        // Numbers other than 2 and 3 fall back to the first address instead of giving "-".
        switch (number) {
        case 2:
            return GetMacAddress2Text();
        case 3:
            return GetMacAddress3Text();
        default:
            return GetMacAddress1Text();
        }
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetSettingNameText() const
{
    try {
        // This name and the last projector name below are returned without a connection test, so
        // they can still label a record that is offline.
        return TextOrEmpty(m_SettingName);
    } LUMORA_CATCH_AND_LOG
    return Empty();
}

QString CProjectorData::GetLastProjectorNameText() const
{
    try {
        return TextOrEmpty(m_LastProjectorName);
    } LUMORA_CATCH_AND_LOG
    return Empty();
}

QString CProjectorData::GetModelNameText() const
{
    try {
        // The two states are kept apart here, which f_NotShowable could not do: not connected
        // gives "-", connected but in power-save standby gives an empty text.
        if (m_ConnectionState != ConnectionConnected)
            return Dash();
        if (m_PowerSaveStandby.GetBool())
            return Empty();
        return TextOrEmpty(m_ModelName.GetString());
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetProjectorNameText() const
{
    try {
        // Both states give an empty text here, where most status getters give "-".
        if (f_NotShowable())
            return Empty();
        return TextOrEmpty(m_ProjectorName.GetString());
    } LUMORA_CATCH_AND_LOG
    return Empty();
}

QString CProjectorData::GetSerialNumberText() const
{
    try {
        if (f_NotShowable() || !m_ModelProfile || !m_ModelProfile->ReqSerialNumber)
            return Dash();
        // Returned as stored, without rule E or Z, so an empty number is not replaced by "-".
        return m_SerialNumber.GetString();
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetLastCommTimeText() const
{
    try {
        if (m_ConnectionState != ConnectionConnected)
            return Dash();
        // Connected but without a valid time yet gives an empty text, which a caller can tell from
        // the "-" of a lost connection.
        if (!m_LastCommTime.isValid())
            return Empty();
        // Case matters in this pattern: MM is the month and mm the minutes, and HH counts 0 to 23
        // because no AM/PM marker is present.
        return m_LastCommTime.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

// Rules C, R and S, then rule E.
#define LUMORA_SIGNAL_TEXT(getter, member)                                                       \
    QString CProjectorData::getter() const                                                       \
    {                                                                                            \
        try {                                                                                    \
            const int power = m_PowerStatus.GetInt();                                            \
            if (f_NotShowable() || power < 1 || power > 4)                                       \
                return Dash();                                                                   \
            return TextOrDash(member);                                                           \
        } LUMORA_CATCH_AND_LOG                                                                   \
        return Dash();                                                                           \
    }

// The four getters differ in their member alone. Each needs a showable record and a power status
// of 1 to 4, and an empty value becomes "-" as well.
LUMORA_SIGNAL_TEXT(GetSourceNameText, m_SourceName)
LUMORA_SIGNAL_TEXT(GetHorizontalFrequencyText, m_HorizontalFrequency)
LUMORA_SIGNAL_TEXT(GetVerticalFrequencyText, m_VerticalFrequency)
LUMORA_SIGNAL_TEXT(GetSyncPolarityText, m_SyncPolarity)

#undef LUMORA_SIGNAL_TEXT

QString CProjectorData::GetLensCoverText() const
{
    try {
        if (!m_ModelProfile || !m_ModelProfile->ChkLensCoverSts || f_NotShowable())
            return Dash();
        // States other than 0 and 1 are shown as "-" and not guessed to be open or closed.
        switch (m_LensCoverState.GetInt()) {
        case 0:
            return LUMORA_PJ_TEXT("LensCoverStateOpen", "Open");
        case 1:
            return LUMORA_PJ_TEXT("LensCoverStateClose", "Closed");
        default:
            return Dash();
        }
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

// Whole hours of a lamp: "-" when not connected, (with standbyRule) in
// power-save standby, or when the lamp's values are not available.
QString CProjectorData::f_LampHours(const CVariantParameter& infoState, const CVariantParameter& usage,
                                    bool withUnit, bool standbyRule) const
{
    if (m_ConnectionState != ConnectionConnected || (standbyRule && m_PowerSaveStandby.GetBool()) ||
        infoState.GetInt() == kLampInfoMissing)
        return Dash();
    // Usage is counted in seconds, and the unsigned division drops the started hour: 3599 gives 0,
    // 3600 gives 1 and 7199 still gives 1.
    QString text = QString::number(usage.GetULong() / 3600u);
    if (withUnit)
        text += QLatin1Char(' ') + LUMORA_PJ_TEXT("PropertyLampHourUnit", "[H]");
    return text;
}

QString CProjectorData::GetLamp1HoursText(bool withUnit) const
{
    try {
        // The last argument applies the standby rule, so in power-save standby this text is "-"
        // while GetLamp1Hours still gives the number.
        return f_LampHours(m_Lamp1InfoState, m_Lamp1UsageTime, withUnit, true);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetLamp2HoursText(bool withUnit) const
{
    try {
        return f_LampHours(m_Lamp2InfoState, m_Lamp2UsageTime, withUnit, true);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetLamp1Hours() const
{
    try {
        // No unit and no standby rule: the last known hours remain available in power-save
        // standby, though not after the connection is lost.
        return f_LampHours(m_Lamp1InfoState, m_Lamp1UsageTime, false, false);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetLamp2Hours() const
{
    try {
        return f_LampHours(m_Lamp2InfoState, m_Lamp2UsageTime, false, false);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetFilterUsageHoursText(bool withUnit) const
{
    QString text = Dash();
    try {
        if (f_NotShowable() || m_FilterInfoState.GetInt() == kLampInfoMissing)
            return text;
        // Started hours are dropped as for the lamps, whereas GetFilterRemainingText rounds up;
        // usage and remaining hours can therefore add up to one more than the limit. With a limit
        // of 7200 and a usage of 1800 seconds, usage shows 0 and remaining shows 2.
        text = QString::number(m_FilterUsageTime.GetLong() / 3600);
        if (withUnit)
            text += QLatin1Char(' ') + LUMORA_PJ_TEXT("PropertyLampHourUnit", "[H]");
    } LUMORA_CATCH_AND_LOG
    return text;
}

QString CProjectorData::GetFilterRemainingText(bool withUnit) const
{
    QString text = Empty();
    try {
        if (f_NotShowable())
            return Dash();
        const qint64 usage = m_FilterUsageTime.GetLong();
        const qint64 limit = m_FilterLimitTime.GetLong();
        // A limit below 1 means there is nothing to count down from, and a negative usage is no
        // valid reading; both give "-" before any arithmetic.
        if (usage < 0 || limit < 1)
            return Dash();
        // Negative once usage has passed the limit, hence the signed 64-bit type. Worked values
        // for the rounding: 1 second left gives (1 + 3599) / 3600 = 1, 3600 gives 1 and 3601 gives
        // 2, while 1800 seconds over the limit truncates to 0.
        const qint64 remaining = limit - usage;
        // A part of an hour left counts as an hour; none left as 0.
        const qint64 hours = remaining >= 1 ? (remaining + 3599) / 3600 : remaining / 3600;
        text = QString::number(hours);
        if (withUnit)
            text += QLatin1Char(' ') + LUMORA_PJ_TEXT("PropertyFilterHourUnit", "[H]");
    } LUMORA_CATCH_AND_LOG
    return text;
}

QString CProjectorData::GetSpareTextText(int number) const
{
    try {
        // Number n is found at index n - 1. The null pointer holds the place of number 2, which
        // has no member here; removing it would shift all later numbers by one.
        const CVariantParameter* const texts[] = {
            &m_SpareText1,  nullptr,        &m_SpareText3,  &m_SpareText4,  &m_SpareText5,  &m_SpareText6,
            &m_SpareText7,  &m_SpareText8,  &m_SpareText9,  &m_SpareText10, &m_SpareText11, &m_SpareText12,
            &m_SpareText13, &m_SpareText14, &m_SpareText15, &m_SpareText16, &m_SpareText17,
        };
        // The range is tested before the array is indexed, and the null test catches number 2. The
        // size is taken from the array, so the limit follows when entries are added.
        if (number < 1 || number > int(sizeof texts / sizeof texts[0]) || !texts[number - 1])
            return Dash();
        if (f_NotShowable())
            return Dash();
        return TextOrDash(*texts[number - 1]);
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetPlaceholderText() const
{
    try {
        // Nothing is read from the record but its showable state; the three placeholder getters
        // below likewise return a fixed text.
        return f_NotShowable() ? Dash() : Empty();
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetPlaceholderAddressText() const
{
    try {
        return f_NotShowable() ? Dash() : QStringLiteral("192.168.0.10");
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetPlaceholderSubnetMaskText() const
{
    try {
        return f_NotShowable() ? Dash() : QStringLiteral("255.255.0.0");
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

QString CProjectorData::GetPlaceholderGatewayText() const
{
    try {
        return f_NotShowable() ? Dash() : QStringLiteral("172.16.200.1");
    } LUMORA_CATCH_AND_LOG
    return Dash();
}

bool CProjectorData::IsLamp1Error() const
{
    try {
        // Lamp bits count only while the record is connected and the lamp's values are available;
        // IsLampError tests the same bits without these conditions.
        return m_ConnectionState == ConnectionConnected &&
               m_Lamp1InfoState.GetInt() != kLampInfoMissing &&
               (m_ErrorStatus1.GetULong() & kLamp1ErrorMask) != 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProjectorData::IsLamp2Error() const
{
    try {
        return m_ConnectionState == ConnectionConnected &&
               m_Lamp2InfoState.GetInt() != kLampInfoMissing &&
               (m_ErrorStatus1.GetULong() & kLamp2ErrorMask) != 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProjectorData::IsLampError(int lamp) const
{
    try {
        // Every number except 2 selects the mask of lamp 1.
        const quint32 mask = lamp == 2 ? kLamp2ErrorMask : kLamp1ErrorMask;
        return (m_ErrorStatus1.GetULong() & mask) != 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

bool CProjectorData::IsFilterEnd() const
{
    try {
        const qint64 limit = m_FilterLimitTime.GetLong();
        // Reaching the limit already counts as the end: with limit and usage both 3600 the
        // difference is 0. A limit of 0 or less never ends the filter.
        return m_ConnectionState == ConnectionConnected &&
               m_FilterInfoState.GetInt() != kLampInfoMissing && limit > 0 &&
               limit - m_FilterUsageTime.GetLong() <= 0;
    } LUMORA_CATCH_AND_LOG
    return false;
}

int CProjectorData::GetInputTerminalSecondCode() const
{
    // Read before the try block because the code itself is the answer whenever there is no table,
    // no matching entry or no sub-code.
    const int code = m_InputTerminalCode.GetInt();
    try {
        if (!m_ModelProfile || !m_ModelProfile->m_InputTerminal)
            return code;
        for (const CCodeNameEntry* entry : m_ModelProfile->m_InputTerminal->Entries()) {
            if (entry->m_nCode == code)
                return entry->m_bHasSubCode ? entry->m_nSubCode : code;
        }
    } LUMORA_CATCH_AND_LOG
    return code;
}

QList<CRemarkItem> CProjectorData::GetErrorRemarks(bool onlyNew) const
{
    QList<CRemarkItem> list;
    try {
        const quint32 status = m_ErrorStatus1.GetULong();
        const quint32 reported = m_ReportedErrorStatus1.GetULong();
        // The lamp count is inferred from whether the model reports a remaining time for lamp 2.
        // Without a profile the one-lamp texts are used.
        const bool twoLamps = m_ModelProfile && m_ModelProfile->ReqRemainingLamp2Time;
        // The table's order sets the order of the list, and GetRemarkText may show just the first
        // item. Bits that share a text are not merged: 8h and 10h set together list "Fan error"
        // twice.
        for (const RemarkText& remark : kRemarks) {
            if ((status & remark.bit) == 0)
                continue;
            // With status 41h and reported 40h, the lamp bit is skipped and only the cover remark
            // for 1h is listed.
            if (onlyNew && (reported & remark.bit) != 0)
                continue;
            CRemarkItem item;
            // The top bit, 80000000h, becomes a negative int, so code that compares this value
            // with a bit should convert it back to quint32.
            item.code = int(remark.bit);
            item.text = twoLamps ? Tr(remark.keyTwoLamps, remark.englishTwoLamps)
                                 : Tr(remark.keyOneLamp, remark.englishOneLamp);
            list.append(item);
        }
    } LUMORA_CATCH_AND_LOG
    return list;
}

QList<CRemarkItem> CProjectorData::GetChangedErrorRemarks(bool onlyChanged) const
{
    try {
        // All five status words must equal their reported copies for the early return; a
        // difference in any one of them lets the call go on.
        if (onlyChanged && m_ErrorStatus1.GetULong() == m_ReportedErrorStatus1.GetULong()
            && m_ErrorStatus2.GetULong() == m_ReportedErrorStatus2.GetULong()
            && m_ErrorStatus3.GetULong() == m_ReportedErrorStatus3.GetULong()
            && m_ErrorStatus4.GetULong() == m_ReportedErrorStatus4.GetULong()
            && m_ErrorStatus5.GetULong() == m_ReportedErrorStatus5.GetULong())
            return {};
        // Remarks are made from the first word alone. When just words 2 to 5 have changed,
        // GetErrorRemarks drops the bits already reported and the list comes back empty.
        if (m_ErrorStatus1.GetULong() != 0)
            return GetErrorRemarks(onlyChanged);
    } LUMORA_CATCH_AND_LOG
    return {};
}

QList<CRemarkItem> CProjectorData::GetRemarkList(bool connectedOnly, bool onlyNew)
{
    QList<CRemarkItem> list;
    try {
        // This has to run before the reported copies are updated below; afterwards no bit would
        // differ and nothing would count as new.
        list = GetChangedErrorRemarks(onlyNew);
        // This branch returns before any state is written, so asking with connectedOnly does not
        // use up new remarks, even when onlyNew is set.
        if (connectedOnly) {
            if (m_ConnectionState != ConnectionConnected)
                return {};
            // The filter remark is added only when there is no error remark. The filter flag is
            // not consulted, so it returns on each such call while the filter is at its end.
            if (list.isEmpty() && IsFilterEnd())
                list.append(FilterRemark());
            return list;
        }
        if (onlyNew) {
            // The whole status is copied, not merged in. A bit that has cleared is thereby
            // forgotten, and if it is set again after a later call of this kind it counts as new
            // once more.
            m_ReportedErrorStatus1 = m_ErrorStatus1;
            m_ReportedErrorStatus2 = m_ErrorStatus2;
            m_ReportedErrorStatus3 = m_ErrorStatus3;
            m_ReportedErrorStatus4 = m_ErrorStatus4;
            m_ReportedErrorStatus5 = m_ErrorStatus5;
        }
        const quint32 flags = m_RemarkFlags.GetULong();
        if (IsFilterEnd()) {
            // A full listing always includes the filter remark; a listing of new remarks includes
            // it once, until the flag is cleared again.
            if (!onlyNew || (flags & kFilterRemarkFlag) == 0)
                list.append(FilterRemark());
            if (onlyNew)
                m_RemarkFlags.SetULong(flags | kFilterRemarkFlag);
        } else if (onlyNew) {
            // Clearing the flag when the filter is no longer at its end lets the next end be
            // announced as new. The other bits of m_RemarkFlags are kept.
            m_RemarkFlags.SetULong(flags & ~kFilterRemarkFlag);
        }
        // A record that is not connected gets this single remark in place of whatever was
        // collected. While connected, an empty list of new remarks stays empty, which tells the
        // caller that nothing has changed.
        if (m_ConnectionState != ConnectionConnected || (!onlyNew && list.isEmpty()))
            list = QList<CRemarkItem>{NoErrorRemark()};
    } LUMORA_CATCH_AND_LOG
    return list;
}

QList<CRemarkItem> CProjectorData::GetNewRemarkList()
{
    // This changes the record: while connected, a second call with an unchanged status and filter
    // returns an empty list.
    return GetRemarkList(false, true);
}

QString CProjectorData::GetRemarkText(bool connectedOnly, bool onlyNew)
{
    QString text;
    try {
        // Not a plain read: with onlyNew and without connectedOnly, this call marks the current
        // remarks as reported, so a later request for new ones will not find them.
        const QList<CRemarkItem> list = GetRemarkList(connectedOnly, onlyNew);
        if (connectedOnly || onlyNew) {
            if (list.isEmpty())
                return Empty();
            text = list.first().text;
            // Keeps the first line, cutting the lamp advice from the life and limit remarks.
            // Without a line break indexOf gives -1, and left() with a negative length returns the
            // whole text.
            text = text.left(text.indexOf(QLatin1Char('\n')));
            // Handles a translated text that breaks its lines with "\r" or "\r\n".
            text = text.left(text.indexOf(QLatin1Char('\r')));
            return text;
        }
        // Each remark ends with "\r\n", the last one included, while breaks inside a remark stay
        // as its text has them.
        for (const CRemarkItem& item : list)
            text += item.text + QStringLiteral("\r\n");
    } LUMORA_CATCH_AND_LOG
    return text;
}
