/*
 * Builds the projector's command frames, sends them through the Ormalink library and turns the
 * results into return codes and messages. A command fills the shared CommandBuffer and
 * CommandLength, the library call fills AnswerBuffer, and the answer must be read before the next
 * command overwrites it. OpenProjector() has to come first, since it supplies the handle that the
 * sends use; a -3 result makes many of the commands close the connection again. Warp data travel
 * either as blocks over this link or as a file through a second library, Ormatftp, with text
 * commands around the transfer.
 */
#include "warpline/link/Qmscom.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

#include "libs/ormalink/ormalink.h"
#include "platform/ModuleLoader.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsfile.h"
#include "warpline/model/Qmsglobal.h"

namespace Qmscom {

qint32 ProjectorHandle = 0;
bool ProjectorConnected = false;
qint16 LastOpenError = 0;
// Milliseconds. SelectAckTimeout() replaces it with the setting for the chosen kind of connection.
qint32 AnswerTimeOut = 3000;
std::array<quint8, CommandBufferSize> CommandBuffer{};
qint32 CommandLength = 0;
std::array<quint8, AnswerBufferSize> AnswerBuffer{};
qint32 AnswerLength = 0;
qint16 CurrentCorrectionMode = 0;
// Set by a -123 result of a mode write or a data send, so that the caller can tell a refusal,
// which shows no message here, from failures that were reported.
bool CommandRejected = false;
// Goes into the data frames as the memory byte. 255 also makes TransferWarpFile() switch the
// projector's receiving off at the end.
qint16 TargetMemory = 255;
bool PictureMuted = false;
// The last negative result of SendFrame(). A later success does not clear it.
qint32 LastFrameFailure = 0;

namespace {

// The entry points' types come from the header, so that a change of an
// export breaks the build here instead of the call at run time.
using OpenFunction = decltype(&PJCommDevOpen);
using CloseFunction = decltype(&PJCommDevClose);
using TimeoutFunction = decltype(&PJCommDevSetAckTimeout);
using AnyFunction = decltype(&PJAnyCommand);
using AnyExFunction = decltype(&PJAnyCommandEx);
using IdleFunction = decltype(&PJSetIdleCallback);
using TableInitFunction = decltype(&CalcWpLightTableInit);
using TableFunction = decltype(&CalcWpLightTable);

// Result of a call whose entry point could not be bound.
constexpr int kUnbound = -8;

struct Ormalink
{
    std::unique_ptr<platform::ModuleLoader> library;
    bool tried = false;
    OpenFunction open = nullptr;
    CloseFunction close = nullptr;
    TimeoutFunction timeout = nullptr;
    AnyFunction any = nullptr;
    AnyExFunction anyEx = nullptr;
};

Ormalink g_Link;
QString g_LibraryPath;
int g_CallCount = 0;

// Handles waiting Qt events for at most about 10 ms a call. User input is included, so slots can
// run while a command is still under way and must not start another one on the shared buffers.
void PumpEvents(void*)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Loads the library on first use, registers the idle callback once and looks the entry point up at
// each call. After a failed load the loader object stays, so the load is not tried again until
// SetLibraryPath() drops it.
template <typename T> T Bind(const char* name)
{
    // Counted before the load, so failed attempts count too; CalcLightTable() adds two.
    ++g_CallCount;
    if (!g_Link.library) {
        g_Link.library = std::make_unique<platform::ModuleLoader>(LibraryPath());
        if (!g_Link.library->Load())
            qWarning("Ormalink could not be loaded: %s", qPrintable(g_Link.library->ErrorString()));
        else if (auto idle = g_Link.library->Resolve<IdleFunction>("PJSetIdleCallback"))
            idle(&PumpEvents, nullptr);
    }
    if (!g_Link.library->IsLoaded())
        return nullptr;
    return g_Link.library->Resolve<T>(name);
}

// A missing entry point gives kUnbound, as in the wrappers below. It is negative, so callers
// handle a missing library like any failed call.
int CallOpen(int kind, const char* name, const char* parameter, int wait)
{
    auto function = Bind<OpenFunction>("PJCommDevOpen");
    return function ? function(kind, name, parameter, wait) : kUnbound;
}

int CallClose(int handle)
{
    auto function = Bind<CloseFunction>("PJCommDevClose");
    return function ? function(handle) : kUnbound;
}

int CallTimeout(int ms)
{
    auto function = Bind<TimeoutFunction>("PJCommDevSetAckTimeout");
    return function ? function(ms) : kUnbound;
}

int CallAny(int length)
{
    auto function = Bind<AnyFunction>("PJAnyCommand");
    int answerLength = 0;
    const int result = function ? function(ProjectorHandle, CommandBuffer.data(), length,
                                           AnswerBuffer.data(), &answerLength)
                                : kUnbound;
    AnswerLength = answerLength;
    return result;
}

int CallAnyEx(int length, int idleMs)
{
    auto function = Bind<AnyExFunction>("PJAnyCommandEx");
    int answerLength = 0;
    const int result = function ? function(ProjectorHandle, CommandBuffer.data(), length,
                                           AnswerBuffer.data(), &answerLength, idleMs)
                                : kUnbound;
    // SendTextCommand() reads the answer up to this length, so it is kept within the buffer.
    AnswerLength = qBound(0, answerLength, AnswerBufferSize);
    return result;
}

quint8 Answer(int index)
{
    return AnswerBuffer[static_cast<size_t>(index)];
}

// Takes a whole frame, its checksum included: in 01 A1 00 00 00 A2 the last byte is 01 + A1. Bytes
// behind the list keep their old values; only CommandLength marks the end of the frame.
void SetBytes(std::initializer_list<int> bytes)
{
    int position = 0;
    for (int value : bytes)
        CommandBuffer[static_cast<size_t>(position++)] = static_cast<quint8>(value);
    CommandLength = position;
}

// Bytes without their checksum: the checksum is added over them.
void SetBytesSum(std::initializer_list<int> bytes)
{
    SetBytes(bytes);
    quint8 sum = 0;
    for (int i = 0; i < CommandLength; ++i)
        sum = static_cast<quint8>(sum + CommandBuffer[static_cast<size_t>(i)]);
    CommandBuffer[static_cast<size_t>(CommandLength++)] = sum;
}

qint32 ModelCode()
{
    return Qmsglobal::Settings.ModelCode;
}

void ReportAnswer(qint32 result)
{
    Qmsmsg::ShowError(4, result);
}
void ReportCommand(qint32 code)
{
    Qmsmsg::ShowError(0, code);
}
// A failed command of a send as the user should read it: a projector that
// turned it down refused it (text 142); only one that gave no usable
// answer "did not answer" (74).
void ReportFailure(qint32 result)
{
    if (IsErrorAnswer(result))
        ReportAnswer(result);
    else
        ReportCommand(1);
}

} // namespace

// Drops the loaded library, so the next call loads from the new path. This also gives a failed
// load another try. An empty path brings back the default one.
void SetLibraryPath(const QString& path)
{
    if (g_Link.library) {
        g_Link.library->Unload();
        g_Link.library.reset();
    }
    g_LibraryPath = path;
}

QString LibraryPath()
{
    if (!g_LibraryPath.isEmpty())
        return g_LibraryPath;
    return platform::ModulePath(QStringLiteral("libormalink.so"));
}

int OrmalinkCallCount()
{
    return g_CallCount;
}

// The setting is an index, not a rate. Index 3 and unknown values both give 38400.
qint32 BitRate(qint16 comSpeed)
{
    switch (comSpeed) {
    case 0: return 4800;
    case 1: return 9600;
    case 2: return 19200;
    case 4: return 115200;
    default: return 38400;
    }
}

// The settings count ports and devices from 0 and the names count from 1, so ComPort 0 gives
// "COM1". USB has no second text.
QPair<QString, QString> OpenTexts()
{
    const ToolSettings& s = Qmsglobal::Settings;
    switch (s.ConnectDevice) {
    case 0:
        return {QStringLiteral("COM") + QString::number(s.ComPort + 1),
                QString::number(BitRate(s.ComSpeed))};
    case 1: return {s.IPAddress, s.LANPort};
    default: return {QStringLiteral("USB") + QString::number(s.USBDeviceIndex + 1), QString()};
    }
}

bool CommOpen()
{
    const QPair<QString, QString> texts = OpenTexts();
    // At most 16 characters each, zero-filled.
    char first[17] = {};
    char second[17] = {};
    // The 17th byte of each array stays zero, so the texts are terminated even when cut.
    const QByteArray a = texts.first.toLatin1().left(16);
    const QByteArray b = texts.second.toLatin1().left(16);
    std::memcpy(first, a.constData(), static_cast<size_t>(a.size()));
    std::memcpy(second, b.constData(), static_cast<size_t>(b.size()));
    const int result = CallOpen(Qmsglobal::Settings.ConnectDevice, first, second, 1);
    // Any result from 0 up is the handle. LastOpenError keeps its value after a later success.
    if (result < 0) {
        Qmsmsg::ShowError(1, result);
        LastOpenError = static_cast<qint16>(result);
        return false;
    }
    ProjectorHandle = result;
    return true;
}

// Closes the handle only; CloseProjector() is what clears ProjectorConnected.
bool CommClose()
{
    return CallClose(ProjectorHandle) >= 0;
}

bool SetAckTimeout(qint32 ms)
{
    const int result = CallTimeout(ms);
    if (result < 0) {
        Qmsmsg::ShowError(3, result);
        return false;
    }
    return true;
}

// Both ends belong to the range: -100 and -190 are error answers, while -3, kUnbound and -1000 are
// not.
bool IsErrorAnswer(qint32 result)
{
    return result <= -100 && result >= -190;
}

// Sends the buffer as it stands, without a readiness check and without a message. Callers that
// need the check use SendFrameChecked().
qint32 SendFrame()
{
    const qint32 result = CallAny(CommandLength);
    if (result < 0)
        LastFrameFailure = result;
    return result;
}

// True when the projector is ready. The parameter tells the two failures apart: it becomes 4 when
// an answer came but did not say ready, and keeps the caller's value when the send itself failed,
// which is reported here. Overwrites the shared frame.
bool ReadStatus(qint16& status)
{
    SetBytes({0x00, 0xBF, 0x00, 0x00, 0x01, 0x02, 0xC2});
    const qint32 result = SendFrame();
    if (result < 0) {
        ReportAnswer(result);
        if (result == -3)
            Qmsglobal::CloseProjector();
        return false;
    }
    if (Answer(6) == 4)
        return true;
    status = 4;
    return false;
}

bool CheckReady(qint32 ms)
{
    if (!SetAckTimeout(ms))
        return false;
    qint16 status = 0;
    if (ReadStatus(status))
        return true;
    if (status == 4) {
        // The mode read decides on the message: command code 3 is shown only if the projector
        // still answers it (0 or -2), as a failed read has reported its own error. The read can
        // also change CurrentCorrectionMode.
        const qint16 read = ReadGeometricMode(false, 4);
        if (read == 0 || read == -2)
            ReportCommand(3);
    }
    return false;
}

// Returns -1 if the time-out could not be set, -1000 if the projector was not ready and otherwise
// the result of the send. In the first two cases the frame never went out and a message has been
// shown, so callers add none for -1000.
qint32 SendFrameChecked(qint32 ms)
{
    // The readiness check uses the shared buffer: keep the frame to send.
    const auto frame = CommandBuffer;
    const qint32 length = CommandLength;
    if (!SetAckTimeout(ms))
        return -1;
    qint16 status = 0;
    const bool ready = ReadStatus(status);
    if (!ready) {
        if (status == 4) {
            // Must be the unguarded read: a guarded one would call this function again.
            const qint16 read = ReadGeometricMode(false, 4);
            if (read == 0 || read == -2)
                ReportCommand(3);
        }
        // Put back on failure too, so the buffer holds the caller's frame on each way out.
        CommandBuffer = frame;
        CommandLength = length;
        return -1000;
    }
    CommandBuffer = frame;
    CommandLength = length;
    return SendFrame();
}

// Gives 0 for success, -2 for a refused or unavailable request and -1 for other failures. The
// status matters only for models whose profile rules the request out: for them 4 gives -2, 0 asks
// the projector first, and CurrentCorrectionMode stays as it is.
qint16 ReadGeometricMode(bool guarded, qint16 status)
{
    if (!ProjectorConnected)
        return -1;
    if (Profile::GetUnsupportGeometricCorrectionRequest(ModelCode()) == 1) {
        if (status == 0)
            ReadStatus(status);
        return status == 4 ? -2 : 0;
    }
    SetBytes({0x03, 0xB0, 0x00, 0x00, 0x01, 0xBE, 0x72});
    const qint32 result = guarded ? SendFrameChecked(AnswerTimeOut) : SendFrame();
    // Only a result of exactly 0 updates the mode; a positive one counts as success but leaves the
    // shared value alone.
    if (result == 0) {
        CurrentCorrectionMode = Answer(6);
        return 0;
    }
    if (result > 0)
        return 0;
    // Any failed read leaves 1 here, a refusal included, so callers must test the return value
    // before they use the mode.
    CurrentCorrectionMode = 1;
    switch (result) {
    case -3:
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
        return -1;
    case -100: ReportAnswer(result); return -1;
    case -123: return -2;
    // The readiness check has already shown its message.
    case -1000: return -1;
    default: ReportFailure(result); return -1;
    }
}

bool WriteGeometricMode()
{
    if (!ProjectorConnected)
        return false;
    const qint32 code = ModelCode();
    // These models take no binary mode frame. With the LAN2 profile entry they get a text command,
    // such as "op warp.cust = 2" for mode 2; the others count as written although nothing is sent.
    if (Profile::GetUnsupportGeometricCorrectionRequest(code) == 1) {
        if (Profile::GetLan2(code) != 1)
            return true;
        QString answer;
        return SendTextCommand(QStringLiteral("op warp.cust = ") +
                                   QString::number(CurrentCorrectionMode),
                               answer, 200) >= 0;
    }
    CommandRejected = false;
    // For mode 2 the bytes 03 B1 00 00 02 BE 02 add up to 176h, so the checksum byte is 76h.
    SetBytesSum({0x03, 0xB1, 0x00, 0x00, 0x02, 0xBE, CurrentCorrectionMode & 0xFF});
    const qint32 result = SendFrameChecked(AnswerTimeOut);
    if (result >= 0)
        return true;
    switch (result) {
    case -3:
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
        break;
    case -100: ReportAnswer(result); break;
    case -123: CommandRejected = true; break;
    default: ReportFailure(result); break;
    }
    return false;
}

bool SetPictureMute(qint16 on)
{
    if (!ProjectorConnected)
        return false;
    const bool mutedBefore = PictureMuted;
    if (on == 1) {
        // Set before the send: a mute on that ends in an error may still have taken effect, and
        // ReleasePictureMute() acts only if this flag is set.
        PictureMuted = true;
        SetBytes({0x02, 0x10, 0x00, 0x00, 0x00, 0x12});
    } else {
        SetBytes({0x02, 0x11, 0x00, 0x00, 0x00, 0x13});
    }
    const qint32 result = SendFrameChecked(AnswerTimeOut);
    // -1 and -1000: the readiness check failed, the mute frame never went.
    if (on == 1 && (result == -1 || result == -1000))
        PictureMuted = mutedBefore;
    if (result < 0) {
        // A mute off that failed leaves the picture black: it is reported
        // (the readiness check has reported its own failure). The mute on
        // is not examined; the mute off after the send undoes it.
        if (on != 1 && result != -1000 && result != -1)
            ReportFailure(result);
        if (result == -3)
            Qmsglobal::CloseProjector();
        return false;
    }
    // A failed mute off does not get here, so the flag stays set and ReleasePictureMute() can try
    // again.
    if (on != 1)
        PictureMuted = false;
    return true;
}

bool ReleasePictureMute()
{
    if (!PictureMuted)
        return true;
    // A failed frame may have closed the connection: the mute off gets one
    // of its own, and that one closes with the caller's.
    if (!ProjectorConnected && !Qmsglobal::OpenProjector())
        return false;
    return SetPictureMute(0);
}

// Type 1 has a frame of its own and every other type gets the second one. Both carry their
// checksum already, so a changed byte needs a new last byte.
bool SendEnableCommand(qint16 geometricType)
{
    if (!ProjectorConnected)
        return false;
    if (geometricType == 1)
        SetBytes({0x02, 0x0F, 0x00, 0x00, 0x02, 0xDA, 0x00, 0xED});
    else
        SetBytes({0x03, 0x10, 0x00, 0x00, 0x05, 0x5A, 0x08, 0x00, 0x01, 0x00, 0x7B});
    const qint32 result = SendFrameChecked(AnswerTimeOut);
    if (result >= 0)
        return true;
    if (result == -3) {
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
    } else {
        ReportFailure(result);
    }
    return false;
}

namespace {
// Model information and panel size: every failure is reported as an
// answer failure; results other than -3, -100 and -123 become -1.
qint32 ReadResult(qint32 result)
{
    ReportAnswer(result);
    return (result == -3 || result == -100 || result == -123) ? result : -1;
}
} // namespace

// The three codes and the name change only on success. Sends without a readiness check.
qint32 ReadModelInfo(quint8& code1, quint8& code2, quint8& code3, QString& modelName)
{
    SetBytes({0x00, 0xBF, 0x00, 0x00, 0x01, 0x00, 0xC0});
    const qint32 result = SendFrame();
    if (result < 0)
        return ReadResult(result);
    code1 = Answer(7);
    code2 = Answer(17);
    code3 = Answer(18);
    modelName.clear();
    // The name takes up to nine characters, from bytes 8 to 16, and ends early at a zero byte.
    for (int i = 8; i <= 16 && Answer(i) != 0; ++i)
        modelName.append(QChar(Answer(i)));
    return 0;
}

qint32 ReadPanelResolution(qint32& width, qint32& height)
{
    SetBytes({0x01, 0xA1, 0x00, 0x00, 0x00, 0xA2});
    const qint32 result = SendFrame();
    if (result < 0)
        return ReadResult(result);
    // Low byte first: 80h and 07h give 780h, a width of 1920.
    width = Answer(9) | (Answer(10) << 8);
    height = Answer(11) | (Answer(12) << 8);
    return 0;
}

namespace {
// Item 1Eh read and write: -3 an answer failure and close, -100 command
// code 4, a refusal text 142, the others command code 1.
qint32 ItemFailure(qint32 result)
{
    if (result == -3) {
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
    } else if (result == -100) {
        ReportCommand(4);
    } else {
        ReportFailure(result);
    }
    return result;
}
} // namespace

qint32 ReadProjectorMode(qint16& value)
{
    SetBytes({0x03, 0xC8, 0x00, 0x00, 0x01, 0x1E, 0xEA});
    const qint32 result = SendFrame();
    if (result < 0)
        return ItemFailure(result);
    // Stored before the range check, so a value above 6 reaches the caller together with the -1.
    value = Answer(6);
    if (value > 6) {
        ReportCommand(4);
        return -1;
    }
    return 0;
}

// Writes the fixed value 6. A refusal in the answer's byte 6 comes back as a positive number, so
// only 0 means success.
qint32 WriteProjectorMode()
{
    SetBytes({0x03, 0xC9, 0x00, 0x00, 0x02, 0x1E, 0x06, 0xF2});
    const qint32 result = SendFrame();
    if (result < 0)
        return ItemFailure(result);
    if (Answer(6) != 0) {
        ReportCommand(4);
        return Answer(6);
    }
    return 0;
}

// Sends a line of text ended by CR LF instead of a binary frame, so there is no checksum. It
// bypasses SendFrame() and leaves LastFrameFailure alone.
qint32 SendTextCommand(const QString& text, QString& answer, qint32 idleMs)
{
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toLatin1().left(CommandBufferSize);
    std::memcpy(CommandBuffer.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    CommandLength = bytes.size();
    qint32 result = CallAnyEx(CommandLength, idleMs);
    answer.clear();
    if (result < 0) {
        ReportCommand(1);
        return result;
    }
    // Leaves out the last two bytes: a length of 5 gives three characters, and a length under 3
    // gives an empty answer.
    for (int i = 0; i <= AnswerLength - 3; ++i)
        answer.append(QChar(Answer(i)));
    // The send itself succeeded here, so the result is turned into -100 for callers that only test
    // for a negative one.
    if (answer.contains(QStringLiteral("Unknown Command"), Qt::CaseInsensitive)) {
        result = -100;
        ReportAnswer(result);
    }
    return result;
}

// ---- Correction data blocks ----------------------------------------

namespace {

// Keeps the low eight bits, so callers can pass a whole number for its low byte and a shifted one
// for the next.
void PutByte(int position, int value)
{
    CommandBuffer[static_cast<size_t>(position)] = static_cast<quint8>(value & 0xFF);
}

// The checksum of positions 0 .. length - 2 into the last position.
void CloseFrame(int length)
{
    quint8 sum = 0;
    for (int i = 0; i < length - 1; ++i)
        sum = static_cast<quint8>(sum + CommandBuffer[static_cast<size_t>(i)]);
    PutByte(length - 1, sum);
    CommandLength = length;
}

} // namespace

// The number of repeats after the first send. A negative profile value gives 1, while 0 stays 0
// and means a single try.
qint32 SendRetryCount()
{
    const qint32 retry = Profile::GetGeometricSendRetry(ModelCode());
    return retry < 0 ? 1 : retry;
}

// Raises a small size to the profile's minimum, or to 1024 if that is 0, and caps a large one so
// that the block and its 9 leading data bytes stay below 4096: 4086 is kept, 4087 becomes 4086.
qint32 WarpBlockSize()
{
    qint32 size = Profile::GetSendDataSize(ModelCode());
    qint32 minimum = Profile::GetMinSendDataSize(ModelCode());
    if (minimum == 0)
        minimum = 1024;
    if (size < minimum)
        size = minimum;
    else if (size + 9 >= 4096)
        size = 4086;
    // A size of nothing would never reach the end of the data.
    return size > 0 ? size : 1024;
}

bool SendTgfData(const QByteArray& block)
{
    const qint32 retries = SendRetryCount();
    if (!ProjectorConnected)
        return false;
    CommandRejected = false;
    const int last = block.size() - 1;
    // An empty block gives -1 here and is turned away like one that is too long.
    if (last < 0 || last > MaxTgfLastIndex) {
        Qmsmsg::ShowTextBox(148, Qmsmsg::Icon::Critical);
        return false;
    }
    PutByte(0, 0x03);
    PutByte(1, 0xC1);
    PutByte(2, 0x00);
    // The length field has its high byte first, the count in bytes 8 and 9 its low byte first. A
    // block of 1001 bytes has the last index 1000: the length 1005 goes out as 03 ED, the count as
    // E8 03, and the frame takes 1011 bytes.
    PutByte(3, (last + 5) >> 8);
    PutByte(4, last + 5);
    PutByte(5, TargetMemory);
    PutByte(6, 0);
    PutByte(7, 0);
    PutByte(8, last);
    PutByte(9, last >> 8);
    // The block's last byte is not sent: the count says L.
    std::memcpy(CommandBuffer.data() + 10, block.constData(), static_cast<size_t>(last));
    CloseFrame(last + 11);
    const auto frame = CommandBuffer;
    for (qint32 sent = 0;; ++sent) {
        CommandBuffer = frame;
        CommandLength = last + 11;
        const qint32 result = SendFrameChecked(AnswerTimeOut);
        if (result >= 0)
            return true;
        switch (result) {
        case -3:
            // Only -3 is repeated, and it is reported after the last try alone. With one retry the
            // frame goes out twice at most. A -3 inside the readiness check arrives as -1000 and
            // ends the send.
            if (sent < retries)
                continue;
            ReportAnswer(result);
            Qmsglobal::CloseProjector();
            return false;
        case -1000: return false;
        case -100:
        case -134: ReportAnswer(result); return false;
        case -123: CommandRejected = true; return false;
        default: ReportFailure(result); return false;
        }
    }
}

// Sends one block of the warp data, or the closing frame if count is 0. Unlike SendTgfData() it
// does without a readiness check for each frame, so the time-out set last applies.
bool SendWarpBlock(const QByteArray& data, qint32 offset, qint32 count, qint32 resends)
{
    CommandRejected = false;
    const int length = count + 15;
    // The sum is taken in 64 bits so that it cannot overflow. A count of 0 skips the test against
    // the data, because the closing frame's offset may lie behind their end.
    if (count < 0 || offset < 0 || length > MaxFrameLength ||
        (count > 0 && qint64(offset) + count > data.size())) {
        // Too long for a frame (or outside the data): nothing goes out.
        ReportCommand(1);
        return false;
    }
    PutByte(0, 0x03);
    PutByte(1, 0xCB);
    PutByte(2, 0x00);
    // The length covers the memory byte, offset and count, 9 bytes, plus the data. For 1024 bytes
    // it is 1033, sent as 04 09. The offset and the count follow with their low bytes first, so an
    // offset of 2048 is 00 08 00 00.
    PutByte(3, (count + 9) >> 8);
    PutByte(4, count + 9);
    PutByte(5, TargetMemory);
    for (int i = 0; i < 4; ++i) {
        PutByte(6 + i, offset >> (8 * i));
        PutByte(10 + i, count >> (8 * i));
    }
    if (count > 0)
        std::memcpy(CommandBuffer.data() + 14, data.constData() + offset,
                    static_cast<size_t>(count));
    CloseFrame(length);
    const auto frame = CommandBuffer;
    for (qint32 sent = 0;; ++sent) {
        CommandBuffer = frame;
        CommandLength = length;
        const qint32 result = SendFrame();
        if (result == -3) {
            if (sent < resends)
                continue;
            ReportAnswer(result);
            Qmsglobal::CloseProjector();
            return false;
        }
        if (result == -100) {
            ReportAnswer(result);
            return false;
        }
        if (result == -123) {
            CommandRejected = true;
            return false;
        }
        if (result >= 0 && Answer(6) == 0)
            return true;
        // An answer whose status byte is not 0 is the projector turning
        // the block down.
        if (result == 0)
            ReportAnswer(Answer(6));
        else
            ReportFailure(result);
        return false;
    }
}

// Stops at the first block that fails; the data are complete only with the empty block at the end.
// 2500 bytes at a size of 1024 go as 1024, 1024 and 452, then the empty block with the offset
// 3072.
bool SendWarpBlocks(const QByteArray& data, qint32 count)
{
    const qint32 retries = SendRetryCount();
    const qint32 size = WarpBlockSize();
    qint32 offset = 0;
    while (offset < count) {
        const qint32 chunk = offset + size < count ? size : count - offset;
        if (!SendWarpBlock(data, offset, chunk, retries))
            return false;
        offset += size;
    }
    return SendWarpBlock(data, offset, 0, retries);
}

// ---- Markers and grid lines ----------------------------------------

namespace {

// The rows of the marker commands' result table.
enum class MarkerRow { Mode, Checked, Flagged, Unchecked };

// Negative results are returned unchanged, and -100 gets no message in the Mode row. From 0 up,
// Mode returns the answer byte and reports values above 1, Checked reports anything but 0, Flagged
// turns it into 0 or 1 without a message, and Unchecked ignores it.
qint32 MarkerResult(MarkerRow row, qint32 result)
{
    if (result < 0) {
        if (result == -3)
            ReportAnswer(result);
        else if (result == -100 && row != MarkerRow::Mode)
            ReportAnswer(result);
        else if (result != -100)
            ReportCommand(1);
        return result;
    }
    const quint8 value = Answer(6);
    switch (row) {
    case MarkerRow::Mode:
        if (value > 1)
            ReportAnswer(value);
        return value;
    case MarkerRow::Checked:
        if (value != 0)
            ReportAnswer(value);
        return value;
    case MarkerRow::Flagged: return value != 0 ? 1 : 0;
    case MarkerRow::Unchecked: return 0;
    }
    return 0;
}

// The long answer time-out around one marker operation.
class MarkerTimeout
{
public:
    // The destructor sets 1000 ms and not the earlier value. SendFrameChecked() and CheckReady()
    // set their own time before they send, so they do not depend on it.
    MarkerTimeout() { SetAckTimeout(10000); }
    ~MarkerTimeout() { SetAckTimeout(1000); }
};

// 03 D2 with data bytes, its length and checksum.
qint32 SendMarkerFrame(const QByteArray& payload)
{
    // The frame is five leading bytes, the payload and the checksum: a payload of 6 bytes makes a
    // frame of 12.
    const int n = payload.size();
    PutByte(0, 0x03);
    PutByte(1, 0xD2);
    PutByte(2, 0x00);
    PutByte(3, n >> 8);
    PutByte(4, n);
    std::memcpy(CommandBuffer.data() + 5, payload.constData(), static_cast<size_t>(n));
    CloseFrame(n + 6);
    return SendFrame();
}

QByteArray Payload(std::initializer_list<int> bytes)
{
    QByteArray payload;
    for (int value : bytes)
        payload.append(static_cast<char>(value & 0xFF));
    return payload;
}

} // namespace

qint32 SetMarkerMode(qint16 on)
{
    MarkerTimeout timeout;
    return MarkerResult(MarkerRow::Mode, SendMarkerFrame(Payload({0x00, on})));
}

// Runs under the time-out already in force, without the long one the other marker commands set.
qint32 SetMarkerColor(quint8 r, quint8 g, quint8 b)
{
    return MarkerResult(MarkerRow::Checked, SendMarkerFrame(Payload({0x01, r, g, b})));
}

qint32 DrawMarkerType1(qint16 id, qint16 x, qint16 y)
{
    MarkerTimeout timeout;
    // Coordinates go low byte first: x = 300 is sent as 2C 01.
    return MarkerResult(MarkerRow::Checked,
                        SendMarkerFrame(Payload({0x02, id, x, x >> 8, y, y >> 8})));
}

// Sends the points in frames of up to 1024 bytes, four bytes a point, and stops at the first
// result that is not 0. 2500 bytes go as 1024, 1024 and 452, with the point counts 256, 256 and
// 113.
qint32 DrawMarkerType2(const QByteArray& data, qint32 byteCount, qint32 /*pointCount*/)
{
    MarkerTimeout timeout;
    const qint32 total = qBound(0, byteCount, data.size());
    qint32 offset = 0;
    // The loop tests at its end, so empty data still send one frame with a count of 0.
    do {
        const qint32 n = qMin(1024, total - offset);
        QByteArray payload = Payload({0x03, 0x01, n / 4, (n / 4) >> 8});
        payload.append(data.mid(offset, n));
        const qint32 result = MarkerResult(MarkerRow::Flagged, SendMarkerFrame(payload));
        if (result != 0)
            return result;
        offset += n;
    } while (offset < total);
    return 0;
}

qint32 DeleteMarkerType2()
{
    MarkerTimeout timeout;
    return MarkerResult(MarkerRow::Unchecked, SendMarkerFrame(Payload({0x03, 0xFF, 0x00, 0x00})));
}

qint32 DrawGridLines(qint16 axis, qint32 byteCount)
{
    MarkerTimeout timeout;
    const QByteArray& bitmap = axis == 0 ? Qmsglobal::GridLinesX : Qmsglobal::GridLinesY;
    // What the frame takes: at most 4091 bitmap bytes.
    const qint32 n = qBound(0, qMin(byteCount, qint32(bitmap.size())), 4091);
    // The count is in bits: 160 bytes give 1280, sent as 00 05. Even 4091 bytes give 32728, which
    // fits the two bytes.
    QByteArray payload = Payload({0x05, axis == 0 ? 0 : 1, n * 8, (n * 8) >> 8});
    payload.append(bitmap.left(n));
    return MarkerResult(MarkerRow::Flagged, SendMarkerFrame(payload));
}

qint32 DeleteGridLines()
{
    MarkerTimeout timeout;
    return MarkerResult(MarkerRow::Checked, SendMarkerFrame(Payload({0x05, 0xFF, 0x00, 0x00})));
}

qint32 CalcLightTable(qint32 panelFlag, qint32 dotSpacing, qint32 gridH, qint32 gridV, float* x,
                      float* y)
{
    auto init = Bind<TableInitFunction>("CalcWpLightTableInit");
    auto table = Bind<TableFunction>("CalcWpLightTable");
    // Both entry points are needed before either is called, since the table is worked out from
    // what the first call sets.
    if (!init || !table)
        return kUnbound;
    init(panelFlag, dotSpacing, gridH, gridV);
    return table(x, y);
}

// ---- File transfer of the warp data ---------------------------------

QString TftpPortText = QStringLiteral("-p=69");

namespace {

using TransferFunction = int (*)(const char*, const char*, const char*, const char*, const char*,
                                 const char*);
using TransferResultFunction = int (*)();

std::unique_ptr<platform::ModuleLoader> g_Transfer;
QString g_TransferPath;

// A zero-filled array of size bytes holding at most size - 1 characters.
QByteArray FixedText(const QString& text, int size)
{
    // Leaves room for at least one zero, so the text is always terminated: "-c=3" in 17 bytes is
    // followed by 13 zeros.
    QByteArray bytes = text.toLocal8Bit().left(size - 1);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// One failure of the procedure itself (a number that is none, a module
// that cannot be called): text 293, the transfer ends.
bool TransferFailure()
{
    Qmsmsg::ShowTextBox(293, Qmsmsg::Icon::Critical);
    return false;
}

// 0 for a completed transfer; 1 when the module or its entry points are
// missing.
int CallTransfer(const QString& host, const QString& file, bool* called)
{
    *called = false;
    if (!g_Transfer) {
        g_Transfer = std::make_unique<platform::ModuleLoader>(TransferLibraryPath());
        if (!g_Transfer->Load())
            qWarning("Ormatftp could not be loaded: %s", qPrintable(g_Transfer->ErrorString()));
    }
    // Both are looked up before the transfer starts, because its outcome can only be fetched
    // through the second one; the return value of the first is not used.
    auto transfer = g_Transfer->Resolve<TransferFunction>("Ormatftp");
    auto result = g_Transfer->Resolve<TransferResultFunction>("OrmatftpResultGet");
    if (!transfer || !result)
        return 1;
    *called = true;
    const QByteArray name = FixedText(QStringLiteral("libormatftp.so"), 17);
    const QByteArray hostText = FixedText(QStringLiteral("-h=") + host, 33);
    const QByteArray portText = FixedText(TftpPortText, 17);
    const QByteArray fileText = FixedText(QStringLiteral("-f=") + file, 257);
    const QByteArray timeText = FixedText(QStringLiteral("-o=3000"), 17);
    const QByteArray countText = FixedText(QStringLiteral("-c=3"), 17);
    transfer(name.constData(), hostText.constData(), portText.constData(), fileText.constData(),
             timeText.constData(), countText.constData());
    return result();
}

} // namespace

// As with SetLibraryPath(), the next transfer loads the library anew, from the default path if
// this one is empty.
void SetTransferLibraryPath(const QString& path)
{
    if (g_Transfer) {
        g_Transfer->Unload();
        g_Transfer.reset();
    }
    g_TransferPath = path;
}

QString TransferLibraryPath()
{
    if (!g_TransferPath.isEmpty())
        return g_TransferPath;
    return platform::ModulePath(QStringLiteral("libormatftp.so"));
}

// Switches the projector's receiving on if needed, transfers the distortion file, compares
// checksums and only then has the data applied. Each step depends on the one before, so the first
// failure ends the procedure with false.
bool TransferWarpFile(quint16 checksum)
{
    const ToolSettings& s = Qmsglobal::Settings;
    // Four upper-case digits, since the comparison below is one of texts: 26 becomes "001A".
    const QString expected = QStringLiteral("%1").arg(checksum, 4, 16, QLatin1Char('0')).toUpper();
    QString answer;
    // Is the projector's receiving on?
    qint32 sending = 0;
    qint32 result = SendTextCommand(QStringLiteral("op cust.wp.send ?"), answer, 500);
    // An answer such as "op cust.wp.send = 1" gives 1. Without an equals sign the value stays 0
    // and receiving is switched on.
    const int equals = answer.indexOf(QLatin1Char('='));
    if (result == 0 && equals >= 0) {
        bool ok = false;
        sending = answer.mid(equals + 1).trimmed().toInt(&ok);
        if (!ok)
            return TransferFailure();
    }
    if (sending == 0 && SendTextCommand(QStringLiteral("op cust.wp.send = 1"), answer, 200) < 0)
        return false;
    bool called = false;
    const int transferred = CallTransfer(s.Lan2Address, Qmsfile::DistortionFilePath(), &called);
    // Separates a library that could not be called from a transfer that ran and failed, which gets
    // a message with the LAN2 settings.
    if (!called)
        return TransferFailure();
    if (transferred != 0) {
        Qmsmsg::Box box;
        box.textNumber = 103;
        box.icon = Qmsmsg::Icon::Warning;
        box.trailText = QStringLiteral("\n\nLAN2\n    IP Address  = ") + s.Lan2Address +
                        QStringLiteral("\n    Subnet Mask = ") + s.Lan2SubnetMask;
        Qmsmsg::ShowBox(box);
        return false;
    }
    result = SendTextCommand(QStringLiteral("op cust.wp.ck.sum ?"), answer, 400);
    if (result < 0)
        return false;
    QString received;
    // Skips the four characters of "= 0x", so "= 0x001A" gives "001A". Without them the text stays
    // empty and can never match.
    const int mark = answer.indexOf(QStringLiteral("= 0x"));
    if (result == 0 && mark >= 0)
        received = answer.mid(mark + 4).trimmed();
    // Data whose checksum differs are not applied.
    if (received != expected) {
        Qmsmsg::Box box;
        box.icon = Qmsmsg::Icon::Warning;
        box.text = QStringLiteral("Check Sum Error\n\nLAN2\nApplication Check Sum = ") + expected +
                   QStringLiteral("\nop cust.wp.ck.sum ?   = ") + received;
        Qmsmsg::ShowBox(box);
        return false;
    }
    if (SendTextCommand(QStringLiteral("op cust.wp.play"), answer, 200) < 0)
        return false;
    // The data are applied by now, so a failure here does not change the result.
    if (TargetMemory == 255)
        SendTextCommand(QStringLiteral("op cust.wp.send = 0"), answer, 200);
    return true;
}

// Takes a finished frame, checksum included, and cuts it at the size of the buffer.
void SetFrame(const QByteArray& frame)
{
    const int length = qMin(frame.size(), CommandBufferSize);
    std::memcpy(CommandBuffer.data(), frame.constData(), static_cast<size_t>(length));
    CommandLength = length;
}

// Returns a copy, so later commands do not change it. After SendFrameChecked() it is the caller's
// frame and not the status request.
QByteArray LastFrame()
{
    return QByteArray(reinterpret_cast<const char*>(CommandBuffer.data()), CommandLength);
}

} // namespace Qmscom

namespace Qmsglobal {

// Keeps OpenProjector() from connecting, as the demo setting does, without touching the settings.
bool LinkDemo = false;

bool OpenProjector()
{
    if (Settings.DemoMode == 1 || LinkDemo)
        return false;
    // Without an address there is nothing to call, and the caller gets false without a message; a
    // failed CommOpen() shows its own.
    if (Settings.ConnectDevice == 1 && Settings.IPAddress.isEmpty())
        return false;
    if (!Qmscom::CommOpen())
        return false;
    Qmscom::ProjectorConnected = true;
    Qmsmsg::PendingCommState = 1;
    return true;
}

// Can be called again after a command has closed the connection on -3, so callers may end with it
// on every path.
void CloseProjector()
{
    // Nothing to close after a failed open (nor in demo mode, where
    // Ormalink is never called): the old handle is not ours any more.
    if (Qmscom::ProjectorConnected)
        Qmscom::CommClose();
    Qmscom::ProjectorConnected = false;
}

// Only picks the value; the library gets it with the next CheckReady() or SendFrameChecked(). An
// unknown kind of connection keeps the previous time.
void SelectAckTimeout()
{
    switch (Settings.ConnectDevice) {
    case 0: Qmscom::AnswerTimeOut = Settings.SerialTimeOut; break;
    case 1: Qmscom::AnswerTimeOut = Settings.LANTimeOut; break;
    case 2: Qmscom::AnswerTimeOut = Settings.USBTimeOut; break;
    default: break;
    }
}

bool CheckProjectorReady()
{
    return Qmscom::CheckReady(Qmscom::AnswerTimeOut);
}

} // namespace Qmsglobal
