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
void SetPictureMute(qint16 on);
bool SendEnableCommand(qint16 geometricType);
qint32 ReadModelInfo(quint8& code1, quint8& code2, quint8& code3, QString& modelName);
qint32 ReadPanelResolution(qint32& width, qint32& height);
qint32 ReadProjectorMode(qint16& value);
qint32 WriteProjectorMode();

// Sends text + CR LF and returns the answer without its closing CR LF.
qint32 SendTextCommand(const QString& text, QString& answer, qint32 idleMs);

// Puts a frame into CommandBuffer (checksum included).
void SetFrame(const QByteArray& frame);
QByteArray LastFrame();

} // namespace Qmscom

namespace Qmsglobal {
// Opens the connection of the settings; false at once in demo mode or for
// LAN without an address.
bool OpenProjector();
void CloseProjector();
// The answer time-out of the current connection kind.
void SelectAckTimeout();
bool CheckProjectorReady();
} // namespace Qmsglobal
