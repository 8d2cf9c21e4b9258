#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/winmsg/WinMsg.h"

class QWidget;

// The tool's side of the window messages with Lumora, the projector switch
// that follows a change of the selected projector, the table of projectors
// seen in this run and the per-projector work files.
//
// X11 proves no sender, so the link proves itself: the Lumora that starts
// the tool writes a fresh secret to the tool's standard input, the tool
// acts only on messages that carry it and puts it into every message it
// posts, and it names its window to Lumora on its standard output. A tool
// started without a secret (by a user) acts on none of Lumora's messages.
namespace Qmsglobal {

using WindowHandle = platform::winmsg::WindowHandle;

// The registered numbers of the messages, valid after RegisterLinkMessages.
struct LinkMessageNumbers
{
    quint32 Wrp4 = 0;
    quint32 VisibleState = 0;
    quint32 CommunicationState = 0;
    quint32 InputChange = 0;
    quint32 PowerOff = 0;
    quint32 CloseDialog = 0;
};
extern LinkMessageNumbers LinkMessages;
void RegisterLinkMessages();

quint32 RegisterMessage(const QString& name);
bool PostWindowMessage(WindowHandle window, quint32 message, quint32 wParam, quint32 lParam);

// Where the communication state goes: lParam of the last accepted
// "WRP4", 0 before and for a demo Lumora (no report then).
extern WindowHandle LumoraWindow;
// The tool's page is the current page in Lumora.
extern bool VisibleFlag;
// The tool's own window: the sender of its posts and the target that
// Lumora's messages must name.
extern WindowHandle ToolWindow;
// The main window: its native window becomes ToolWindow.
void SetLinkWindow(QWidget* window);

// The link's secret; 0 when the tool was started without one.
quint64 LinkSecret();
void SetLinkSecret(quint64 secret);
// Reads the secret line from fd (the standard input) when it is a pipe or
// file, waiting up to waitMs for it; 0 for a terminal, an empty or closed
// input, or anything that is not a secret line.
quint64 ReadLinkSecret(int fd, int waitMs);
// Names the tool's window to Lumora: the announcement line on fd (the
// standard output), only when the tool has a secret. True when written.
bool AnnounceLinkWindow(int fd);

// "192.168.0.10" for C0A8000Ah (the first octet in the most significant
// byte); 0 gives "0.0.0.0".
QString IpNumberToText(quint32 number);
// The reverse; 0 for an empty text or one that is not four dotted parts of
// 0 to 255.
quint32 IpTextToNumber(const QString& text);

// The projectors seen in this run: 1000 entries of address texts (empty
// free), the current entry and whether the last registration found its
// address. The current entry is also CurrentProjectorSlot, the undo
// history the editor uses.
constexpr int ProjectorTableSize = 1000;
extern bool ProjectorFound;
extern qint16 ProjectorCount;
void ResetProjectorTable();
QString ProjectorTableEntry(int entry);
qint16 CurrentProjectorEntry();
// Finds or enters the address. With every entry used, a new address takes
// the entry used least recently (never the current one), whose undo
// history and work file are cleared.
void RegisterProjectorIp(const QString& address);

// The work folder ("temp" below the tool's user folder, or "temp-2" ...
// when another running tool of the same user holds "temp") and the work
// file of an address ("temp" + address + ".wr4"). Empty when no work
// folder could be claimed or there is no tool folder: the run then keeps
// no work files.
QString WorkFolder();
// Why the last claim gave no work folder.
enum class WorkFolderProblem {
    None, // a folder was claimed, or no claim was tried
    AllHeld, // every one of the nine is held by a running tool
    NotWritable, // the tool folder cannot be written (or made)
};
WorkFolderProblem LastWorkFolderProblem();
// Takes the lock of the first work folder of toolsFolder that no running
// tool holds, for the rest of the run; its name, or empty (then
// LastWorkFolderProblem says why).
QString ClaimWorkFolder(const QString& toolsFolder);
// Gives the work folder's lock back (at the end of the run).
void ReleaseWorkFolder();
// Claims a work folder of toolsFolder and deletes it with its contents
// (another tool's folder stays); a link in its place is removed, never
// followed. When no folder can be claimed, or toolsFolder is empty (the
// tool folder could not be made), a warning box says which of the two it
// is and the run keeps no work files. Nothing at all for a relative
// toolsFolder.
void DeleteWorkFolder(const QString& toolsFolder);
QString WorkFilePath(const QString& address);
// Writes the current correction to the work file of the address; the
// user's data file name and unsaved-changes flag stay as they were. 0.
qint16 SaveProjectorWork(const QString& address);
// Loads the work file without sending, or resets the correction when there
// is none. A work file that cannot be read shows its box, which names the
// file, leaves the file as it is and gives the reset correction of the
// projector's entry. 0.
qint16 LoadProjectorWork(const QString& address);

// The received address: the address of the last "WRP4" the switch has
// not handled yet.
extern QString ReceivedIpAddress;

// The subclass procedure of the main window for one message posted to it;
// true when the message was handled here (the toolkit does not see it).
bool MainWindowProc(const platform::winmsg::Message& message);
// A key-down of Escape on the main window: re-injected into the display's
// input and consumed (true); the one copy that comes back goes on to the
// window (false), as does the key when it cannot be injected.
bool HandleEscapeKey();

// One tick of the receive timer: waits while busy or hidden, else runs the
// switch under the busy count. form is the main window.
void ReceiveTimerTick(QWidget* form);
// The projector switch to the received address.
void ReceiveExecute(QWidget* form);

// Posts "WRP4_CommunicationState" for a pending state (lParam 0 connected,
// 1 a failure) and clears it.
void ReportCommunicationState();

// Back to the state at start (tests).
void ResetLink();

} // namespace Qmsglobal
