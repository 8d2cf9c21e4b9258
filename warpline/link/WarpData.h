#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

class clsCorrectionData;

// What the projector takes of a correction and how it gets there: the
// inverse positions of the points, the .tgf block of geometric type 0, the
// warp data of type 1 (through Ormalink's light table when the inverse mode
// asks for it) sent as 03 CB blocks or as distortion.bin by TFTP, and the
// send of the correction being edited.
namespace Qmsglobal {

// The inverse positions of every point, index h + v * GridHorizontal, in
// panel pixels; rebuilt before every send.
extern QVector<float> InversePositionsX;
extern QVector<float> InversePositionsY;
// From FileCorrectionData when fromFile, else from CorrectionData (empty
// arrays when there is no such correction).
void CollectInversePositions(bool fromFile);

// The .tgf block of data from the point arrays: 8N + 217 bytes. False
// (and an empty block) when the arrays do not fit the grid or the block's
// frame would pass the protocol's 4101 bytes (N above 484).
bool BuildTgfBlock(const clsCorrectionData& data, const QVector<float>& x, const QVector<float>& y,
                   QByteArray& block);
// Builds the .tgf block (text 148 when it is too large). With a file name
// it is written to that file and the result is false; without one it is
// sent (03 C1) with the refusal retry.
bool SendTgfData(const QString& fileName, bool fromFile);

// The warp data (8N bytes) of data in the layout of the current resolution
// entry's DataType; the fixed-point layout adds the grid offsets into the
// arrays.
QByteArray BuildWarpData(const clsCorrectionData& data, QVector<float>& x, QVector<float>& y);
// True when X rises along every row, Y down every column and every value
// is finite: what the light table calculation needs.
bool IsMonotonicGrid(const clsCorrectionData& data, const QVector<float>& x,
                     const QVector<float>& y);
// Light table (when asked for), warp data, then distortion.bin by TFTP for
// a model with a second LAN port, else 03 CB blocks with the refusal retry.
// True when the data reached the projector. The file name is not used.
bool SendWarpData(const QString& fileName, bool fromFile);

// Installs the .tgf block builder of the save commands.
void InstallTgfBlockBuilder();

// The end of a send that failed: unless a box shown since the count was
// shownBefore told the user (Qmsmsg::ToldSince), a box that says what
// happened, text 142 when the projector refused, else 74.
void TellUntoldFailure(int shownBefore);

} // namespace Qmsglobal

namespace StandLib {
// Reads a .tgf file and sends it as a .tgf block (with the refusal
// retry, which resends without writing the mode). A file that is not a
// .tgf block shows text 148.
bool SendTgfFile(const QString& path);
} // namespace StandLib

namespace QmscomProc {
// Connects and prepares the projector, builds the data of the correction
// being edited and sends it; toMemory 0 only applies it (TargetMemory
// 255). True when the data reached the projector.
bool SendCorrectionData(qint16& toMemory);
} // namespace QmscomProc
