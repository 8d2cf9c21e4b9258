// The common first steps of every projector operation (status, model
// lookup, basic information, and for a model that is not in the profile set
// the identity check) and the model-capability helpers of the operations.

#include "core/CommandFunctions.h"

#include <QAbstractSocket>

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "core/CommandIndex.h"
#include "core/DeviceAccess.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

namespace {

// The numbers are not the running order: the status step (1) leads to basic information (3), which
// for a known model leads to kStepOwn (5).
const int kStepStatus = 1;
const int kStepIdentity = 2;
const int kStepBasicInfo = 3;
const int kStepOwn = 5;

// Data byte 0 of a frame, or -1.
int FirstDataByte(const QByteArray& frame)
{
    // FrameOverhead counts the bytes of a frame that are not data, so one byte more is the
    // shortest frame that has a data byte 0.
    if (frame.size() < ProtocolConstants::FrameOverhead + 1)
        return -1;
    // Without the cast to quint8, a byte of 0xFF would come out as -1 where char is signed, and
    // look like a frame without data.
    return static_cast<quint8>(frame.at(ProtocolConstants::FrameHeaderSize));
}

// The QByteArray constructor copies the six bytes, so the result does not depend on the lifetime
// of the array.
QByteArray ToBytes(const std::array<unsigned char, 6>& address)
{
    return QByteArray(reinterpret_cast<const char*>(address.data()), int(address.size()));
}

} // namespace

// Handles the reply for the step in m_Step and selects the next step. *send is set to true when a
// request has to go out and is never set to false here, so the caller must initialise it. A return
// of true means that the reply just handled ended the common steps, with m_Step at kStepOwn and
// *send untouched. After FinishWithError the result is false and *send is untouched too.
bool CCommandFunctions::StartSteps(CProjectorData* record, bool* send)
{
    switch (record->m_Step) {
    case -1:
    case 0: {
        // Without a device access object the state is -1, which equals no socket state, so the
        // operation starts with the status request.
        const int state =
            m_DeviceAccess ? m_DeviceAccess->GetSocketState(record->m_RunningTargetId) : -1;
        // The common steps are skipped only if the socket is still open and an earlier operation
        // accepted the model. AllUpdate takes the full path even then, so that status and basic
        // information are read again.
        if (state == QAbstractSocket::ConnectedState &&
            record->m_ConnectionState == ConnectionConnected &&
            record->m_RunningKey != CommandEventKey::AllUpdate)
            record->m_Step = kStepOwn;
        else
            record->m_Step = kStepStatus;
        *send = true;
        return false;
    }
    case kStepStatus:
        // The order matters: ParseReply comes before StoreStatus, which copies the raw values, and
        // FindModelProfile then searches with the copied model codes.
        ParseReply(record, CommandIndex::StatusRequest);
        StoreStatus(record);
        record->m_ModelKnown = FindModelProfile(record);
        if (!record->m_ModelKnown) {
            // The shortcut at step 0 requires ConnectionConnected, so this state makes a later
            // operation start with the status request again.
            record->m_ConnectionState = ConnectionNone;
            FinishWithError(record, ProtocolConstants::ResultUnknownModel);
            return false;
        }
        record->m_ConnectionState = ConnectionConnected;
        record->m_Identified = true;
        record->m_Step = kStepBasicInfo;
        *send = true;
        return false;
    case kStepBasicInfo:
        // A reply belongs to the request only if both carry the same data byte 0. A reply without
        // data gives -1 and so fails against a request that has data. The check stands before
        // ParseReply so that a mismatched frame changes no stored value.
        if (FirstDataByte(record->m_LastReplyFrame) != FirstDataByte(record->m_LastSentFrame)) {
            FinishWithError(record, ProtocolConstants::ResultMismatch);
            return false;
        }
        ParseReply(record, CommandIndex::BasicInfoRequest);
        StoreBasicInfo(record);
        // This reads m_PowerStatus, so it has to follow StoreBasicInfo.
        UpdatePowerSaveStandby(record);
        if (record->m_ModelKnown) {
            record->m_Step = kStepOwn;
            return true;
        }
        // A model outside the profile set is accepted only on its identity.
        if (record->m_PowerSaveStandby.GetBool()) {
            FinishWithError(record, ProtocolConstants::ResultUnknownModel);
            return false;
        }
        record->m_Step = kStepIdentity;
        *send = true;
        return false;
    case kStepIdentity:
        ParseReply(record, CommandIndex::IdentityRequest);
        StoreIdentity(record);
        if (CheckIdentity(record)) {
            record->m_ConnectionState = ConnectionConnected;
            record->m_Identified = true;
            record->m_Step = kStepOwn;
            return true;
        }
        record->m_ConnectionState = ConnectionNone;
        FinishWithError(record, ProtocolConstants::ResultUnknownModel);
        return false;
    // Step 5 and later belong to the operation itself; the record and *send stay as they are.
    default:
        return false;
    }
}

void CCommandFunctions::StoreStatus(CProjectorData* record)
{
    record->m_ModelCode1 = record->m_RawModelCode1;
    record->m_ModelCode2 = record->m_RawModelCode2;
    record->m_ModelCode3 = record->m_RawModelCode3;
    record->m_ModelCode4 = record->m_RawModelCode4;
    QByteArray name = record->m_RawModelName.GetByteArray();
    // The name ends at its first NUL, so the bytes "AB", 0, 0 give "AB" and the padding does not
    // reach the text.
    const int nul = name.indexOf('\0');
    if (nul >= 0)
        name.truncate(nul);
    QString text = QString::fromUtf8(name);
    const int nulChar = text.indexOf(QChar(0));
    if (nulChar >= 0)
        text.truncate(nulChar);
    record->m_ModelName.SetString(text);
}

// Looks up the four model codes that StoreStatus has copied and keeps the profile in the record
// for the later capability checks. Without a profile list the result is false and m_ModelProfile
// becomes null.
bool CCommandFunctions::FindModelProfile(CProjectorData* record)
{
    try {
        CModelProfile* profile = nullptr;
        bool found = false;
        if (record->m_ProfileList)
            found = record->m_ProfileList->FindModel(
                record->m_ModelCode1.GetUChar(), record->m_ModelCode2.GetUChar(),
                record->m_ModelCode3.GetUChar(), record->m_ModelCode4.GetUChar(), &profile);
        // Assigned only once the lookup has returned; an exception in FindModel skips this line.
        record->m_ModelProfile = profile;
        return found;
    }
    LUMORA_CATCH_AND_LOG
    return false;
}

void CCommandFunctions::StoreBasicInfo(CProjectorData* record)
{
    const CModelProfile* p = record->m_ModelProfile;
    // Without a profile every item counts as supported. Flag(), used by the read-out guards below,
    // takes the opposite view.
    auto allows = [p](bool CModelProfile::*flag) { return !p || p->*flag; };

    // In the branches after this one p cannot be null, because allows() is true for a null
    // profile. A model without power status but with input or mute status gets power status 0. If
    // it reports none of these, the function leaves all fields as they were, including
    // m_StatusValid.
    if (allows(&CModelProfile::ReqPowerSts))
        record->m_PowerStatus = record->m_RawPowerStatus;
    else if (p->ReqInputTerminal || p->ReqPicMuteSts || p->ReqSndMuteSts || p->ReqOsdMuteSts)
        record->m_PowerStatus.SetInt(0);
    else
        return;
    record->m_StatusValid.SetBool(true);

    // Both flags come from the raw byte and not from m_PowerStatus, which may have been set to 0
    // above. Their "on" values differ: 1 for the first, 255 for the second.
    const int raw = record->m_RawPowerStatus.GetUChar();
    record->m_PowerStatusIs16.SetInt(raw == ProtocolConstants::PowerStatusPowerSave2 ? 1 : 0);
    record->m_PowerStatusIsOne.SetInt(raw == ProtocolConstants::PowerStatusOn ? 255 : 0);

    if (allows(&CModelProfile::ReqInputTerminal)) {
        const int number = record->m_RawInputNumber.GetUChar();
        const int group = record->m_RawInputGroup.GetUChar();
        record->m_InputTerminalNumber.SetInt(number);
        record->m_InputTerminalGroup.SetInt(group);
        // Numbers the terminals in blocks of five per group, starting at 1: group 1, number 1
        // gives 5 + 1 - 5 = 1, and group 2, number 3 gives 10 + 3 - 5 = 8. The defaults in the
        // else branch fit this formula.
        record->m_InputTerminalCode.SetInt(group * 5 + number - 5);
    } else {
        record->m_InputTerminalNumber.SetInt(1);
        record->m_InputTerminalGroup.SetInt(1);
        record->m_InputTerminalCode.SetInt(1);
    }

    // Only a raw value of exactly 1 means muted; an unsupported item or any other value gives 0.
    auto mute = [&allows](bool CModelProfile::*flag, const CVariantParameter& rawValue) {
        return allows(flag) && rawValue.GetUChar() == 1 ? 1 : 0;
    };
    record->m_PictureMute.SetInt(mute(&CModelProfile::ReqPicMuteSts, record->m_RawPictureMute));
    record->m_SoundMute.SetInt(mute(&CModelProfile::ReqSndMuteSts, record->m_RawSoundMute));
    record->m_OnScreenMute.SetInt(mute(&CModelProfile::ReqOsdMuteSts, record->m_RawOnScreenMute));

    // Here any nonzero value counts as frozen, and a model without freeze status keeps the
    // previous value instead of being reset.
    if (allows(&CModelProfile::ReqFreezeSts))
        record->m_Freeze.SetBool(record->m_RawFreeze.GetUChar() != 0);
}

bool CCommandFunctions::UpdatePowerSaveStandby(CProjectorData* record)
{
    const int status = record->m_PowerStatus.GetUChar();
    const bool standby = status == ProtocolConstants::PowerStatusPowerSave1
                         || status == ProtocolConstants::PowerStatusPowerSave2;
    record->m_PowerSaveStandby.SetBool(standby);
    return standby;
}

void CCommandFunctions::StoreIdentity(CProjectorData* record)
{
    record->m_IdentityText1 = record->m_RawIdentityText1;
    record->m_IdentityText2 = record->m_RawIdentityText2;
    record->m_IdentityText3 = record->m_RawIdentityText3;
}

bool CCommandFunctions::CheckIdentity(CProjectorData* record)
{
    const QByteArray tag(reinterpret_cast<const char*>(ProtocolConstants::MakerTag.data()),
                         int(ProtocolConstants::MakerTag.size()));
    // The whole array must equal the tag, so a text with extra or padding bytes does not match.
    return record->m_IdentityText2.GetByteArray() == tag;
}

// Compares the first n bytes; longer arrays are allowed and the rest is ignored. A null or too
// short array never matches, even for n = 0, because that test comes first.
bool CCommandFunctions::CompareBytes(const QByteArray& a, const QByteArray& b, int n)
{
    if (a.isNull() || b.isNull() || a.size() < n || b.size() < n)
        return false;
    if (n <= 0)
        return true;
    return a.left(n) == b.left(n);
}

// Rejects the all-zero address and, for the models listed with it, a placeholder address. The same
// placeholder address on a model that is not listed stays valid, and without a profile only the
// zero test applies.
bool CCommandFunctions::IsValidMacAddress(CProjectorData* record, const QByteArray& mac)
{
    bool valid = !CompareBytes(mac, QByteArray(6, '\0'), 6);
    const CModelProfile* profile = record->m_ModelProfile;
    if (!profile)
        return valid;
    const quint32 code = quint32(profile->m_ModelCode);
    for (const ProtocolConstants::MacPlaceholder& placeholder :
         {ProtocolConstants::MacPlaceholderEntry, ProtocolConstants::MacPlaceholderBlending}) {
        if (!CompareBytes(mac, ToBytes(placeholder.address), 6))
            continue;
        // The mask decides whether the lowest byte of the model code counts. With 0xFFFFFF00, the
        // codes 0x01020304 and 0x01020399 are the same model; with 0xFFFFFFFF they differ.
        const quint32 mask = placeholder.compareFourthByte ? 0xFFFFFFFFu : 0xFFFFFF00u;
        for (int i = 0; i < placeholder.modelCodeCount; ++i) {
            if ((code & mask) == (placeholder.modelCodes[size_t(i)] & mask))
                valid = false;
        }
    }
    return valid;
}

bool CCommandFunctions::MapsTerminal18To16(CProjectorData* record)
{
    if (!record->m_ModelProfile)
        return false;
    // The lowest byte is masked off on both sides, so all variants that differ only there are
    // treated alike.
    const quint32 code = quint32(record->m_ModelProfile->m_ModelCode) & 0xFFFFFF00u;
    for (quint32 model : ProtocolConstants::Terminal18To16Models) {
        if (code == (model & 0xFFFFFF00u))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Read-out guards

namespace {
// A record without a profile supports nothing here, so its optional read-outs are skipped.
bool Flag(const CProjectorData* record, bool CModelProfile::*flag)
{
    return record->m_ModelProfile && record->m_ModelProfile->*flag;
}
} // namespace

// Like the other guards below, this first resets the target field and then returns whether the
// profile supports the request. The reset is unconditional, so a skipped read leaves the default
// and not a value from an earlier read.
bool CCommandFunctions::PrepareProjectorNameRead(CProjectorData* record)
{
    record->m_ProjectorName.SetString(QString());
    return Flag(record, &CModelProfile::ReqProjectorName);
}

bool CCommandFunctions::PrepareMacAddress1Read(CProjectorData* record)
{
    record->m_MacAddress1.SetByteArray(QByteArray(6, '\0'));
    // The valid flag is cleared together with the address, so the zero bytes are not taken for a
    // read address.
    record->m_MacAddressValid1.SetBool(false);
    return record->m_DeviceType == 0 && Flag(record, &CModelProfile::ReqMACAddress);
}

bool CCommandFunctions::PrepareMacAddress2Read(CProjectorData* record)
{
    record->m_MacAddress2.SetByteArray(QByteArray(6, '\0'));
    record->m_MacAddressValid2.SetBool(false);
    return record->m_DeviceType == 0 && Flag(record, &CModelProfile::ReqMACAddress);
}

bool CCommandFunctions::PrepareMacAddress3Read(CProjectorData* record)
{
    record->m_MacAddress3.SetByteArray(QByteArray(6, '\0'));
    record->m_MacAddressValid3.SetBool(false);
    // The third address has its own profile flag, while the first two share ReqMACAddress.
    return record->m_DeviceType == 0 && Flag(record, &CModelProfile::ReqMACAddress3);
}

bool CCommandFunctions::PrepareFilterUsageRead(CProjectorData* record)
{
    record->m_FilterInfoState.SetInt(9);
    // -1 marks both times as not read, which keeps them apart from a real value of 0.
    record->m_FilterUsageTime.SetInt(-1);
    record->m_FilterLimitTime.SetInt(-1);
    return Flag(record, &CModelProfile::ReqRemainingFilterUsage);
}

bool CCommandFunctions::PrepareSourceNameRead(CProjectorData* record)
{
    record->m_SourceName.SetString(QStringLiteral("-"));
    return Flag(record, &CModelProfile::ReqSourceName);
}

bool CCommandFunctions::PrepareHorizontalFrequencyRead(CProjectorData* record)
{
    record->m_HorizontalFrequency.SetString(QStringLiteral("-"));
    return Flag(record, &CModelProfile::ReqHorizontalFrequency);
}

bool CCommandFunctions::PrepareVerticalFrequencyRead(CProjectorData* record)
{
    record->m_VerticalFrequency.SetString(QStringLiteral("-"));
    return Flag(record, &CModelProfile::ReqVerticalFrequency);
}

bool CCommandFunctions::PrepareSyncPolarityRead(CProjectorData* record)
{
    record->m_SyncPolarity.SetString(QStringLiteral("-"));
    return Flag(record, &CModelProfile::ReqSyncPolarity);
}

// All five error fields are cleared together, and the single flag ReqRemark decides on the read.
bool CCommandFunctions::PrepareErrorStatusRead(CProjectorData* record)
{
    record->m_ErrorStatus1.SetLong(0);
    record->m_ErrorStatus2.SetShort(0);
    record->m_ErrorStatus3.SetUChar(0);
    record->m_ErrorStatus4.SetUChar(0);
    record->m_ErrorStatus5.SetLong(0);
    return Flag(record, &CModelProfile::ReqRemark);
}

bool CCommandFunctions::PrepareSerialNumberRead(CProjectorData* record)
{
    record->m_SerialNumber.SetString(QStringLiteral("-"));
    return Flag(record, &CModelProfile::ReqSerialNumber);
}
