/*
 * Identifies the projector on the link, matches its code to an entry of the model table and
 * derives from that entry the panel size, grid and resolution the tool works with.
 * ConnectProjector runs the whole chain and stores the outcome in the settings, while
 * ReadProjectorGrid runs only the identity and grid steps and hands its values back through its
 * parameters. PrepareGeometricMode and EnsureProjectorMode change the state of the projector
 * itself, asking the user first where the change needs consent. A result of -8 means that no
 * connection could be opened, and -100 that the model or its resolution is not in the tables,
 * which the user has then already been told.
 */
#include "warpline/link/QmscomProc.h"

#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmssub.h"

#include <exception>

namespace QmscomProc {

namespace {

// Rounds before the cast, which alone would cut the fraction off. The value must fit 16 bits, so
// at most 32767.
qint16 ToWhole(double value)
{
    return static_cast<qint16>(NumberRules::RoundHalfEven(value));
}

// The index must be one that FindModelProfile returned as not negative; a failed lookup has to be
// sorted out before this call.
const ModelProfile& Entry(int index)
{
    return Profile::ModelTable.Entries.at(index);
}

// The text after the first "=" of an answer, trimmed, when it is a dotted
// address; else the old value.
void TakeAddress(const QString& answer, QString& target)
{
    const int equals = answer.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    const QString value = answer.mid(equals + 1).trimmed();
    if (Qmssub::IsIPAddressFormat(value))
        target = value;
}

} // namespace

// Puts the three bytes into one number with code1 highest: 1, 2, 3 gives 65536 + 512 + 3 = 66051.
// The bytes are widened to int first, so the largest result, 16777215, cannot overflow.
qint32 ModelCodeOf(quint8 code1, quint8 code2, quint8 code3)
{
    return code1 * 65536 + code2 * 256 + code3;
}

// Returns the index in the model table. A miss shows its box and sets PendingCommState here, so
// callers only pass the failure on and must not report it again.
qint32 FindModelProfile(qint32 code)
{
    const int index = Profile::FindModel(code);
    if (index >= 0)
        return index;
    Qmsmsg::ShowTextBox(272, Qmsmsg::Icon::Critical);
    Qmsmsg::PendingCommState = 1;
    return -100;
}

qint32 ReadProjectorIdentity(qint32& code, QString& name, qint32& width, qint32& height, bool close)
{
    if (!Qmscom::ProjectorConnected && !Qmsglobal::OpenProjector())
        return -8;
    qint32 result = 0;
    quint8 c1 = 0, c2 = 0, c3 = 0;
    result = Qmscom::ReadModelInfo(c1, c2, c3, name);
    if (result == 0) {
        code = ModelCodeOf(c1, c2, c3);
        const qint32 index = FindModelProfile(code);
        if (index < 0) {
            result = index;
        } else {
            const ModelProfile& entry = Entry(index);
            // Only an entry with both sizes spares the panel query. With one of them set the panel
            // is still read, and ConnectProjector and ReadProjectorGrid then put the entry's value
            // over that one side.
            if (entry.ReplaceResolutionV != 0 && entry.ReplaceResolutionH != 0) {
                width = entry.ReplaceResolutionH;
                height = entry.ReplaceResolutionV;
            } else {
                result = Qmscom::ReadPanelResolution(width, height);
            }
        }
    }
    // Also reached after a failed query, so a caller that asked for closing gets it on every path
    // past the opening.
    if (close)
        Qmsglobal::CloseProjector();
    return result;
}

void ModelGrid(qint16 geometricType, int profileIndex, qint32& width, qint32& height, qint16& gridH,
               qint16& gridV)
{
    const ModelProfile& entry = Entry(profileIndex);
    qint16 xSpace = entry.XGridDotSpace;
    qint16 ySpace = entry.YGridDotSpace;
    // A spacing of 16 on both axes gives way to a different DotSpacing: 16 and 16 with DotSpacing
    // 32 become 32 and 32, while 16 and 8 stay as they are.
    if (entry.DotSpacing != 16 && xSpace == 16 && ySpace == 16) {
        xSpace = entry.DotSpacing;
        ySpace = entry.DotSpacing;
    }
    // The image size has to be in place before the grid is counted, because the counts below
    // divide the replaced width and height.
    if (entry.XImageSize > 0)
        width = ToWhole(entry.XImageSize);
    if (entry.YImageSize > 0)
        height = ToWhole(entry.YImageSize);
    if (geometricType != 0) {
        // Points are one more than intervals: a width of 1920 at spacing 16 gives 120 + 1 = 121. A
        // spacing of 0 gives a count of 0 instead of a division by zero.
        gridH = ToWhole(xSpace != 0 ? double(width) / xSpace + 1 : 0);
        gridV = ToWhole(ySpace != 0 ? double(height) / ySpace + 1 : 0);
    } else {
        // Type 0 ignores the spacing and has a fixed grid: 17 by 13 at a height of 768, 17 by 11
        // at any other height.
        gridH = 17;
        gridV = height == 768 ? 13 : 11;
    }
}

qint32 SelectModelResolution(qint16 geometricType, qint32& width, qint32& height, bool confirm,
                             int profileIndex)
{
    qint16 gridH = 0, gridV = 0;
    ModelGrid(geometricType, profileIndex, width, height, gridH, gridV);
    // The resolution is looked up by type, size and grid counts together, so width and height must
    // already hold what ModelGrid made of them.
    const qint32 id =
        Qmsglobal::ResolutionList.GetResolutionID(geometricType, width, height, gridH, gridV);
    if (id < 0) {
        Qmsmsg::ShowTextBox(272, Qmsmsg::Icon::Critical);
        Qmsmsg::PendingCommState = 1;
        return -100;
    }
    return Qmsglobal::ChangeResolution(id, confirm);
}

qint32 ReadLan2Address(int profileIndex)
{
    ToolSettings& s = Qmsglobal::Settings;
    // Nothing is asked when the model has no second port or both values are known. With just one
    // missing both are queried, and a valid answer also replaces the known one.
    if (Entry(profileIndex).Lan2 != 1 || (!s.Lan2Address.isEmpty() && !s.Lan2SubnetMask.isEmpty()))
        return 0;
    QString answer;
    // The two queries stand between mode 1 and mode 0. This first command gets an idle time of 500
    // ms, the later ones 200 ms.
    qint32 result = Qmscom::SendTextCommand(QStringLiteral("op lan.mode = 1"), answer, 500);
    if (result < 0)
        return result;
    result = Qmscom::SendTextCommand(QStringLiteral("op lan.ip ?"), answer, 200);
    if (result < 0)
        return result;
    TakeAddress(answer, s.Lan2Address);
    result = Qmscom::SendTextCommand(QStringLiteral("op lan.subnet ?"), answer, 200);
    if (result < 0)
        return result;
    TakeAddress(answer, s.Lan2SubnetMask);
    return Qmscom::SendTextCommand(QStringLiteral("op lan.mode = 0"), answer, 200);
}

// Returns -1 when the resolution step or the mode step ends with -1, as a declined mode question
// does, and -2 for a failed identity, ready check or other resolution failure.
qint16 ConnectProjector(bool closeAfterIdentity, bool confirm)
{
    try {
        ToolSettings& s = Qmsglobal::Settings;
        qint32 code = 0, width = 0, height = 0;
        QString name;
        if (ReadProjectorIdentity(code, name, width, height, closeAfterIdentity) < 0)
            return -2;
        // Looked up again because ReadProjectorIdentity returns the code but not the index. An
        // unknown model has already ended the call above, so its box does not show twice.
        const qint32 index = FindModelProfile(code);
        if (index < 0)
            return -2;
        const ModelProfile& entry = Entry(index);
        const qint16 type = entry.GeometricType;
        if (entry.ReplaceResolutionV != 0)
            height = entry.ReplaceResolutionV;
        if (entry.ReplaceResolutionH != 0)
            width = entry.ReplaceResolutionH;
        // With the connection closed after the identity, the steps that
        // talk to the projector are left out: the caller only wants to know
        // whether the resolution differs.
        if (!closeAfterIdentity)
            ReadLan2Address(index);
        // The new code is stored before the resolution is chosen, and the old one is kept to be
        // put back if that step fails. IsListedModel runs after each of the two changes.
        const qint32 previous = s.ModelCode;
        s.ModelCode = code;
        Qmsglobal::IsListedModel();
        qint32 result = SelectModelResolution(type, width, height, confirm, index);
        if (result < 0) {
            s.ModelCode = previous;
            Qmsglobal::IsListedModel();
            return result == -1 ? -1 : -2;
        }
        Qmsglobal::UpdateInverseMode();
        // Without the connection the resolution result stands.
        if (closeAfterIdentity) {
        } else if (entry.GeometricMode == 1) {
            result = EnsureProjectorMode();
        } else if (!Qmscom::CheckReady(Qmscom::AnswerTimeOut)) {
            result = -2;
        }
        s.ModelCode = code;
        s.ModelName = name;
        s.ResolutionX = static_cast<qint16>(width);
        s.ResolutionY = static_cast<qint16>(height);
        return static_cast<qint16>(result);
    } catch (const std::exception&) {
        return -2;
    }
}

void MuteOffAfterConnect(int shownBefore)
{
    if (!Qmscom::ProjectorConnected)
        return;
    if (Qmscom::PictureMuted)
        Qmscom::ReleasePictureMute();
    else if (!Qmsmsg::ReportedSince(shownBefore))
        Qmscom::SetPictureMute(0);
}

qint32 PrepareGeometricMode()
{
    quint8 c1 = 0, c2 = 0, c3 = 0;
    QString name;
    qint16 read = 0;
    if (Qmscom::ReadModelInfo(c1, c2, c3, name) == 0) {
        const qint32 code = ModelCodeOf(c1, c2, c3);
        const qint32 index = FindModelProfile(code);
        if (index < 0)
            return -1;
        read = Qmscom::ReadGeometricMode(true, 0);
        // For such a model the result of the mode read is the final answer, and no mode is
        // written.
        if (Entry(index).UnsupportGeometricCorrectionRequest == 1)
            return read;
    }
    if (read != 0)
        return -1;
    if (Qmscom::CurrentCorrectionMode != 0)
        return 0;
    // This write still runs with CurrentCorrectionMode at 0, the last one below with 1. Only a
    // command the projector turned down leads to the question and the enable command.
    if (Qmscom::WriteGeometricMode()) {
        Qmscom::SetPictureMute(1);
    } else if (Qmscom::CommandRejected) {
        if (Qmsmsg::ShowTextBox(225, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel,
                                Qmsmsg::AnswerCancel) != Qmsmsg::AnswerOk)
            return -1;
        Qmscom::SetPictureMute(1);
        const qint16 type =
            Qmsglobal::CorrectionData ? Qmsglobal::CorrectionData->GeometricType() : 0;
        if (!Qmscom::SendEnableCommand(type))
            return -1;
    }
    Qmscom::CurrentCorrectionMode = 1;
    return Qmscom::WriteGeometricMode() ? 0 : -1;
}

// Item value 6 is the goal: if it is already set, nothing is asked or written. A declined question
// returns -1, and a failed read or write returns its own result.
qint32 EnsureProjectorMode()
{
    qint16 value = 0;
    qint32 result = Qmscom::ReadProjectorMode(value);
    if (result != 0)
        return result;
    if (value == 6)
        return 0;
    if (Qmsmsg::ShowTextBox(275, Qmsmsg::Icon::Question, Qmsmsg::Buttons::OkCancel) !=
        Qmsmsg::AnswerOk)
        return -1;
    Qmscom::SetPictureMute(1);
    result = Qmscom::WriteProjectorMode();
    if (result != 0)
        return result;
    // A successful write is not taken as proof; the value is read back, and anything but 6 ends
    // with box 142.
    result = Qmscom::ReadProjectorMode(value);
    if (result != 0)
        return result;
    if (value == 6)
        return 0;
    Qmsmsg::ShowTextBox(142, Qmsmsg::Icon::Critical);
    return -1;
}

// Closes the connection at the end even if it was open before the call. The identity step is
// therefore told not to close, which leaves one close for success and failure alike.
qint32 ReadProjectorGrid(qint32& code, qint16& geometricType, qint32& width, qint32& height,
                         qint32& gridH, qint32& gridV)
{
    if (!Qmscom::ProjectorConnected && !Qmsglobal::OpenProjector())
        return -8;
    QString name;
    qint32 result = ReadProjectorIdentity(code, name, width, height, false);
    if (result == 0) {
        const qint32 index = FindModelProfile(code);
        if (index < 0) {
            result = -100;
        } else {
            const ModelProfile& entry = Entry(index);
            geometricType = entry.GeometricType;
            if (entry.ReplaceResolutionV != 0)
                height = entry.ReplaceResolutionV;
            if (entry.ReplaceResolutionH != 0)
                width = entry.ReplaceResolutionH;
            qint16 h = 0, v = 0;
            ModelGrid(geometricType, index, width, height, h, v);
            const qint32 id =
                Qmsglobal::ResolutionList.GetResolutionID(geometricType, width, height, h, v);
            if (id < 0) {
                Qmsmsg::ShowTextBox(272, Qmsmsg::Icon::Critical);
                Qmsmsg::PendingCommState = 1;
                result = -100;
            } else {
                // The counts come from the resolution found in the list; h and v only served to
                // find it.
                gridH = Qmsglobal::ResolutionList.Resolution(id).GridHorizontal;
                gridV = Qmsglobal::ResolutionList.Resolution(id).GridVertical;
            }
        }
    }
    Qmsglobal::CloseProjector();
    return result;
}

} // namespace QmscomProc
