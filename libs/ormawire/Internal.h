// State shared by the transports of Ormawire: the device table, the
// machine table, the per-device error store, the timing table and the
// clock. Not part of the public interface.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "libs/ormawire/OrmawireTesting.h"

namespace ormawire {

constexpr int kDeviceCount = 256;
constexpr int kRowCount = 256;
constexpr int kMaxName = 255;
constexpr int kQueueSlots = 10;
constexpr int kSlotSize = 4104;
constexpr int kReadMax = 4104;
constexpr int kReceiveBufferSize = 8208;
constexpr int kCollectStop = 7380;
constexpr int kDefaultSpeed = 38400;
constexpr int kLanBusySystemError = 0x20000000;

struct DeviceRecord
{
    bool registered = false;
    std::string name;
    uint8_t kind = 0;
    std::atomic<uint8_t> openState{255}; // 255 closed, 1 open
    uint8_t machinesHeard = 0;
    std::atomic<intptr_t> handle{-1}; // fd, socket or USB context
    // The port's settings as last written, and the speed in them.
    struct termios settings {};
    int settingsSpeed = 0;
    // Write time-out of the port in ms (0: none); kept across opens like
    // a port driver keeps it.
    int writeTimeoutMs = 0;
    int speed = kDefaultSpeed;
    uint16_t port = 0;
    // Line-error counters seen at the last status poll.
    int lastFrame = 0, lastOverrun = 0, lastParity = 0, lastBreak = 0, lastBufOverrun = 0;
    bool countersKnown = false;
    // Bytes counted in the input queue at the last status poll.
    int inputQueued = 0;
    // Error store.
    std::atomic<int> errorNumber{0};
    std::atomic<int> systemError{0};
    uint8_t sendStatus = 0;

    bool IsOpen() const { return openState.load() == 1; }
};

struct FrameQueue
{
    int hasData = 0;
    int readIndex = 0;
    int writeIndex = 0;
    int lengths[kQueueSlots] = {};
    unsigned char slots[kQueueSlots][kSlotSize] = {};
};

struct MachineEntry
{
    uint8_t state = 255; // 255 free, 0 heard, 1 confirmed
    std::unique_ptr<FrameQueue> queue;
    int16_t device = -1;
    unsigned char machineData[16] = {};
    uint8_t projectorId = 0;
    uint8_t model = 0;
};

struct Library
{
    DeviceRecord devices[kDeviceCount];
    int16_t registeredCount = 0;
    int16_t nextFree = 0;
    int inUse = 0;
    std::atomic<int> detaching{0};
    std::atomic<int> cancel{0};
    MachineEntry rows[kRowCount];
    int16_t rowCount = 0;
    int16_t nextFreeRow = 0;
    unsigned char receiveBuffer[kReceiveBufferSize] = {};
    int rawIdleMs = 1;
    int errorPolls = 0;
    uint64_t sendDeadline = 0;
    uint64_t searchDeadline = 0;
    uint64_t slots[256] = {};
    OrmawireIdleCallback idle = nullptr;
    void* idleContext = nullptr;
};

Library& Lib();

// Milliseconds of a 64-bit steady clock.
uint64_t Now();
bool Passed(uint64_t deadline);
int Timing(int which);
void SleepMs(int ms);
void Idle();

// Error store.
void RecordError(int device, int number, int systemError);
// errno in the Windows numbers that callers branch on.
int SystemErrorOf(int err);
int SocketErrorOf(int err);

// Port operations by kind. Status poll fills errors (line-error flags) and
// the queue counts; read returns bytes (0 none), -1 failure; write returns
// the count written or -1.
struct PortStatus
{
    unsigned errors = 0;
    int inQueue = 0;
    int outQueue = 0;
};
bool PortStatusPoll(int device, PortStatus* status);
int PortRead(int device, unsigned char* buffer, int size);
int PortWrite(int device, const unsigned char* data, int length);
int LineErrorNumber(unsigned flags);

// Serial transport.
int SerialOpen(int device);                 // 0 or an error number
int SerialConfigure(int device, int speed); // 0 or an error number
void SerialClose(int device);
bool SerialStatus(int device, PortStatus* status);
int SerialRead(int device, unsigned char* buffer, int size);
int SerialWrite(int device, const unsigned char* data, int length);
int SerialEscape(int device, int function); // 0 or -1

// LAN transport.
bool LanBusy();
int LanOpen(int device, bool wait); // 0 or an error number
int LanClose(int device);           // 1 closed, 0 failed
int LanSend(int device, const unsigned char* data, int length);
int LanReceive(int device, unsigned char* buffer, int size);
void LanCancel();
void LanShutdown();

// USB transport.
int UsbOpen(int device); // 0 or an error number
void UsbClose(int device);
int UsbRead(int device, unsigned char* buffer, int size);
int UsbWrite(int device, const unsigned char* data, int length);
void UsbRelease();

// Device table helpers used by the frame layer and the search.
int CloseDeviceInternal(int device);
void FreeRowsOf(int device);
void DropQueuedFrames(int device);
int SendFrame(int device, const unsigned char* data, int length);
int CutFrames(int device); // bytes collected, or -1
int TakeFrame(int row, unsigned char* buffer);
int FindRow(int device, uint8_t projectorId);
int NewRow(int device, uint8_t projectorId, uint8_t model); // row, -1 none, -2 no memory

} // namespace ormawire
