#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

#include "autoadjust/engine/AutoAdjustHistory.h"
#include "autoadjust/engine/AutoAdjustHost.h"

class AutoAdjustThread;
class CProfileList;
class CProjectorData;

// A host for the engine without widgets, living on the test's thread: two
// projector records on the shipped profile set, the page's default
// settings, and a script of answers per request signal. Every emission of
// the engine and every host call it makes is recorded in order.
class FakeAutoAdjustHost : public QObject, public CAutoAdjustHost
{
    Q_OBJECT

public:
    // How the fake answers one request.
    enum class Answer { Ack, Refuse, Error, Silent };
    struct Reply
    {
        Answer answer = Answer::Ack;
        // Runs before the answer, as a projector's reply would change the
        // record; null for none.
        std::function<void(CProjectorData& record, const QVariantList& args)> edit;
    };
    struct Event
    {
        QString name;
        QVariantList args;
    };

    // A model code of data/Profile.ini, byte 1 in the high bits; HL-U950 by
    // default.
    explicit FakeAutoAdjustHost(quint32 modelCode = 0x190010FF);
    ~FakeAutoAdjustHost() override;

    // Connects every signal of the engine to the fake.
    void Attach(AutoAdjustThread* engine);

    CProjectorData& Record(int index) { return *m_Records[index]; }
    // Setting numbers of the two records (PJ1 below PJ2).
    static constexpr int Pj1Id = 3;
    static constexpr int Pj2Id = 7;

    // The answer to every later emission of that signal.
    void SetReply(const QString& signal, Reply reply) { m_Defaults[signal] = std::move(reply); }
    void SetAnswer(const QString& signal, Answer answer) { m_Defaults[signal].answer = answer; }
    // The answer to the next emission only (queued before the lasting one).
    void QueueReply(const QString& signal, Reply reply)
    {
        m_Once[signal].enqueue(std::move(reply));
    }
    void QueueAnswer(const QString& signal, Answer answer);
    // Runs for each request before it is answered (the relay's view).
    std::function<void(const Event&)> onRequest;
    // Runs for each progress value after it is recorded, before state 11.
    std::function<void(int value)> onProgress;
    // Frames for capture requests; null answers with state 5.
    std::function<QImage(int mode)> frameSource;
    // The bytes of a capture as the page hands them over, in place of the
    // encoded frame of frameSource; null for none.
    std::function<QByteArray(int mode)> captureBytes;
    // State for a capture: 4 with a frame, or 5 or 6.
    int captureAnswer = 4;
    // A frame source of white rectangles on black: each target's rectangle
    // while its last test pattern is lit (level above 0).
    void UseRectangles(const QRect& pj1, const QRect& pj2);
    // The level of the last test pattern sent to target index 0 or 1; -1
    // before any.
    int PatternLevel(int index) const { return m_PatternLevel[index]; }
    // The last camera settings the engine asked for.
    int exposureValue = 0;
    int gainValue = 0;
    // The camera's shutter-speed range and viewfinder.
    int shutterFirst = -13;
    int shutterLast = -1;
    QSize viewfinder = QSize(640, 480);
    // Answer camera settings with 13; false: stay silent.
    bool answerCamera = true;
    // Close the frame-test message at once (state 19).
    bool closeFrameTest = true;

    // The page's Cancel.
    void Cancel()
    {
        SetUIState(18);
        SetCancelState(18);
    }

    // Recorded events; thread-safe copies.
    QList<Event> Events() const;
    QList<Event> EventsNamed(const QString& name) const;
    // The names of the recorded events, in order.
    QStringList EventNames() const;
    void ClearEvents();
    // Recorded emissions of request signals (names beginning with sigPJ).
    QList<Event> Requests() const;

    // ---- Settings, as the page's defaults. ----
    struct Settings
    {
        bool demo = false;
        int reference = 0;
        bool lightAdjust = false;
        bool whiteBalance = true;
        bool blackLevel = false;
        bool gammaTone = true;
        bool uniformity = false;
        int rasterLevel = 30;
        bool presetEnabled = true;
        int presetIndex = 5;
        bool gammaCorrection = true;
        bool imageLog = false;
        bool logOption = false;
        int gammaToneLevel = 15;
        bool exposureDetect = true;
        bool testPatternMode = true;
        bool frameTest = false;
        bool colorValue = false;
        bool undoRedo = false;
        int historyIndex = 0;
        int shutterOnAfterWait = 0;
        int xDiff = 0;
        int yDiff = 0;
        QList<int> targetIds = {Pj1Id, Pj2Id};
    };
    Settings settings;

    int runResult = 1;
    // The last picture handed to SetResultPixmap.
    QImage resultImage;

    // ---- CAutoAdjustHost. ----
    bool IsDemoMode() const override { return settings.demo; }
    int GetReferenceProjector() const override { return settings.reference; }
    QList<int> GetTargetIds() const override { return settings.targetIds; }
    bool IsLightAdjustEnabled() const override { return settings.lightAdjust; }
    bool IsWhiteBalanceEnabled() const override { return settings.whiteBalance; }
    bool IsBlackLevelEnabled() const override { return settings.blackLevel; }
    bool IsGammaToneEnabled() const override { return settings.gammaTone; }
    bool IsUniformityEnabled() const override { return settings.uniformity; }
    int GetRasterLevel() const override { return settings.rasterLevel; }
    bool IsPresetEnabled() const override { return settings.presetEnabled; }
    int GetPresetIndex() const override { return settings.presetIndex; }
    bool IsGammaCorrectionEnabled() const override { return settings.gammaCorrection; }
    bool IsImageLogEnabled() const override { return settings.imageLog; }
    bool IsLogOptionEnabled() const override { return settings.logOption; }
    int GetGammaToneLevel() const override { return settings.gammaToneLevel; }
    bool IsExposureDetectEnabled() const override { return settings.exposureDetect; }
    bool IsTestPatternMode() const override { return settings.testPatternMode; }
    bool IsFrameTestMode() const override { return settings.frameTest; }
    bool IsColorValueMode() const override { return settings.colorValue; }
    bool IsUndoRedoMode() const override { return settings.undoRedo; }
    int GetHistoryIndex() const override { return settings.historyIndex; }

    void GetViewfinderResolution(int* width, int* height) const override;
    int GetHistogramThreshExposeGreen() const override { return 160; }
    int GetHistogramThreshGainBlue() const override { return 180; }
    int GetBlendAreaRangeLimit() const override { return 200; }
    int GetXDiff() const override { return settings.xDiff; }
    int GetYDiff() const override { return settings.yDiff; }
    int GetAutoAdjustMultiplier() const override { return 80; }
    QString GetAutoAdjustMultiplierText() const override { return QStringLiteral("0.8"); }
    QString GetCameraName() const override { return QStringLiteral("Test camera"); }
    int GetShutterOnAfterWait() const override { return settings.shutterOnAfterWait; }
    void GetShutterSpeedRange(int* first, int* last) const override;
    QByteArray GetCaptureData() const override;
    void GetResultLabelSize(int* width, int* height) const override;

    CAutoAdjustTargetValues ReadTarget(int id) override;

    void SetReferenceChanged(bool changed) override;
    void SetMeasurePoints(const int x[5], const int y[5]) override;
    void SetRunResult(int result) override;
    void SetProgressStep(int number, int kind) override;
    void SetResultPixmap(const QImage& image) override;
    void ShowImageFile(const QString& path) override;
    int StoreHistoryBefore() override;
    int StoreHistoryAfter() override;
    void GetHistoryRecord(AutoAdjustHistoryRecord& record) const override
    {
        record = historyRecord;
    }
    CAutoAdjustTargetValues GetHistoryTarget(int id) const override
    {
        return historyTargets.value(id);
    }

    // The record an undo/redo run re-applies, and the projector copies it
    // finds by id (none: a projector removed since its run).
    AutoAdjustHistoryRecord historyRecord;
    QMap<int, CAutoAdjustTargetValues> historyTargets;

private:
    void f_Record(const QString& name, const QVariantList& args);
    void f_Request(const QString& name, const QVariantList& args);
    Reply f_NextReply(const QString& name);
    CProjectorData* f_RecordById(int id);
    // A projector's own answer to a set request: the record takes the value.
    void f_ApplyAsProjector(const QString& name, const QVariantList& args);

    std::unique_ptr<CProfileList> m_Profiles;
    CProjectorData* m_Records[2] = {nullptr, nullptr};
    QMap<QString, Reply> m_Defaults;
    QMap<QString, QQueue<Reply>> m_Once;
    mutable QMutex m_EventsMutex;
    QList<Event> m_Events;
    QByteArray m_Capture;
    int m_PatternLevel[2] = {-1, -1};
};
