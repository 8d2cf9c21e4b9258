/*
 * Speaks to the projector through the Ormalink library, which is loaded on first use. A command is
 * laid into the shared CommandBuffer, sent by SendFrame or SendFrameChecked, and its answer is
 * read by position from the shared AnswerBuffer, so an answer must be taken before the next
 * command goes out. Negative results are failures; most are reported through Qmsmsg, and for many
 * commands -3 also closes the projector. The Qmsglobal functions at the end open and close the
 * connection and choose the time-out from the settings.
 */
#include "warpline/app/Qmscom.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstring>
#include <memory>

#include "libs/ormalink/ormalink.h"
#include "warpline/app/QmsmsgShell.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"

namespace Qmscom {

// Set by a successful CommOpen and not cleared by CommClose; ProjectorConnected tells whether it
// counts.
qint32 ProjectorHandle = 0;
bool ProjectorConnected = false;
// Written only when an open fails; a later success leaves the old code in place.
qint16 LastOpenError = 0;
qint32 AnswerTimeOut = 3000;
std::array<quint8, CommandBufferSize> CommandBuffer{};
qint32 CommandLength = 0;
std::array<quint8, AnswerBufferSize> AnswerBuffer{};
qint32 AnswerLength = 0;
qint16 CurrentCorrectionMode = 0;
// True when the last WriteGeometricMode frame was answered with -123, which is not reported as an
// error there.
bool CommandRejected = false;
qint16 TargetMemory = 255;

namespace {

using OpenFunction = int (*)(int, const char*, const char*, int);
using CloseFunction = int (*)(int);
using TimeoutFunction = int (*)(int);
using AnyFunction = int (*)(int, const unsigned char*, int, unsigned char*, int*);
using AnyExFunction = int (*)(int, const unsigned char*, int, unsigned char*, int*, int);
using IdleFunction = int (*)(OrmalinkIdleCallback, void*);

// Result of a call whose entry point could not be bound.
constexpr int kUnbound = -8;

struct Ormalink
{
    std::unique_ptr<QLibrary> library;
    bool tried = false;
    OpenFunction open = nullptr;
    CloseFunction close = nullptr;
    TimeoutFunction timeout = nullptr;
    AnyFunction any = nullptr;
    AnyExFunction anyEx = nullptr;
};

Ormalink g_Link;
QString g_LibraryPath;
// Counts the attempts to bind an entry point, including those that fail because the library is not
// loaded.
int g_CallCount = 0;

// Given to the library as its idle callback. Each call handles waiting Qt events for about 10 ms
// at most, so their handlers run inside it and may find the shared buffers in use.
void PumpEvents(void*)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Returns null when the library or the name is missing; the callers turn that into kUnbound. T
// must match the signature of the entry point, as the cast checks nothing.
template <typename T> T Bind(const char* name)
{
    ++g_CallCount;
    if (!g_Link.library) {
        // The object is kept even when loading fails, so the warning comes once and loading is not
        // tried again until SetLibraryPath drops it.
        g_Link.library = std::make_unique<QLibrary>(LibraryPath());
        if (!g_Link.library->load())
            qWarning("Ormalink could not be loaded: %s", qPrintable(g_Link.library->errorString()));
        else if (auto idle =
                     reinterpret_cast<IdleFunction>(g_Link.library->resolve("PJSetIdleCallback")))
            idle(&PumpEvents, nullptr);
    }
    if (!g_Link.library->isLoaded())
        return nullptr;
    return reinterpret_cast<T>(g_Link.library->resolve(name));
}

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
    // Stays 0 when the function is not bound, so no length of an earlier answer is left behind.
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
    // Kept within the buffer because SendTextCommand walks the answer by this length.
    AnswerLength = qBound(0, answerLength, AnswerBufferSize);
    return result;
}

quint8 Answer(int index)
{
    return AnswerBuffer[static_cast<size_t>(index)];
}

// Bytes behind the new length keep their old contents; only CommandLength says where the frame
// ends. Fixed frames passed here already carry their checksum as the last byte.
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
    // The sum wraps at one byte: 03 B1 00 00 02 BE 01 adds up to 175h, so 75h is appended.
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

} // namespace

void SetLibraryPath(const QString& path)
{
    // Without dropping the loaded library, Bind would go on using it and the new path would have
    // no effect.
    if (g_Link.library) {
        g_Link.library->unload();
        g_Link.library.reset();
    }
    g_LibraryPath = path;
}

QString LibraryPath()
{
    if (!g_LibraryPath.isEmpty())
        return g_LibraryPath;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libormalink.so"));
}

int OrmalinkCallCount()
{
    return g_CallCount;
}

qint32 BitRate(qint16 comSpeed)
{
    switch (comSpeed) {
    case 0: return 4800;
    case 1: return 9600;
    case 2: return 19200;
    case 4: return 115200;
    // Covers 3, which has no case of its own, as well as unknown values.
    default: return 38400;
    }
}

QPair<QString, QString> OpenTexts()
{
    const ToolSettings& s = Qmsglobal::Settings;
    switch (s.ConnectDevice) {
    case 0:
        // The settings count ports and USB devices from 0, the names from 1: ComPort 0 gives COM1.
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
    // Cut to 16 so that the last of the 17 bytes stays zero and ends the text.
    const QByteArray a = texts.first.toLatin1().left(16);
    const QByteArray b = texts.second.toLatin1().left(16);
    std::memcpy(first, a.constData(), static_cast<size_t>(a.size()));
    std::memcpy(second, b.constData(), static_cast<size_t>(b.size()));
    const int result = CallOpen(Qmsglobal::Settings.ConnectDevice, first, second, 1);
    if (result < 0) {
        Qmsmsg::ShowError(1, result);
        LastOpenError = static_cast<qint16>(result);
        return false;
    }
    ProjectorHandle = result;
    return true;
}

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

qint32 SendFrame()
{
    return CallAny(CommandLength);
}

// True means ready and leaves status alone. A projector that answers but is not ready sets status
// to 4, while a failed command leaves it as it was; a caller that starts with 0 can so tell the
// two apart.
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
    // Only a projector that answered gets here. The known status is handed on, so a model without
    // the geometric request is not asked for it again. Code 3 is reported for 0 and -2; for -1
    // nothing is added here.
    if (status == 4) {
        const qint16 read = ReadGeometricMode(false, 4);
        if (read == 0 || read == -2)
            ReportCommand(3);
    }
    return false;
}

// Returns -1 when the time-out cannot be set, -1000 when the projector is not ready, otherwise the
// result of the frame itself.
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
            // Must be the unguarded read: the guarded one would call this function again and, with
            // a projector that stays busy, never come to an end.
            const qint16 read = ReadGeometricMode(false, 4);
            if (read == 0 || read == -2)
                ReportCommand(3);
        }
        // Put back although nothing is sent, so that LastFrame gives the caller's frame and not
        // the one of the check.
        CommandBuffer = frame;
        CommandLength = length;
        return -1000;
    }
    CommandBuffer = frame;
    CommandLength = length;
    return SendFrame();
}

// Returns 0 when the read went through, -2 when the projector refused it or is known not to be
// ready, and -1 otherwise. A status of 4 from the caller saves the status query for models without
// this request.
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
    // Only a result of exactly 0 brings a new mode; a positive one counts as success but keeps the
    // old mode.
    if (result == 0) {
        CurrentCorrectionMode = Answer(6);
        return 0;
    }
    if (result > 0)
        return 0;
    // Every failed read leaves the mode at 1, whatever it was before.
    CurrentCorrectionMode = 1;
    switch (result) {
    case -3:
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
        return -1;
    case -100: ReportAnswer(result); return -1;
    case -123: return -2;
    case -1000: return -1;
    default: ReportCommand(1); return -1;
    }
}

bool WriteGeometricMode()
{
    if (!ProjectorConnected)
        return false;
    const qint32 code = ModelCode();
    if (Profile::GetUnsupportGeometricCorrectionRequest(code) == 1) {
        // A model without the request takes the mode as a text command if it has the second LAN
        // kind; otherwise nothing is sent and the call still succeeds.
        if (Profile::GetLan2(code) != 1)
            return true;
        QString answer;
        return SendTextCommand(QStringLiteral("op warp.cust = ") +
                                   QString::number(CurrentCorrectionMode),
                               answer, 200) >= 0;
    }
    CommandRejected = false;
    // The mode varies, so the checksum has to be calculated here.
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
    default: ReportCommand(1); break;
    }
    return false;
}

// Any value other than 1 sends the second frame. The result is dropped, so the caller does not
// learn whether the command arrived.
void SetPictureMute(qint16 on)
{
    if (!ProjectorConnected)
        return;
    if (on == 1)
        SetBytes({0x02, 0x10, 0x00, 0x00, 0x00, 0x12});
    else
        SetBytes({0x02, 0x11, 0x00, 0x00, 0x00, 0x13});
    SendFrameChecked(AnswerTimeOut);
}

bool SendEnableCommand(qint16 geometricType)
{
    if (!ProjectorConnected)
        return false;
    // Any type other than 1 gets the second frame.
    if (geometricType == 1)
        SetBytes({0x02, 0x0F, 0x00, 0x00, 0x02, 0xDA, 0x00, 0xED});
    else
        SetBytes({0x03, 0x10, 0x00, 0x00, 0x05, 0x5A, 0x08, 0x00, 0x01, 0x00, 0x7B});
    const qint32 result = SendFrameChecked(AnswerTimeOut);
    if (result >= 0)
        return true;
    if (result == -3 || result == -100)
        ReportAnswer(result);
    else
        ReportCommand(1);
    if (result == -3)
        Qmsglobal::CloseProjector();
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

qint32 ReadModelInfo(quint8& code1, quint8& code2, quint8& code3, QString& modelName)
{
    SetBytes({0x00, 0xBF, 0x00, 0x00, 0x01, 0x00, 0xC0});
    const qint32 result = SendFrame();
    if (result < 0)
        return ReadResult(result);
    // The outputs are touched only after a good answer. The name takes bytes 8 to 16, at most nine
    // characters, and ends early at a zero byte.
    code1 = Answer(7);
    code2 = Answer(17);
    code3 = Answer(18);
    modelName.clear();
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
// code 4, the others command code 1.
qint32 ItemFailure(qint32 result)
{
    if (result == -3) {
        ReportAnswer(result);
        Qmsglobal::CloseProjector();
    } else if (result == -100) {
        ReportCommand(4);
    } else {
        ReportCommand(1);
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
    value = Answer(6);
    // The value has already been stored by then, so after -1 the caller must not use it.
    if (value > 6) {
        ReportCommand(4);
        return -1;
    }
    return 0;
}

qint32 WriteProjectorMode()
{
    SetBytes({0x03, 0xC9, 0x00, 0x00, 0x02, 0x1E, 0x06, 0xF2});
    const qint32 result = SendFrame();
    if (result < 0)
        return ItemFailure(result);
    // A refusal comes back as the positive answer byte: callers must compare with 0, not just look
    // for negative results.
    if (Answer(6) != 0) {
        ReportCommand(4);
        return Answer(6);
    }
    return 0;
}

qint32 SendTextCommand(const QString& text, QString& answer, qint32 idleMs)
{
    // The line end is added before the cut, so a text that fills the buffer loses it.
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toLatin1().left(CommandBufferSize);
    std::memcpy(CommandBuffer.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    CommandLength = bytes.size();
    qint32 result = CallAnyEx(CommandLength, idleMs);
    answer.clear();
    if (result < 0) {
        ReportCommand(1);
        return result;
    }
    // Leaves out the last two bytes: an answer of 5 bytes gives 3 characters, one of 2 or fewer
    // gives an empty text.
    for (int i = 0; i <= AnswerLength - 3; ++i)
        answer.append(QChar(Answer(i)));
    // The exchange itself succeeded, so the refusal is found only in the text; it becomes -100,
    // and the answer stays filled.
    if (answer.contains(QStringLiteral("Unknown Command"), Qt::CaseInsensitive)) {
        result = -100;
        ReportAnswer(result);
    }
    return result;
}

void SetFrame(const QByteArray& frame)
{
    // A longer frame is cut to the buffer without notice.
    const int length = qMin(frame.size(), CommandBufferSize);
    std::memcpy(CommandBuffer.data(), frame.constData(), static_cast<size_t>(length));
    CommandLength = length;
}

QByteArray LastFrame()
{
    // A copy, so later commands do not change it.
    return QByteArray(reinterpret_cast<const char*>(CommandBuffer.data()), CommandLength);
}

} // namespace Qmscom

namespace Qmsglobal {

// Demo mode and a LAN connection without an address return false without a message; a failed open
// has been reported by CommOpen.
bool OpenProjector()
{
    if (Settings.DemoMode == 1)
        return false;
    if (Settings.ConnectDevice == 1 && Settings.IPAddress.isEmpty())
        return false;
    if (!Qmscom::CommOpen())
        return false;
    Qmscom::ProjectorConnected = true;
    Qmsmsg::PendingCommState = 1;
    return true;
}

void CloseProjector()
{
    Qmscom::CommClose();
    // Cleared whatever the close returned, so the commands that test it stop at once.
    Qmscom::ProjectorConnected = false;
}

void SelectAckTimeout()
{
    switch (Settings.ConnectDevice) {
    case 0: Qmscom::AnswerTimeOut = Settings.SerialTimeOut; break;
    case 1: Qmscom::AnswerTimeOut = Settings.LANTimeOut; break;
    case 2: Qmscom::AnswerTimeOut = Settings.USBTimeOut; break;
    // An unknown device keeps the time-out chosen before.
    default: break;
    }
}

bool CheckProjectorReady()
{
    return Qmscom::CheckReady(Qmscom::AnswerTimeOut);
}

} // namespace Qmsglobal
