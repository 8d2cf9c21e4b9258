#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <atomic>

struct AutoAdjustHistoryRecord;

// What the engine may know of one target projector: a copy of the values
// of its record and of its model profile, made on the GUI thread, so the
// engine never reads a record that the command engine may be rewriting. A
// missing record gives an empty copy (valid false) in which every value and
// every gain reads 0.
struct CAutoAdjustGain
{
    int current = 0;
    int upper = 0;
    int lower = 0;
};

// One channel of a black-level area: limits and the value in force.
struct CAutoAdjustBlackChannel
{
    int upper = 0;
    int lower = 0;
    int current = 0;
};

struct CAutoAdjustTargetValues
{
    bool valid = false;
    int id = 0;

    int modelCode3 = 0;
    int connectionState = 0;
    bool sleeping = false;
    int edgeBlendingMode = 0;
    int gammaToneMode = 0;
    int uniformityMode = 0;
    int markerMode = 0;
    int uniformityGridColor = 0;
    int uniformityColumns = 0;
    int uniformityRows = 0;
    // Red, green, blue; one value per grid point, row by row.
    QVector<int> uniformity[3];
    // Red, green, blue; element k is gamma point k, a signed 8-bit value.
    QVector<int> gammaTone[3];
    // The centre area, channels REF, R, G, B.
    CAutoAdjustBlackChannel blackLevel[4];
    // The blend range of each side by the wire's side number (top 0,
    // bottom 1, right 2, left 3).
    int edgeBlendingRange[4] = {0, 0, 0, 0};
    int shutterMode = 0;
    int lampMode = 0;
    int orientation = 0;
    int inputTerminalCode = 0;
    int testPatternActive = 0;
    int testPattern = 0;
    int testPatternLevel[3] = {0, 0, 0};
    QDateTime powerOnTime;
    QMap<int, CAutoAdjustGain> gains;

    // From the model profile.
    bool hasProfile = false;
    bool autoAdjustSupported = false;
    int gammaToneLevel = 15;
    int shutterOnAfterWait = 0;
    bool reqPictureManagement = false;
    bool reqVideoModeGamma = false;
    bool reqGainGamma = false;
    bool reqPicturePreset = false;
    bool testPatternFunctions = false;
    bool useTestPatternRequest2 = false;
    bool useTestPatternSet2 = false;
    // Picture presets and test pattern types, code to name.
    QMap<int, QString> presetNames;
    QMap<int, QString> testPatternTypes;

    // The current value of the gain (class << 8 | sub), 0 when absent.
    int Gain(int gainId) const { return gains.value(gainId).current; }
    // The gamma tone value of a colour at a point, 0 beyond the list.
    int GammaTone(int color, int point) const
    {
        if (color < 0 || color > 2 || point < 0 || point >= gammaTone[color].size())
            return 0;
        return gammaTone[color].at(point);
    }
};

// The engine's only contact with the page that runs it. The page implements
// it on the GUI thread; a test implements it without widgets.
//
// The handshake ints are atomics: a write releases what the writer wrote
// before it, a read acquires it. The getters are called on the engine's
// thread and return plain values that do not change during a run.
// ReadTarget, the history operations and the calls that touch widgets
// (SetProgressStep, SetResultPixmap, ShowImageFile) are carried out on the
// GUI thread by the implementation.
class CAutoAdjustHost
{
public:
    virtual ~CAutoAdjustHost() = default;

    // ---- Handshake. ----
    int GetUIState() const { return m_UIState.load(std::memory_order_acquire); }
    void SetUIState(int state) { m_UIState.store(state, std::memory_order_release); }
    int GetCancelState() const { return m_CancelState.load(std::memory_order_acquire); }
    void SetCancelState(int state) { m_CancelState.store(state, std::memory_order_release); }
    int IsCaptureNotReady() const { return m_CaptureNotReady.load(std::memory_order_acquire); }
    void SetCaptureNotReady(int notReady)
    {
        m_CaptureNotReady.store(notReady, std::memory_order_release);
    }
    int GetPendingTargetId() const { return m_PendingTargetId.load(std::memory_order_acquire); }
    void SetPendingTargetId(int id) { m_PendingTargetId.store(id, std::memory_order_release); }

    // ---- Run settings. ----
    virtual bool IsDemoMode() const = 0;
    // 0 automatic, 1 PJ1, 2 PJ2.
    virtual int GetReferenceProjector() const = 0;
    // The run's target ids, ascending (PJ1, PJ2).
    virtual QList<int> GetTargetIds() const = 0;
    virtual bool IsLightAdjustEnabled() const = 0;
    virtual bool IsWhiteBalanceEnabled() const = 0;
    virtual bool IsBlackLevelEnabled() const = 0;
    virtual bool IsGammaToneEnabled() const = 0;
    virtual bool IsUniformityEnabled() const = 0;
    virtual int GetRasterLevel() const = 0;
    virtual bool IsPresetEnabled() const = 0;
    virtual int GetPresetIndex() const = 0;
    virtual bool IsGammaCorrectionEnabled() const = 0;
    virtual bool IsImageLogEnabled() const = 0;
    virtual bool IsLogOptionEnabled() const = 0;
    virtual int GetGammaToneLevel() const = 0;
    virtual bool IsExposureDetectEnabled() const = 0;
    virtual bool IsTestPatternMode() const = 0;
    virtual bool IsFrameTestMode() const = 0;
    virtual bool IsColorValueMode() const = 0;
    virtual bool IsUndoRedoMode() const = 0;
    virtual int GetHistoryIndex() const = 0;

    // ---- Camera values. ----
    virtual void GetViewfinderResolution(int* width, int* height) const = 0;
    virtual int GetHistogramThreshExposeGreen() const = 0;
    virtual int GetHistogramThreshGainBlue() const = 0;
    virtual int GetBlendAreaRangeLimit() const = 0;
    virtual int GetXDiff() const = 0;
    virtual int GetYDiff() const = 0;
    // The multiplier times 100.
    virtual int GetAutoAdjustMultiplier() const = 0;
    virtual QString GetAutoAdjustMultiplierText() const = 0;
    virtual QString GetCameraName() const = 0;
    // Seconds to wait after opening a shutter (PJ1's model profile).
    virtual int GetShutterOnAfterWait() const = 0;
    virtual void GetShutterSpeedRange(int* first, int* last) const = 0;
    // The last captured frame as BMP bytes.
    virtual QByteArray GetCaptureData() const = 0;
    virtual void GetResultLabelSize(int* width, int* height) const = 0;

    // ---- Records. ----
    virtual CAutoAdjustTargetValues ReadTarget(int id) = 0;

    // ---- Results and display. ----
    virtual void SetReferenceChanged(bool changed) = 0;
    virtual void SetMeasurePoints(const int x[5], const int y[5]) = 0;
    // The engine's final result (0, -1000, -2000, -3000), before its finish
    // signal.
    virtual void SetRunResult(int result) = 0;
    virtual void SetProgressStep(int number, int kind) = 0;
    virtual void SetResultPixmap(const QImage& image) = 0;
    virtual void ShowImageFile(const QString& path) = 0;

    // ---- Adjustment history: the targets' settings before and after a
    // run, copied by the host. ----
    virtual int StoreHistoryBefore() = 0;
    // The new history index.
    virtual int StoreHistoryAfter() = 0;
    // A copy of the record at the history index (an undo/redo run reads
    // it once, at its start).
    virtual void GetHistoryRecord(AutoAdjustHistoryRecord& record) const = 0;
    // The copy of projector `id` that the host took when Undo or Redo
    // started (on the GUI thread, by id); valid false when no record had
    // that id then. The re-apply reads the model profile from it.
    virtual CAutoAdjustTargetValues GetHistoryTarget(int id) const = 0;

protected:
    std::atomic<int> m_UIState{0};
    std::atomic<int> m_CancelState{0};
    std::atomic<int> m_CaptureNotReady{1};
    std::atomic<int> m_PendingTargetId{-1};
};
