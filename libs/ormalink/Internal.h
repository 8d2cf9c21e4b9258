// State shared by the files of Ormalink and the internal interface of the
// transaction engine, on which every command export rests. Not part of the
// public interface.
#pragma once

#include <cstdint>
#include <string>

#include "libs/ormalink/OrmalinkTesting.h"

namespace ormalink {

constexpr int kHandleCount = 2048;
constexpr int kSendBufferSize = ORMALINK_FRAME_MAX;
constexpr int kAnswerBufferSize = ORMALINK_ANSWER_SIZE;
constexpr int kMaxDeviceName = 255;
constexpr int kMaxCaption = 300;
constexpr int kNoMessageMax = 256;

// Deadline slots of Ormawire used here.
constexpr int kSlotReceive = 0; // the wait of one receive
constexpr int kSlotLan = 1; // a whole LAN transaction, recoveries included
constexpr int kSlotPendingOpen = 2; // open deadline of the pending LAN connect
constexpr int kSlotDialogShow = 3; // when the connect dialog is shown
constexpr int kSlotReconnect = 4; // retry interval of the dialog's reconnect

// System errors the LAN recovery branches on.
constexpr int kConnectionReset = 10054;
constexpr int kConnectionRefused = 10061;

// One row of the command table: the request's class and code, projector id
// and model code (0 in every row), and the class and code of its answer.
struct CommandRow
{
    uint8_t classByte;
    uint8_t code;
    uint8_t projectorId;
    uint8_t modelCode;
    uint8_t answerClass;
    uint8_t answerCode;
};

constexpr int kCommandRowCount = 41;
// The command table (Commands.cpp), by row number.
extern const CommandRow kCommandTable[kCommandRowCount];

struct Connection
{
    int handle = -1;
    int kind = 0;
    int closing = 0; // 1: the open failed; unregistered at the next open
};

struct Library
{
    // Connection table, in order of opening.
    Connection connections[kHandleCount];
    int connectionCount = 0;
    // Per handle: result of the last operation and tick of the last
    // transaction or open.
    int results[kHandleCount];
    uint32_t ticks[kHandleCount];
    // The pending LAN connect.
    int pendingHandle = -99;
    char pendingAddress[kMaxDeviceName + 1] = {};
    uint16_t pendingPort = 0;
    // Connect dialog.
    bool dialogBusy = false;
    int dialogHandle = -1;
    bool dialogShown = false;
    bool closeRequested = false;
    // Progress dialog of the transfers: set while it is shown.
    bool indicShown = false;
    // Transaction settings per kind (0 serial, 1 LAN, 2 USB).
    int ackTimeout[3] = {1000, 1000, 1000};
    int resendCount[3] = {2, 1, 5};
    int lanRecoveryCount = 3;
    int lanRecoveryWait = 500;
    // Buffers shared by all handles.
    unsigned char sendBuffer[kSendBufferSize] = {};
    int sendLength = 0;
    unsigned char answer[kAnswerBufferSize] = {};
    int answerLength = 0;
    int targets[kHandleCount] = {};
    int targetCount = 0;
    // Message hook.
    bool display = false;
    int owner = 0;
    char caption[kMaxCaption + 1] = {};
    int noMessage[kNoMessageMax] = {};
    int noMessageCount = 0;
    bool lanFlag = false;
    int languageBase = -1;
    // Idle callback.
    OrmalinkIdleCallback idle = nullptr;
    void* idleContext = nullptr;

    Library();
};

Library& Lib();

// ---- Clock and waits ---------------------------------------------------

uint32_t Tick(); // milliseconds of a steady clock, low 32 bits
int Timing(int entry); // an entry of the timing table
void Pump(); // calls the idle callback, if any
void SleepMs(int ms);
void PumpAndSleep(int ms); // pump, then sleep
bool SlotPassed(int slot); // Ormawire's TimerCheckDll
void SetSlot(int slot, int ms); // Ormawire's TimerSetDll

// ---- Connections -------------------------------------------------------

Connection* FindConnection(int handle);
void RemoveConnection(int handle);
int ConnectionKind(int handle); // 0..2; -1 when the handle has no record
void SetResult(int handle, int result); // ignores handles outside 0..2047
int ResultOf(int handle); // -2 outside 0..2047
// The LAN flag of the message hook from a handle (1 for a LAN connection).
void SetLanFlagFromHandle(int handle);
// The status check of PJCommDevCheckOpenStatus without the message hook.
int CheckOpenStatus(int handle);
// Closes and unregisters a connection as PJCommDevClose does, without the
// message hook.
int CloseConnection(int handle);
// What unloading does (PJExitProcDll without a result).
void ExitProc();

// ---- Transaction engine ------------------------------------------------
//
// One transaction at a time: the send buffer, the answer buffer, the target
// list and deadline slots 0 and 1 are shared by all handles. The result of
// every target is kept in the result table (ResultOf); a transaction
// returns the first non-zero result of its targets, 0 when all are 0.
// After it the answer frame (or raw reply) is in Answer()/AnswerLength().

// Builds the frame of row with dataLength data bytes into the send buffer:
// class, code, projector id, model code << 4 | length bits 8-11, length
// bits 0-7, the data and the checksum. Returns the frame length.
int BuildFrame(const CommandRow& row, int dataLength, const unsigned char* data);

// A command transaction on handle (-1: every open device).
//   row:       the command row, or nullptr when data is a complete frame
//              (dataLength bytes, sent unchanged; its answer is expected
//              with class | 20h and the same code);
//   timeoutMs: answer time-out, below 0 the device kind's own;
//   wait:      false sends only.
// Serial and USB devices are resent to up to the kind's resend count on a
// time-out; LAN connections are recovered (closed and reopened) within
// (LAN resend count + 1) x time-out.
int Transaction(int handle, const CommandRow* row, int dataLength, const unsigned char* data,
                int timeoutMs, bool wait);

// Sends count bytes unchanged and, when wait, collects the raw reply until
// idleMs pass without a byte (at most 4104 bytes kept). No resending on
// serial and USB; LAN connections are recovered as in Transaction.
int RawExchange(int handle, int count, const unsigned char* bytes, int timeoutMs, bool wait,
                int idleMs);

// The receive step alone, for the targets of handle whose result is 0,
// awaiting the answer of row (nullptr: the frame in the send buffer).
int ReceiveOnly(int handle, const CommandRow* row, int timeoutMs);

// Decodes an answer frame against the expected class and code: 0 the
// answer; 1 not the awaited frame; -100 .. -190 an error answer.
// inputSelect: an answer whose first data byte is FFh gives -111.
int DecodeAnswer(const unsigned char* frame, int length, uint8_t expectedClass,
                 uint8_t expectedCode, bool inputSelect);

// The result code of an Ormawire error number (opening, checking).
int WireResult(int wireError);

const unsigned char* Answer();
int AnswerLength();

// Reports an export's function number and result to the message box of
// the dialog module (when the display is on and the result is not in the
// no-message list).
void MessageHook(int function, int result);

// The folder this library was loaded from, with a trailing '/' (empty when
// it cannot be told).
std::string OwnFolder();

// ---- Dialog module -----------------------------------------------------

struct DialogModule
{
    void (*errorMessageBox)(int function, int result, int owner, const char* caption, int lanHint);
    void (*setDllLanguage)(int base);
    int (*openConnectDialog)(const char* address, int port);
    int (*checkConnectDialog)();
    void (*closeConnectDialog)();
    int (*openIndicDialog)(const char* path, int blocks, int startTick);
    int (*updateStatusIndicDialog)(int state, int value1, int value2);
    int (*updateBlockIndicDialog)(int blocks);
    int (*updatePathMsgIndicDialog)(const char* text, int value);
    int (*checkIndicDialog)(int* state);
    int (*closeIndicDialog)();
};

// Loads the module when it is not loaded; nullptr when it cannot be. Entry
// points it lacks are null.
const DialogModule* LoadDialogModule();
bool DialogModuleLoaded();
void UnloadDialogModule();
// All six progress-dialog entry points are there.
bool HasIndicEntries(const DialogModule& module);
// Tells the progress dialog to end (blocks 0xFFFF) when the display is on.
void EndIndicDialogOnFailure();

// ---- Command helpers (Commands.cpp) -------------------------------------

// The handle -1 refusal of the exports that take one device only: every
// open device's result becomes -2. Returns -2.
int RefuseEveryDevice();
// Sets the result of every target of the last transaction.
void SetTargetsResult(int result);
// A transaction of command-table row index with the device kind's answer
// time-out and the answer awaited.
int Command(int handle, int row, int dataLength = 0, const unsigned char* data = nullptr,
            int timeoutMs = -1);
// The data bytes of the last answer (data byte k is Answer()[5 + k]).
// Bytes beyond what the answer holds read as 0.
int DataLength();
uint8_t Data(int k);
uint16_t Data16(int k); // little endian
uint32_t Data32(int k); // little endian
// Copies count data bytes from k to out; bytes the answer lacks become 0.
void CopyData(int k, int count, unsigned char* out);

// ---- Conversion module (PcViewer.cpp) ------------------------------------

// What PjConvGetInformation fills (the layout of platform/ormaconv).
struct ConvInformation
{
    uint16_t width;
    uint16_t height;
    int32_t converted;
    int32_t convertedSize;
    const char* convertedPath;
    int32_t reserved;
    int32_t originalSize;
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t day;
    int32_t month; // 0..11
    int32_t year;
};

// Maps a result of the conversion module by call kind (0 file calls, 1
// capture, 2 quality).
int ConvResult(int kind, int result);
// Releases the transfer state and unloads the conversion module.
void ExitTransfers();

// ---- Folder services (Folders.cpp) ---------------------------------------

// Stops a running watch and frees the listing.
void ExitFolders();

} // namespace ormalink
