#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// The tool's projector command layer: the only place that talks to the
// projector. Ormalink (libormalink.so) is bound by name at the first call,
// by full path from the program's folder. Every operation reports its
// failures through Qmsmsg::ShowError; callers decide what to do next.
namespace Qmscom {

// Frame and answer buffers. The answer buffer takes everything Ormalink
// may copy into it (4104 bytes).
constexpr int CommandBufferSize = 4103;
constexpr int AnswerBufferSize = 4104;

extern qint32 ProjectorHandle;
extern bool ProjectorConnected;
extern qint16 LastOpenError;
extern qint32 AnswerTimeOut;
extern std::array<quint8, CommandBufferSize> CommandBuffer;
extern qint32 CommandLength;
extern std::array<quint8, AnswerBufferSize> AnswerBuffer;
extern qint32 AnswerLength;
extern qint16 CurrentCorrectionMode;
extern bool CommandRejected;
extern qint16 TargetMemory;
// The tool has sent a picture mute on (the frame may have reached the
// projector) and no successful mute off since: the projector may show
// black because of us.
extern bool PictureMuted;
// The result of the last frame that failed (0: none since it was cleared):
// what a send that failed without a word of its own tells the user.
extern qint32 LastFrameFailure;

// Whether a command result is an error answer of the projector (it heard
// the command and turned it down), not a missing or broken answer.
bool IsErrorAnswer(qint32 result);

// Where Ormalink is loaded from (default: libormalink.so beside the
// program). Changing it unloads a loaded library.
void SetLibraryPath(const QString& path);
QString LibraryPath();
// How many calls reached Ormalink (its loading included).
int OrmalinkCallCount();

// The two texts of PJCommDevOpen for the current settings (serial: "COMn"
// and the bit rate; LAN: address and port; USB: "USBn" and empty).
QPair<QString, QString> OpenTexts();
// The bit rate of a ComSpeed value (38400 for one outside the table).
qint32 BitRate(qint16 comSpeed);

bool CommOpen();
bool CommClose();
bool SetAckTimeout(qint32 ms);

bool ReadStatus(qint16& status);
bool CheckReady(qint32 ms);
qint32 SendFrameChecked(qint32 ms);
qint32 SendFrame();

qint16 ReadGeometricMode(bool guarded, qint16 status);
bool WriteGeometricMode();
// True when the projector took the frame. The mute on marks
// PictureMuted before it is sent, a successful mute off clears it.
bool SetPictureMute(qint16 on);
// Switches off a mute that PictureMuted says this tool left on, on the
// open connection or on one opened for it; true when none is left on.
bool ReleasePictureMute();
bool SendEnableCommand(qint16 geometricType);
qint32 ReadModelInfo(quint8& code1, quint8& code2, quint8& code3, QString& modelName);
qint32 ReadPanelResolution(qint32& width, qint32& height);
qint32 ReadProjectorMode(qint16& value);
qint32 WriteProjectorMode();

// Sends text + CR LF and returns the answer without its closing CR LF.
qint32 SendTextCommand(const QString& text, QString& answer, qint32 idleMs);

// ---- Correction data blocks ----------------------------------------
// The largest index L of a .tgf block's last byte: its frame of L + 11
// bytes must stay a frame (at most 4095 data bytes, 4101 in all).
constexpr int MaxTgfLastIndex = 4090;
// The largest frame the projector protocol carries.
constexpr int MaxFrameLength = 4101;
// The resend count of the current model (a negative one read as 1).
qint32 SendRetryCount();
// The warp data bytes per 03 CB block of the current model.
qint32 WarpBlockSize();
// One .tgf block in one 03 C1 frame (guarded); needs the connection. A
// block whose last index is above MaxTgfLastIndex is refused with text 148.
bool SendTgfData(const QByteArray& block);
// The first count bytes of data as 03 CB blocks, then the end block.
bool SendWarpBlocks(const QByteArray& data, qint32 count);
// One 03 CB frame of count bytes from offset (direct), resent up to
// resends times after a time-out.
bool SendWarpBlock(const QByteArray& data, qint32 offset, qint32 count, qint32 resends);

// ---- Markers and grid lines (03 D2) --------------------------------
// Each but the colour runs with the answer time-out at 10000 ms and sets
// it to 1000 ms afterwards. Results: 0 success, the answer byte the
// command returns, or the negative result.
qint32 SetMarkerMode(qint16 on);
qint32 SetMarkerColor(quint8 r, quint8 g, quint8 b);
qint32 DrawMarkerType1(qint16 id, qint16 x, qint16 y);
// The point bytes (4 a point) in blocks of at most 1024 bytes.
qint32 DrawMarkerType2(const QByteArray& data, qint32 byteCount, qint32 pointCount);
qint32 DeleteMarkerType2();
// Axis 0 the column bitmap (Qmsglobal::GridLinesX), any other the row
// bitmap (GridLinesY); byteCount bytes of it.
qint32 DrawGridLines(qint16 axis, qint32 byteCount);
qint32 DeleteGridLines();

// ---- Warp light table (Ormalink) -------------------------------------
// CalcWpLightTableInit and CalcWpLightTable on the arrays; -8 when
// Ormalink or an entry point is missing.
qint32 CalcLightTable(qint32 panelFlag, qint32 dotSpacing, qint32 gridH, qint32 gridV, float* x,
                      float* y);

// ---- File transfer of the warp data (second LAN port) ---------------
// The port text passed to the transfer module ("-p=69"); tests point it
// at their own server.
extern QString TftpPortText;
// Where the transfer module is loaded from (default: libormatftp.so
// beside the program).
void SetTransferLibraryPath(const QString& path);
QString TransferLibraryPath();
// Switches the projector's receiving on, sends distortion.bin by TFTP to
// Lan2Address, compares the checksums and applies the data. True when the
// data were applied.
bool TransferWarpFile(quint16 checksum);

// Puts a frame into CommandBuffer (checksum included).
void SetFrame(const QByteArray& frame);
QByteArray LastFrame();

} // namespace Qmscom

namespace Qmsglobal {
// The projector selected by a demo Lumora: no connection is opened for it.
extern bool LinkDemo;
// Opens the connection of the settings; false at once in demo mode (the
// settings' or a demo Lumora's) or for LAN without an address.
bool OpenProjector();
void CloseProjector();
// The answer time-out of the current connection kind.
void SelectAckTimeout();
bool CheckProjectorReady();
} // namespace Qmsglobal
