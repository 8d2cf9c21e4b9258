/*
 * Answers the engine's signals as a page with two projectors would, so that a run can go from
 * start to end without widgets or devices. Attach ties each signal to a handler that records the
 * event, changes a projector record or the capture bytes, and last sets the UI state that tells
 * the engine the outcome. Projector requests share one path, f_Request, where the scripted replies
 * and the test's hook come in; captures and camera settings have handlers of their own. The engine
 * also calls the host directly from its own thread, so the event list is kept under a mutex and
 * record reads are moved to the host's thread. The host's thread must therefore run its event loop
 * while the engine works.
 */
#include "FakeAutoAdjustHost.h"

#include <QMetaObject>
#include <QPainter>
#include <QThread>

#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustTargetCopy.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "base/ConnectionState.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

namespace {

QString ShippedProfilePath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

} // namespace

FakeAutoAdjustHost::FakeAutoAdjustHost(quint32 modelCode)
    : m_Profiles(new CProfileList(ShippedProfilePath()))
{
    CModelProfile* profile = nullptr;
    // The code is taken apart from the high byte down: the default 0x190010FF gives 0x19, 0x00,
    // 0x10 and 0xFF. The casts to uchar drop the higher bits left by each shift.
    m_Profiles->FindModel(uchar(modelCode >> 24), uchar(modelCode >> 16), uchar(modelCode >> 8),
                          uchar(modelCode), &profile);
    const int ids[2] = {Pj1Id, Pj2Id};
    for (int i = 0; i < 2; ++i) {
        auto* record = new CProjectorData(m_Profiles.get(), ids[i]);
        record->m_ModelProfile = profile;
        record->m_ConnectionState = ConnectionConnected;
        record->m_LampMode.SetInt(0);
        record->m_ShutterMode.SetInt(1);
        record->m_EdgeBlendingMode.SetInt(1);
        record->m_MarkerMode.SetInt(0);
        record->m_InputTerminalCode.SetInt(0xA1);
        record->m_UniformityColumns.SetInt(5);
        record->m_UniformityRows.SetInt(4);
        for (QVector<CVariantParameter>* list :
             {&record->m_GammaTone0, &record->m_GammaTone1, &record->m_GammaTone2}) {
            // Six points per colour, all zero; f_ApplyAsProjector lengthens a list when a later
            // point is written.
            list->resize(6);
            for (CVariantParameter& value : *list)
                value.SetChar(0);
        }
        m_Records[i] = record;
    }
    if (profile)
        settings.shutterOnAfterWait = profile->ShutterOnAfterWait;
}

FakeAutoAdjustHost::~FakeAutoAdjustHost()
{
    // The records were built with a plain pointer to the profile set. Deleting them in the body
    // lets them go while m_Profiles still exists, since members are destroyed after it.
    delete m_Records[0];
    delete m_Records[1];
}

// The reply carries no edit, so a queued Ack still has the request's usual effect on the record.
void FakeAutoAdjustHost::QueueAnswer(const QString& signal, Answer answer)
{
    Reply reply;
    reply.answer = answer;
    QueueReply(signal, reply);
}

// One connection per engine signal; each runs queued on this object's
// thread, as the page's slots do.
#define FAKE_REQUEST_0(sig)                                                                        \
    connect(engine, &AutoAdjustThread::sig, this,                                                  \
            [this](int a) { f_Request(QStringLiteral(#sig), {a}); })
// The digit in the macro's name counts the arguments after the target id, so this one takes two
// ints. The signal's own name, made into text, becomes the event name that SetReply, QueueReply
// and f_ApplyAsProjector match.
#define FAKE_REQUEST_1(sig)                                                                        \
    connect(engine, &AutoAdjustThread::sig, this, [this](int a, int b) {                           \
        f_Request(QStringLiteral(#sig), {a, b});                                                   \
    })
#define FAKE_REQUEST_2(sig)                                                                        \
    connect(engine, &AutoAdjustThread::sig, this, [this](int a, int b, int c) {                    \
        f_Request(QStringLiteral(#sig), {a, b, c});                                                \
    })
#define FAKE_REQUEST_3(sig)                                                                        \
    connect(engine, &AutoAdjustThread::sig, this, [this](int a, int b, int c, int d) {             \
        f_Request(QStringLiteral(#sig), {a, b, c, d});                                             \
    })

// Call it once per engine: a second call would connect every handler again, and each emission
// would be recorded and answered twice.
void FakeAutoAdjustHost::Attach(AutoAdjustThread* engine)
{
    connect(engine, &AutoAdjustThread::sigCaptureStartToUI, this, [this](int mode) {
        f_Record(QStringLiteral("sigCaptureStartToUI"), {mode});
        if (mode == 2)
            SetUIState(2);
        else if (mode == 3)
            SetUIState(3);
        // The capture is marked not ready before the frame is made. On success the bytes go into
        // m_Capture first, then the mark is cleared, and state 4 comes last, so that whoever waits
        // for that state finds the new bytes in GetCaptureData.
        SetCaptureNotReady(1);
        QByteArray bytes;
        if (captureBytes) {
            // These bytes are passed on unencoded and frameSource is not asked, so a test can hand
            // over data that is no valid picture.
            bytes = captureBytes(mode);
        } else {
            const QImage frame = frameSource ? frameSource(mode) : QImage();
            if (!frame.isNull())
                bytes = EncodeCaptureBmp(ToCaptureFrame(frame));
        }
        // As on the page: a frame or a capture error ends the capture; a
        // camera error leaves the camera not ready.
        if (captureAnswer == 4 && !bytes.isEmpty()) {
            m_Capture = bytes;
            SetCaptureNotReady(0);
            SetUIState(4);
        } else {
            if (captureAnswer != 6)
                SetCaptureNotReady(0);
            // An answer of 4 without bytes turns into 5, while 5 and 6 are sent as they are even
            // when a frame was made. m_Capture then keeps the bytes of the last good capture.
            SetUIState(captureAnswer == 4 ? 5 : captureAnswer);
        }
    });
    connect(engine, &AutoAdjustThread::sigAdjustFinishToUI, this,
            [this]() { f_Record(QStringLiteral("sigAdjustFinishToUI"), {}); });
    connect(engine, &AutoAdjustThread::sigSetProgressRateToUI, this, [this](int value) {
        f_Record(QStringLiteral("sigSetProgressRateToUI"), {value});
        if (onProgress)
            onProgress(value);
        SetUIState(11);
    });
    connect(engine, &AutoAdjustThread::sigFrameDetectionFinishToUI, this, [this]() {
        f_Record(QStringLiteral("sigFrameDetectionFinishToUI"), {});
        // With closeFrameTest off no state is set here, and the test has to set 19 itself to close
        // the message.
        if (closeFrameTest)
            SetUIState(19);
    });
    // Each connection below keeps its own copy of this lambda, so it may outlive Attach. The value
    // is stored before state 13 is set, and a frame source that reads exposureValue or gainValue
    // for the next capture sees the new setting. The exposure mode is recorded but not kept.
    auto camera = [this](const QString& name, int value) {
        f_Record(name, {value});
        if (name == QLatin1String("sigSetExposureValue"))
            exposureValue = value;
        else if (name == QLatin1String("sigSetGainValue"))
            gainValue = value;
        if (answerCamera)
            SetUIState(13);
    };
    connect(engine, &AutoAdjustThread::sigSetExposureValue, this,
            [camera](int v) { camera(QStringLiteral("sigSetExposureValue"), v); });
    connect(engine, &AutoAdjustThread::sigSetExposureMode, this,
            [camera](int v) { camera(QStringLiteral("sigSetExposureMode"), v); });
    connect(engine, &AutoAdjustThread::sigSetGainValue, this,
            [camera](int v) { camera(QStringLiteral("sigSetGainValue"), v); });

    FAKE_REQUEST_2(sigPJGetRefWhiteBalance);
    // Written out because the last argument is a bool, which the macros, made for ints, would
    // record as a number.
    connect(engine, &AutoAdjustThread::sigPJSetGainRefWhiteBalanceAdjust, this,
            [this](int a, int b, int c, bool d) {
                f_Request(QStringLiteral("sigPJSetGainRefWhiteBalanceAdjust"), {a, b, c, d});
            });
    FAKE_REQUEST_1(sigPJGetEdgeBlendingRange);
    FAKE_REQUEST_2(sigPJGetEdgeBlendingBlackLevel);
    FAKE_REQUEST_1(sigPJSetEdgeBlendingMode);
    FAKE_REQUEST_3(sigPJSetEdgeBlendingBlackLevel);
    FAKE_REQUEST_1(sigPJSetEdgeBlendingMarkerRequest);
    FAKE_REQUEST_2(sigPJSetTestPatternType);
    FAKE_REQUEST_1(sigPJSetGammaToneMode);
    FAKE_REQUEST_2(sigPJGetGammaToneValue);
    FAKE_REQUEST_3(sigPJSetGammaToneValue);
    FAKE_REQUEST_1(sigPJSaveGammaTone);
    connect(engine, &AutoAdjustThread::sigPJSetLightAdjust, this, [this](int a, int b, bool c) {
        f_Request(QStringLiteral("sigPJSetLightAdjust"), {a, b, c});
    });
    FAKE_REQUEST_0(sigPJGetLampMode);
    FAKE_REQUEST_1(sigPJSetLightMode);
    FAKE_REQUEST_0(sigPJGetShutterMode);
    FAKE_REQUEST_1(sigPJSetShutter);
    FAKE_REQUEST_1(sigPJSetUniformityMode);
    connect(engine, &AutoAdjustThread::sigPJGetUniformityParamRequest, this,
            [this](int a, int b, int c, int d, int e, int f, int g) {
                f_Request(QStringLiteral("sigPJGetUniformityParamRequest"), {a, b, c, d, e, f, g});
            });
    connect(engine, &AutoAdjustThread::sigPJSetUniformityParamRequest, this,
            [this](int a, int b, int c, int d, int e, int f, int g, QList<int> values) {
                // The cell values become one nested list, read back as args.value(7).toList(), so
                // the seven arguments before it keep their places however many cells are sent.
                QVariantList list;
                for (int v : values)
                    list << v;
                f_Request(QStringLiteral("sigPJSetUniformityParamRequest"),
                          {a, b, c, d, e, f, g, list});
            });
    FAKE_REQUEST_1(sigPJSaveUniformityRequest);
    FAKE_REQUEST_0(sigPJGetOrientation);
    FAKE_REQUEST_1(sigPJSetGainPresetRequest);
    FAKE_REQUEST_1(sigPJSetGainGammaCorrectionRequest);
    FAKE_REQUEST_1(sigPJSetGainGammaSettingsRequest);
    FAKE_REQUEST_0(sigPJGetInputRequest);
    FAKE_REQUEST_1(sigPJSetInputRequest);
    FAKE_REQUEST_1(sigPJSetMarkerModeRequest);
    FAKE_REQUEST_2(sigPJGetDynamicContrast);
    FAKE_REQUEST_3(sigPJSetDynamicContrast);
    // Sent without a wait: recorded, never answered.
    connect(engine, &AutoAdjustThread::sigPJSetUniformityGridRequest, this,
            [this](int a, int b, int c) {
                f_Record(QStringLiteral("sigPJSetUniformityGridRequest"), {a, b, c});
            });
}

#undef FAKE_REQUEST_0
#undef FAKE_REQUEST_1
#undef FAKE_REQUEST_2
#undef FAKE_REQUEST_3

void FakeAutoAdjustHost::f_Record(const QString& name, const QVariantList& args)
{
    // Signal handlers add events from the host's thread and direct host calls from the caller's,
    // so the recorded order is the order in which they take this lock.
    QMutexLocker lock(&m_EventsMutex);
    m_Events.append(Event{name, args});
}

// Queued replies are used up first, then the lasting one applies; a signal with neither gets a
// default Reply, which is Ack. With Refuse queued once over a lasting Silent, the first request is
// refused and the later ones stay unanswered.
FakeAutoAdjustHost::Reply FakeAutoAdjustHost::f_NextReply(const QString& name)
{
    auto once = m_Once.find(name);
    if (once != m_Once.end() && !once->isEmpty())
        return once->dequeue();
    return m_Defaults.value(name);
}

void FakeAutoAdjustHost::f_Request(const QString& name, const QVariantList& args)
{
    f_Record(name, args);
    // The relay's part: the request is pending for its target.
    SetUIState(7);
    SetPendingTargetId(args.value(0).toInt());
    if (onRequest)
        onRequest(Event{name, args});
    // Fetched after onRequest has run, so the hook can still script the answer to the very request
    // it was called for.
    const Reply reply = f_NextReply(name);
    CProjectorData* record = f_RecordById(args.value(0).toInt());
    // Only an acknowledged request changes the record, and it does so before state 8 is set, so
    // the engine reads the new values when it wakes. An edit takes the place of the built-in
    // effect, the pattern level included.
    if (reply.answer == Answer::Ack) {
        if (reply.edit) {
            if (record)
                reply.edit(*record, args);
        } else {
            f_ApplyAsProjector(name, args);
        }
    }
    // Refuse and Error look the same to the engine, both as state 9. Silent leaves state 7 with
    // its target pending, as with a projector that does not reply.
    switch (reply.answer) {
    case Answer::Ack: SetUIState(8); break;
    case Answer::Refuse:
    case Answer::Error: SetUIState(9); break;
    case Answer::Silent: break;
    }
}

CProjectorData* FakeAutoAdjustHost::f_RecordById(int id)
{
    // Looks up by setting number, not by index: 7 finds the second record, and an id of neither
    // record gives null.
    for (CProjectorData* record : m_Records) {
        if (record && record->m_SettingNumber == id)
            return record;
    }
    return nullptr;
}

// Requests without a branch here, such as the get and save ones, change nothing but are still
// acknowledged by f_Request.
void FakeAutoAdjustHost::f_ApplyAsProjector(const QString& name, const QVariantList& args)
{
    CProjectorData* record = f_RecordById(args.value(0).toInt());
    if (!record)
        return;
    // An argument that is not there reads as 0, because value() then gives an invalid QVariant.
    auto arg = [&args](int i) { return args.value(i).toInt(); };
    auto setGain = [record](int id, int value) {
        if (CGainInfo* gain = record->GetGainInfo(id))
            gain->m_Current.SetInt(value);
    };
    if (name == QLatin1String("sigPJSetTestPatternType")) {
        // UseRectangles reads this level to decide which rectangles are lit.
        m_PatternLevel[record == m_Records[0] ? 0 : 1] = arg(2);
    } else if (name == QLatin1String("sigPJSetShutter")) {
        // The record holds the reverse of the request: asking for 0 stores 1, and any other value
        // stores 0.
        record->m_ShutterMode.SetInt(arg(1) == 0 ? 1 : 0);
    } else if (name == QLatin1String("sigPJSetEdgeBlendingMode")) {
        record->m_EdgeBlendingMode.SetInt(arg(1));
    } else if (name == QLatin1String("sigPJSetMarkerModeRequest")) {
        // Mode 255 changes nothing; the reply carries the mode in force.
        if (arg(1) != 255)
            record->m_MarkerMode.SetInt(arg(1));
    } else if (name == QLatin1String("sigPJSetGammaToneMode")) {
        record->m_GammaToneMode.SetInt(arg(1));
    } else if (name == QLatin1String("sigPJSetUniformityMode")) {
        record->m_UniformityMode.SetInt(arg(1));
    } else if (name == QLatin1String("sigPJSetGammaToneValue")) {
        QVector<CVariantParameter>* lists[3] = {&record->m_GammaTone0, &record->m_GammaTone1,
                                                &record->m_GammaTone2};
        // The value comes before the point and the colour. Arguments 3, 20, 6, 1 set point 6 of
        // m_GammaTone1 to 20 on the projector with id 3, and the list of six first grows to seven.
        const int point = arg(2);
        const int color = arg(3);
        if (color >= 0 && color < 3 && point >= 0) {
            if (lists[color]->size() <= point)
                lists[color]->resize(point + 1);
            (*lists[color])[point].SetChar(char(arg(1)));
        }
    } else if (name == QLatin1String("sigPJSetEdgeBlendingBlackLevel")) {
        // An area or channel that the record does not have is skipped, and the request is still
        // acknowledged.
        if (arg(1) >= 0 && arg(1) < record->m_BlackLevelAreas.size()) {
            if (CParamGroup5* group = record->m_BlackLevelAreas[arg(1)].GetChannel(arg(2)))
                group->m_Current.SetInt(arg(3));
        }
    } else if (name == QLatin1String("sigPJSetGainRefWhiteBalanceAdjust")) {
        // The channel goes into the low bits of the gain id: 2 gives 0x3A02. An id the record does
        // not know is ignored by setGain.
        setGain(0x3A00 | arg(1), arg(2));
    } else if (name == QLatin1String("sigPJSetDynamicContrast")) {
        // Here the argument forms the high byte, so 0x12 gives gain id 0x1200. The value is the
        // fourth argument; the third is only recorded.
        setGain(arg(1) << 8, arg(3));
    } else if (name == QLatin1String("sigPJSetLightAdjust")) {
        setGain(0x9600, arg(1));
    } else if (name == QLatin1String("sigPJSetInputRequest")) {
        record->m_InputTerminalCode.SetInt(arg(1));
    }
}

QList<FakeAutoAdjustHost::Event> FakeAutoAdjustHost::Events() const
{
    QMutexLocker lock(&m_EventsMutex);
    // The copy is made while the lock is still held, so the caller can go through it while the
    // engine adds more events.
    return m_Events;
}

QList<FakeAutoAdjustHost::Event> FakeAutoAdjustHost::EventsNamed(const QString& name) const
{
    QList<Event> named;
    // Loops over a copy, so the mutex is free during the search and events added meanwhile are not
    // seen.
    for (const Event& event : Events()) {
        if (event.name == name)
            named << event;
    }
    return named;
}

QStringList FakeAutoAdjustHost::EventNames() const
{
    QStringList names;
    for (const Event& event : Events())
        names << event.name;
    return names;
}

void FakeAutoAdjustHost::ClearEvents()
{
    // Only the events go; scripted replies, pattern levels and the last capture stay.
    QMutexLocker lock(&m_EventsMutex);
    m_Events.clear();
}

QList<FakeAutoAdjustHost::Event> FakeAutoAdjustHost::Requests() const
{
    QList<Event> requests;
    for (const Event& event : Events()) {
        // The prefix also matches sigPJSetUniformityGridRequest, which is recorded but gets no
        // answer.
        if (event.name.startsWith(QLatin1String("sigPJ")))
            requests << event;
    }
    return requests;
}

void FakeAutoAdjustHost::UseRectangles(const QRect& pj1, const QRect& pj2)
{
    // Replaces any frame source set before. The rectangles are copied, but the pattern levels are
    // read at each capture, so one setup follows the whole run: levels of 30 and 0 show the first
    // rectangle alone. Before any test pattern both levels are -1 and the frame is black.
    frameSource = [this, pj1, pj2](int) {
        QImage frame(640, 480, QImage::Format_RGB888);
        frame.fill(Qt::black);
        const QRect rects[2] = {pj1, pj2};
        QPainter painter(&frame);
        for (int i = 0; i < 2; ++i) {
            if (m_PatternLevel[i] > 0 && rects[i].isValid())
                painter.fillRect(rects[i], Qt::white);
        }
        return frame;
    };
}

void FakeAutoAdjustHost::GetViewfinderResolution(int* width, int* height) const
{
    if (width)
        *width = viewfinder.width();
    if (height)
        *height = viewfinder.height();
}

void FakeAutoAdjustHost::GetShutterSpeedRange(int* first, int* last) const
{
    if (first)
        *first = shutterFirst;
    if (last)
        *last = shutterLast;
}

QByteArray FakeAutoAdjustHost::GetCaptureData() const
{
    return m_Capture;
}

void FakeAutoAdjustHost::GetResultLabelSize(int* width, int* height) const
{
    if (width)
        *width = 640;
    if (height)
        *height = 480;
}

// A direct call is needed on the host's own thread, where a blocking queued call would wait for
// itself for ever. From another thread the caller sleeps until the lambda has run, which is why it
// may fill the local by reference.
CAutoAdjustTargetValues FakeAutoAdjustHost::ReadTarget(int id)
{
    // The copy is made on this object's thread, as the page makes it on
    // the GUI thread.
    if (QThread::currentThread() == thread())
        return CopyTargetValues(f_RecordById(id));
    CAutoAdjustTargetValues values;
    QMetaObject::invokeMethod(
        this, [this, id, &values]() { values = CopyTargetValues(f_RecordById(id)); },
        Qt::BlockingQueuedConnection);
    return values;
}

void FakeAutoAdjustHost::SetReferenceChanged(bool changed)
{
    f_Record(QStringLiteral("SetReferenceChanged"), {changed});
}

void FakeAutoAdjustHost::SetMeasurePoints(const int x[5], const int y[5])
{
    // Stored as ten numbers, the five x values and then the five y values, so point 2 is found at
    // indexes 2 and 7.
    QVariantList args;
    for (int i = 0; i < 5; ++i)
        args << x[i];
    for (int i = 0; i < 5; ++i)
        args << y[i];
    f_Record(QStringLiteral("SetMeasurePoints"), args);
}

void FakeAutoAdjustHost::SetRunResult(int result)
{
    runResult = result;
    f_Record(QStringLiteral("SetRunResult"), {result});
}

void FakeAutoAdjustHost::SetProgressStep(int number, int kind)
{
    f_Record(QStringLiteral("SetProgressStep"), {number, kind});
}

void FakeAutoAdjustHost::SetResultPixmap(const QImage& image)
{
    resultImage = image;
    // The event holds the size alone; the picture itself is kept in resultImage, where the next
    // one replaces it.
    f_Record(QStringLiteral("SetResultPixmap"), {image.size()});
}

void FakeAutoAdjustHost::ShowImageFile(const QString& path)
{
    f_Record(QStringLiteral("ShowImageFile"), {path});
}

// Nothing is stored, here or in StoreHistoryAfter: they record the call and return fixed values, 0
// and 1. What an undo or redo run reads comes from historyRecord and historyTargets, which the
// test fills.
int FakeAutoAdjustHost::StoreHistoryBefore()
{
    f_Record(QStringLiteral("StoreHistoryBefore"), {});
    return 0;
}

int FakeAutoAdjustHost::StoreHistoryAfter()
{
    f_Record(QStringLiteral("StoreHistoryAfter"), {});
    return 1;
}
