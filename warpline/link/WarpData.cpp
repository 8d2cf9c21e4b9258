/*
 * Turns the inverse positions of a correction into the bytes a projector takes and sends them.
 * SendCorrectionData connects, prepares the mode, fills the two shared position arrays and then
 * branches by geometric type: type 1 goes through SendWarpData, the others through SendTgfData.
 * Both builders read the arrays, so CollectInversePositions has to run first with the same
 * fromFile. A refused block sending can be repeated once through RetryRefused, and
 * TellUntoldFailure makes sure a failure does not end without a box.
 */
#include "warpline/link/WarpData.h"

#include <QFile>

#include <cmath>
#include <cstring>

#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/StandLib.h"

namespace Qmsglobal {

QVector<float> InversePositionsX;
QVector<float> InversePositionsY;

namespace {

// The box of points that cross each other: the light table cannot be
// computed from them.
constexpr quint32 kCrossedPointsText = 294;

// Keeps only the low 16 bits of value. The .tgf block is big-endian throughout, while the warp
// data uses PutLE32.
void PutBE16(QByteArray& block, int position, qint32 value)
{
    block[position] = char((value >> 8) & 0xFF);
    block[position + 1] = char(value & 0xFF);
}

void PutBE32(QByteArray& block, int position, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        block[position + i] = char((quint32(value) >> (24 - 8 * i)) & 0xFF);
}

void PutLE32(QByteArray& block, int position, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        block[position + i] = char((value >> (8 * i)) & 0xFF);
}

// Copies the bit pattern instead of converting the number, so the Put functions can fix the byte
// order on their own: 1.0 is 3F800000h, stored as 3F 80 00 00 by PutBE32 and as 00 00 80 3F by
// PutLE32.
quint32 FloatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

const clsCorrectionData* DataOf(bool fromFile)
{
    return fromFile ? FileCorrectionData.get() : CorrectionData.get();
}

} // namespace

void TellUntoldFailure(int shownBefore)
{
    if (Qmsmsg::ToldSince(shownBefore))
        return;
    // Two signs count as a refusal: the flag of the last command, or a frame failure that is
    // itself an error answer of the projector. Otherwise the general text 74 is shown.
    const bool refused = Qmscom::CommandRejected || Qmscom::IsErrorAnswer(Qmscom::LastFrameFailure);
    Qmsmsg::ShowTextBox(refused ? 142 : 74, Qmsmsg::Icon::Critical);
}

namespace {

// The refusal retry after a failed block sending: the question of text
// 225, the enable command of the geometric type, the mode (unless
// writeMode is false) and the whole sending once more. The user who
// answered OK expects the data to arrive: a resend that fails says why.
template <typename Send>
bool RetryRefused(bool sent, qint16 geometricType, bool writeMode, Send send)
{
    // A failure that is no refusal, such as a lost connection, goes back to the caller without a
    // question.
    if (sent || !Qmscom::CommandRejected)
        return sent;
    if (Qmsmsg::ShowTextBox(225, Qmsmsg::Icon::Warning, Qmsmsg::Buttons::OkCancel,
                            Qmsmsg::AnswerCancel) != Qmsmsg::AnswerOk)
        return false;
    // Counted after the question box, so that the question itself does not pass for an explanation
    // of a failed resend. The old frame failure is cleared for the same reason: it would choose
    // the wrong text.
    const int shownBefore = Qmsmsg::ShownBoxCount();
    Qmscom::LastFrameFailure = 0;
    Qmscom::SendEnableCommand(geometricType);
    if (writeMode) {
        // TargetMemory 255 means apply without a memory and is no mode number, so mode 1 is
        // written for it; memory 2 gives mode 2.
        Qmscom::CurrentCorrectionMode = Qmscom::TargetMemory == 255 ? 1 : Qmscom::TargetMemory;
        Qmscom::WriteGeometricMode();
    }
    // The first refusal's flag must not speak for a resend that never
    // reached a block.
    Qmscom::CommandRejected = false;
    if (send())
        return true;
    TellUntoldFailure(shownBefore);
    return false;
}

class TgfBuilder : public TgfBlockBuilder
{
public:
    // Works on local arrays, so building a block for a save leaves the shared positions of a send
    // untouched. The points are copied in storage order, which BuildTgfBlock then reads as row by
    // row.
    bool BuildTgfBlock(clsCorrectionData& data, QByteArray& block) override
    {
        QVector<float> x, y;
        const qint32 count = data.GridHorizontal() * data.GridVertical();
        x.resize(count);
        y.resize(count);
        for (qint32 i = 0; i < count; ++i) {
            x[i] = float(data.Points()[size_t(i)].InversePositionHorizontal());
            y[i] = float(data.Points()[size_t(i)].InversePositionVertical());
        }
        if (Qmsglobal::BuildTgfBlock(data, x, y, block))
            return true;
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Critical);
        return false;
    }
};

TgfBuilder g_TgfBuilder;

} // namespace

void CollectInversePositions(bool fromFile)
{
    // Cleared before the null check, so a missing correction leaves empty arrays, which
    // BuildTgfBlock refuses, and not the positions of an earlier one.
    InversePositionsX.clear();
    InversePositionsY.clear();
    const clsCorrectionData* data = DataOf(fromFile);
    if (!data)
        return;
    const qint32 columns = data->GridHorizontal();
    const qint32 rows = data->GridVertical();
    InversePositionsX.resize(columns * rows);
    InversePositionsY.resize(columns * rows);
    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const clsCorrectionPoint& point = data->CorrectionPoint(h, v);
            InversePositionsX[h + v * columns] = float(point.InversePositionHorizontal());
            InversePositionsY[h + v * columns] = float(point.InversePositionVertical());
        }
    }
}

bool BuildTgfBlock(const clsCorrectionData& data, const QVector<float>& x, const QVector<float>& y,
                   QByteArray& block)
{
    block.clear();
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    const qint32 n = columns * rows;
    // Longer arrays are accepted and only their first N values used. An empty grid fails here.
    if (n <= 0 || x.size() < n || y.size() < n)
        return false;
    // The block's frame carries L = 8N + 216 bytes: at most 4090.
    if (8 * n + 216 > Qmscom::MaxTgfLastIndex)
        return false;
    // Zero-filled, so every byte not set below is 0. The size is one more than the last index 8N +
    // 216.
    block = QByteArray(8 * n + 217, '\0');
    const qint32 width = data.ResolutionHorizontal();
    const qint32 height = data.ResolutionVertical();
    const qint32 split = data.DataSplitType();
    // Split type 1 splits horizontally, 2 vertically, 3 both ways; any other value leaves both
    // parts at their unsplit value 1.
    const bool splitV = split == 2 || split == 3;
    const bool splitH = split == 1 || split == 3;
    block[60] = 8;
    // 8N + 32 is the number of bytes from the TGD0 mark at 185 to the end of the block: 32 bytes
    // of header and two 4-byte floats per point. A change to that part has to be carried into
    // bytes 92 and 100.
    PutBE32(block, 92, 8 * n + 32);
    PutBE32(block, 96, 1);
    PutBE32(block, 100, 8 * n + 32);
    PutBE16(block, 104, width);
    PutBE16(block, 106, height);
    PutBE16(block, 108, width);
    PutBE16(block, 110, height);
    block[125] = 1;
    std::memcpy(block.data() + 185, "TGD0", 4);
    PutBE32(block, 189, 1);
    PutBE16(block, 193, rows);
    PutBE16(block, 195, columns);
    PutBE16(block, 197, width);
    PutBE16(block, 199, height);
    PutBE16(block, 201, width);
    PutBE16(block, 203, height);
    PutBE16(block, 205, splitV ? 2 : 1);
    PutBE16(block, 207, splitH ? 2 : 1);
    PutBE16(block, 209, splitV ? data.SplitVertical() : 1);
    PutBE16(block, 211, splitH ? data.SplitHorizontal() : 1);
    PutBE16(block, 213, 8);
    // A quarter of 8N + 32, so this field has to change together with bytes 92 and 100. With at
    // most 484 points it is 976 and fits 16 bits.
    PutBE16(block, 215, 2 * n + 8);
    // Column by column: X values, then Y values.
    int position = 217;
    // The arrays lie row by row, so the inner loop steps a whole row: a 2 x 2 grid is written in
    // the index order 0, 2, 1, 3, first for X and then for Y.
    for (const QVector<float>* values : {&x, &y}) {
        for (qint32 h = 0; h < columns; ++h) {
            for (qint32 v = 0; v < rows; ++v) {
                PutBE32(block, position, qint32(FloatBits((*values)[h + v * columns])));
                position += 4;
            }
        }
    }
    return true;
}

// Uses the positions as they stand in the shared arrays; the correction itself gives only the
// grid, resolution and split values.
bool SendTgfData(const QString& fileName, bool fromFile)
{
    const clsCorrectionData* data = DataOf(fromFile);
    QByteArray block;
    if (!data || !BuildTgfBlock(*data, InversePositionsX, InversePositionsY, block)) {
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Critical);
        return false;
    }
    if (!fileName.isEmpty()) {
        StandLib::WriteBinaryFile(fileName, block);
        // False because nothing reached the projector, even when the file was written.
        return false;
    }
    // The block is captured by reference, which holds because RetryRefused calls the resend before
    // it returns.
    return RetryRefused(Qmscom::SendTgfData(block), 0, true,
                        [&block]() { return Qmscom::SendTgfData(block); });
}

bool IsMonotonicGrid(const clsCorrectionData& data, const QVector<float>& x,
                     const QVector<float>& y)
{
    const qint32 columns = data.GridHorizontal();
    const qint32 rows = data.GridVertical();
    // At least two columns and two rows are needed, since a single one has no gap between
    // neighbours.
    if (columns < 2 || rows < 2 || x.size() < columns * rows || y.size() < columns * rows)
        return false;
    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            const qint32 i = h + v * columns;
            if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
                return false;
            // Equal neighbours fail too, because a gap of zero is as unusable as a negative one.
            // Column 0 has no left neighbour and row 0 none above.
            if (h > 0 && !(x[i] > x[i - 1]))
                return false;
            if (v > 0 && !(y[i] > y[i - columns]))
                return false;
        }
    }
    return true;
}

QByteArray BuildWarpData(const clsCorrectionData& data, QVector<float>& x, QVector<float>& y)
{
    // The shorter array limits the count, so neither is read past its end; with no points the
    // result is empty.
    const qint32 n =
        qMin(data.GridHorizontal() * data.GridVertical(), qint32(qMin(x.size(), y.size())));
    QByteArray warp(8 * qMax(n, 0), '\0');
    const clsResolution& entry = ResolutionList.Resolution(ResolutionList.CurrentID());
    // Fixed-point layout: all X values, then all Y values, each a 32-bit integer in 1/4096 units,
    // so 1.5 becomes 6144. With 3 points X lies at bytes 0, 4, 8 and Y at 12, 16, 20.
    if (entry.DataType == 1) {
        for (qint32 i = 0; i < n; ++i) {
            // The offset is stored back into the caller's array, so a second call on the same
            // arrays would add it twice; they have to be collected anew for each send.
            x[i] = float(double(x[i]) + entry.XGridOffset);
            y[i] = float(double(y[i]) + entry.YGridOffset);
            PutLE32(warp, 4 * i, quint32(qint32(NumberRules::RoundHalfEven(4096.0 * x[i]))));
            PutLE32(warp, 4 * (n + i), quint32(qint32(NumberRules::RoundHalfEven(4096.0 * y[i]))));
        }
    } else {
        // Float layout: X and Y of a point side by side, without the grid offsets. With 3 points X
        // lies at bytes 0, 8, 16 and Y at 4, 12, 20.
        for (qint32 i = 0; i < n; ++i) {
            PutLE32(warp, 8 * i, FloatBits(x[i]));
            PutLE32(warp, 8 * i + 4, FloatBits(y[i]));
        }
    }
    return warp;
}

bool SendWarpData(const QString& /*fileName*/, bool fromFile)
{
    const clsCorrectionData* data = DataOf(fromFile);
    if (!data)
        return false;
    const qint32 code = Settings.ModelCode;
    qint16 dotSpacing = Profile::GetDotSpacing(code);
    // A profile value other than the four known spacings falls back to 16.
    if (dotSpacing != 16 && dotSpacing != 32 && dotSpacing != 64 && dotSpacing != 128)
        dotSpacing = 16;
    // References, not copies: the light table and BuildWarpData work on the shared arrays
    // themselves.
    QVector<float>& x = InversePositionsX;
    QVector<float>& y = InversePositionsY;
    if (CorrectionData->GeometricType() == 1 && InverseMode == 1) {
        // Crossed or unbounded points would make the table divide by a
        // zero or negative knot gap: nothing is sent then.
        if (!IsMonotonicGrid(*data, x, y)) {
            Qmsmsg::ShowTextBox(kCrossedPointsText, Qmsmsg::Icon::Critical);
            return false;
        }
        const qint32 width = data->ResolutionHorizontal();
        const qint32 panelFlag = (width == 4096 || width == 3840) ? 1 : 0;
        if (Qmscom::CalcLightTable(panelFlag, dotSpacing, data->GridHorizontal(),
                                   data->GridVertical(), x.data(), y.data()) < 0)
            return false;
    }
    const QByteArray warp = BuildWarpData(*data, x, y);
    const qint32 n = warp.size();
    if (Profile::GetLan2(code) == 1) {
        quint16 checksum = 0;
        // The checksum is filled in while the file is written and handed to the transfer, so the
        // two calls have to stay in this order.
        if (!Qmsfile::WriteDistortionFile(warp, n, Qmscom::TargetMemory, checksum))
            return false;
        const bool transferred = Qmscom::TransferWarpFile(checksum);
        // Only data meant for a memory is followed by the write command, and only once the
        // transfer succeeded. Its answer is not looked at: the result stays that of the transfer.
        if (transferred && Qmscom::TargetMemory != 255) {
            QString answer;
            Qmscom::SendTextCommand(QStringLiteral("op cust.wp.write = 1"), answer, 500);
        }
        return transferred;
    }
    return RetryRefused(Qmscom::SendWarpBlocks(warp, n), 1, true,
                        [&warp, n]() { return Qmscom::SendWarpBlocks(warp, n); });
}

void InstallTgfBlockBuilder()
{
    SetTgfBlockBuilder(&g_TgfBuilder);
}

} // namespace Qmsglobal

namespace StandLib {

bool SendTgfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Warning);
        return false;
    }
    const QByteArray block = file.readAll();
    file.close();
    // The content is checked before the projector is opened, so a wrong file costs no connection.
    if (!IsTgfData(block)) {
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Warning);
        return false;
    }
    bool sent = false;
    if (Qmsglobal::OpenProjector() && Qmsglobal::CheckProjectorReady()) {
        sent = Qmscom::SendTgfData(block);
        // The resend goes without the mode; the result stays that of the
        // first sending.
        Qmsglobal::RetryRefused(sent, 0, false, [&block]() { return Qmscom::SendTgfData(block); });
    }
    // Also reached when opening or the ready check failed; sent is then still false.
    Qmsglobal::CloseProjector();
    return sent;
}

} // namespace StandLib

namespace QmscomProc {

bool SendCorrectionData(qint16& toMemory)
{
    Qmsglobal::BeginBusy();
    // Taken before the first step that may show a box, so TellUntoldFailure can tell whether any
    // step has already informed the user.
    const int shownBefore = Qmsmsg::ShownBoxCount();
    Qmscom::LastFrameFailure = 0;
    bool sent = false;
    bool cancelled = false;
    Qmsglobal::SelectResolution(Qmsglobal::ResolutionList.CurrentID());
    const qint16 connected = ConnectProjector(false, Qmsglobal::ConfirmResolutionChange);
    // Any negative result skips the sending, but only -1 counts as the user's Cancel; the others
    // still end with a box.
    if (connected >= 0) {
        if (connected == 1)
            Qmsglobal::frmImage().UpDatefrmImage();
        if (PrepareGeometricMode() >= 0) {
            // A toMemory other than 0 leaves TargetMemory as it was set before.
            if (toMemory == 0)
                Qmscom::TargetMemory = 255;
            // Collected after connecting and preparing, so the arrays match the grid in force at
            // the moment of sending.
            Qmsglobal::CollectInversePositions(false);
            if (Qmsglobal::CorrectionData->GeometricType() == 1)
                sent = Qmsglobal::SendWarpData(QString(), false);
            else
                sent = Qmsglobal::SendTgfData(QString(), false);
        }
    } else {
        cancelled = connected == -1;
    }
    // A mute that this send (or its preparation) turned on goes off
    // whatever the send gave: a projector must not stay black with part of
    // the data. A mute that stays on means the send failed.
    if (!Qmscom::ReleasePictureMute())
        sent = false;
    Qmsglobal::CloseProjector();
    // Every failed send says so: where no step told the user (a projector
    // that fell silent, a connection that broke, a refusal after a question
    // answered OK), the send shows a box. The user's own Cancel needs none.
    const ToolSettings& s = Qmsglobal::Settings;
    // In demo mode, or with ConnectDevice 1 and no address, a send cannot succeed, so its failure
    // is no news and gets no box.
    const bool offline =
        s.DemoMode == 1 || Qmsglobal::LinkDemo || (s.ConnectDevice == 1 && s.IPAddress.isEmpty());
    if (!sent && !cancelled && !offline)
        Qmsglobal::TellUntoldFailure(shownBefore);
    Qmsglobal::EndBusy();
    return sent;
}

} // namespace QmscomProc
