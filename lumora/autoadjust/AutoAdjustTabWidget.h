#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include "autoadjust/camera/AutoAdjustCamera.h"
#include "autoadjust/engine/AutoAdjustHistory.h"
#include "autoadjust/engine/AutoAdjustHost.h"
#include "pages/LumoraSubWidget.h"

class AutoAdjustThread;
class CIniFile;
class CProjectorData;
class QCloseEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

namespace platform {
class ClockTimer;
}

namespace Ui {
class AutoAdjustTabWidget;
}

// The multi-screen page: the automatic adjustment of a pair of blended
// projectors. It takes the two selected projectors as a run's targets,
// checks them, starts one engine (AutoAdjustThread) per run, relays the
// engine's projector requests to the main window, matches the command
// engine's ends to the request pending, shows progress and the result.
//
// The page is the engine's host: the handshake atomics and the getters of
// CAutoAdjustHost are read on the engine's thread; everything that touches
// a widget or a projector record is carried out on the GUI thread.
//
// Only one run is active at a time; while it is, no start of any kind
// works and the store's run flag keeps the projector list editor closed.
class AutoAdjustTabWidget : public LumoraSubWidget, public CAutoAdjustHost
{
    Q_OBJECT

public:
    explicit AutoAdjustTabWidget(QWidget* parent = nullptr);
    ~AutoAdjustTabWidget() override;

    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

    // A run started from this page is going on.
    bool IsRunActive() const { return runActive; }
    // The engine of the current run, null while idle.
    AutoAdjustThread* Engine() const { return autoAdjustThread; }
    // The nominal milliseconds the last ended run's engine slept and paused
    // (its clock's sum), read when its finish reached the page; -1 before
    // any run ended.
    qint64 LastRunNominalMsecs() const { return m_LastRunNominalMs; }
    // The poll pauses among them (each CAutoAdjustClock::PauseMs nominal):
    // their number follows how fast the answers come, the sleeps do not.
    qint64 LastRunPauses() const { return m_LastRunPauses; }
    // The page's run targets as last built (the selected projectors, by id).
    const QList<CProjectorData*>& TargetList() const { return targetList; }
    int PendingAckKey() const { return pendingAckKey; }
    // The steps of the next run, as the settings dialog chooses them; the
    // step count follows. Ignored while a run is active.
    void SetAdjustSteps(bool lightAdjust, bool whiteBalance, bool blackLevel, bool gammaTone,
                        bool uniformity);
    // Cancels a run under way, stops its engine and waits, with the event
    // loop running, until every engine thread of the page has ended; the
    // page is idle afterwards. The main window calls it when it closes.
    void EndRunsAndWait();

    // The page's camera, null until the list is first refreshed outside
    // demo mode.
    CAutoAdjustCamera* Camera() const { return m_Camera; }
    // Starts a new, empty history: count and index 0, every record cleared.
    void ClearHistory();
    const AutoAdjustHistoryRecord& HistoryRecord(int index) const
    {
        return m_History.Record(index);
    }

    // ---- CAutoAdjustHost (the getters are read on the engine's thread).
    bool IsDemoMode() const override;
    int GetReferenceProjector() const override { return referenceProjector; }
    QList<int> GetTargetIds() const override;
    bool IsLightAdjustEnabled() const override { return lightAdjustEnabled; }
    bool IsWhiteBalanceEnabled() const override { return whiteBalanceEnabled; }
    bool IsBlackLevelEnabled() const override { return blackLevelEnabled; }
    bool IsGammaToneEnabled() const override { return gammaToneEnabled; }
    bool IsUniformityEnabled() const override { return uniformityEnabled; }
    int GetRasterLevel() const override { return rasterLevel; }
    bool IsPresetEnabled() const override { return presetEnabled; }
    int GetPresetIndex() const override { return presetIndex; }
    bool IsGammaCorrectionEnabled() const override { return gammaCorrectionEnabled; }
    bool IsImageLogEnabled() const override { return imageLogEnabled; }
    bool IsLogOptionEnabled() const override { return logOptionEnabled; }
    int GetGammaToneLevel() const override { return gammaToneLevel; }
    bool IsExposureDetectEnabled() const override { return exposureDetectEnabled; }
    bool IsTestPatternMode() const override { return testPatternMode; }
    bool IsFrameTestMode() const override { return frameTestMode; }
    bool IsColorValueMode() const override { return colorValueMode; }
    bool IsUndoRedoMode() const override { return undoRedoMode; }
    int GetHistoryIndex() const override { return historyIndex; }

    void GetViewfinderResolution(int* width, int* height) const override;
    int GetHistogramThreshExposeGreen() const override { return histogramThreshExposeGreen; }
    int GetHistogramThreshGainBlue() const override { return histogramThreshGainBlue; }
    int GetBlendAreaRangeLimit() const override { return blendAreaRangeLimit; }
    int GetXDiff() const override { return xDiff; }
    int GetYDiff() const override { return yDiff; }
    int GetAutoAdjustMultiplier() const override { return autoAdjustMultiplier; }
    QString GetAutoAdjustMultiplierText() const override;
    QString GetCameraName() const override;
    int GetShutterOnAfterWait() const override { return shutterOnAfterWait; }
    void GetShutterSpeedRange(int* first, int* last) const override;
    QByteArray GetCaptureData() const override;
    void GetResultLabelSize(int* width, int* height) const override;

    // A copy of the record made on the GUI thread: a blocking queued call
    // from the engine's thread, a direct call on the GUI thread. While the
    // page closes it copies nothing (an empty copy).
    CAutoAdjustTargetValues ReadTarget(int id) override;

    void SetReferenceChanged(bool changed) override;
    void SetMeasurePoints(const int x[5], const int y[5]) override;
    void SetRunResult(int result) override;
    void SetProgressStep(int number, int kind) override;
    void SetResultPixmap(const QImage& image) override;
    void ShowImageFile(const QString& path) override;
    // The history (AutoAdjustTabWidgetHistory.cpp): the engine stores on
    // its thread, from copies made on the GUI thread.
    int StoreHistoryBefore() override;
    int StoreHistoryAfter() override;
    void GetHistoryRecord(AutoAdjustHistoryRecord& record) const override;
    CAutoAdjustTargetValues GetHistoryTarget(int id) const override;
    int GetHistoryCount() const { return historyCount; }

signals:
    // The page's run began (true) or ended (false); the main window
    // refreshes the list pane's Edit button with it.
    void RunActiveChanged(bool active);

public slots:
    void UpdateView() override;

    // ---- Run control.
    void on_pushButtonAutoAdjustExecution_clicked();
    void on_pushButtonFrameTest_clicked();
    void on_pushButtonGetColorValue_clicked();
    void on_pushButtonExecuteCancel_clicked();
    void on_pushButtonUndo_clicked();
    void on_pushButtonRedo_clicked();
    void on_pushButtonAutoAdjustSettings_clicked();
    int execErrorCheck();
    int execErrorCheck2();
    bool IsEdgeBlendingModeAllOn() const;

    void slotCaptureStartFromThread(int mode);
    void slotSetProgressRateFromThread(int value);
    void slotAdjustFinishFromThread();
    void slotFrameDetectionFinishFromThread();
    void slotSetExposureValue(int value);
    void slotSetExposureMode(int mode);
    void slotSetGainValue(int value);

    // ---- Camera list, controls and notices.
    void RefreshCameraList();
    void on_pushButtonCameraUpdate_clicked();
    void on_comboBoxCamera_activated(int index);
    void setCamera(const CAutoAdjustCameraInfo& camera);
    void OnExposureControlConfirmed(int value);
    void OnGainControlConfirmed(int value);
    void OnBrightnessControlConfirmed(int value);
    void OnContrastControlConfirmed(int value);
    void OnWhiteBalanceControlConfirmed(int value);
    void OnZoomControlConfirmed(int value);
    void OnFocusControlConfirmed(int value);
    void on_checkBoxWhiteBalanceMode_clicked(bool checked);
    void on_checkBoxFocusMode_clicked(bool checked);
    void on_checkBoxExposeDetect_clicked(bool checked);
    void on_checkBoxTestPatternMode_clicked(bool checked);
    void readyForCapture(bool ready);
    void processCapturedImage(int requestId, const QImage& img);
    void displayCaptureError(const QString& message);
    void displayCameraError();

    void OnAckEndReceived(int id, int ackKey);
    void OnNackEndReceived(int id, int ackKey);
    void OnErrorEndReceived(int id, int ackKey);

    // ---- Request relay: one slot per engine request signal.
    void slotPJGetRefWhiteBalance(int targetID, int gain, int sub);
    void slotPJGetGainParameterRequest(int targetID, int gain, int sub);
    void slotPJSetGainRefWhiteBalanceAdjust(int targetID, int category, int value, bool isRelative);
    void slotPJSetGainParameterRequest(int targetID, int gain, int sub, int value);
    void slotPJSetLightAdjust(int targetID, int value, bool isRelative);
    void slotPJGetEdgeBlendingRange(int targetID, int position);
    void slotPJGetEdgeBlendingBlackLevel(int targetID, int position, int param);
    void slotPJSetEdgeBlendingMode(int targetID, int value);
    void slotPJSetEdgeBlendingBlackLevel(int targetID, int position, int param, int value);
    void slotPJSetEdgeBlendingMarkerRequest(int targetID, int value);
    void slotPJSetTestPatternType(int targetID, int type, int percent);
    void slotPJSetGammaToneMode(int targetID, int value);
    void slotPJGetGammaToneValue(int targetID, int point, int color);
    void slotPJSetGammaToneValue(int targetID, int value, int point, int color);
    void slotPJSaveGammaTone(int targetID, int memory);
    void slotPJGetLampMode(int targetID);
    void slotPJSetLightMode(int targetID, int index);
    void slotPJGetShutterMode(int targetID);
    void slotPJSetShutter(int targetID, int value);
    void slotPJSetUniformityMode(int targetID, int value);
    void slotPJGetUniformityParamRequest(int targetID, int plane, int color, int x, int y,
                                         int width, int height);
    void slotPJSetUniformityParamRequest(int targetID, int plane, int color, int x, int y,
                                         int width, int height, QList<int> values);
    void slotPJSaveUniformityRequest(int targetID, int memory);
    void slotPJSetUniformityGridRequest(int targetID, int gridMode, int gridColor);
    void slotPJGetOrientation(int targetID);
    void slotPJSetGainPresetRequest(int targetID, int index);
    void slotPJSetGainGammaCorrectionRequest(int targetID, int index);
    void slotPJSetGainGammaSettingsRequest(int targetID, int index);
    void slotPJGetInputRequest(int targetID);
    void slotPJSetInputRequest(int targetID, int terminalID);
    void slotPJSetMarkerModeRequest(int targetID, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class RunKind { Execution, FrameTest, ColorValue, UndoRedo };

    void ApplyStyles();
    void BuildTargetList();
    // The message of a failed check, the buttons back, -1.
    int CheckFailed(const QString& message);
    // The warm-up notice for the first target powered on less than five
    // minutes ago, with its blank lines; empty otherwise.
    QString WarmUpNotice() const;
    void PostInputChange();
    // Creates the engine, connects the signals of the kind, sets the states
    // and starts it.
    void StartEngine(RunKind kind);
    void SetRunActive(bool active);
    // A run or its engine is still on, or the page is closing: no button
    // starts another.
    bool IsRunBusy() const { return runActive || autoAdjustThread || m_Closing.load(); }
    // Undo (-1) or Redo (+1): moves the history index and starts the
    // re-apply run.
    void StartUndoRedo(int delta);
    void ConnectUndoRedoSignals(AutoAdjustThread* engine);
    void ConnectAdjustmentWrites(AutoAdjustThread* engine);
    void PassMeasurePoints(AutoAdjustThread* engine);
    QList<CAutoAdjustTargetValues> HistoryTargets();
    void SetProgressVisible(bool visible);
    void UpdateRunButtons();
    void SetPageControlsEnabled(bool enabled);
    void UpdateCameraView();
    void InitCameraControls();
    // The exposure and gain sliders read again from the camera, which a
    // run has set behind them; nothing is sent.
    void RefreshCameraControlsFromCamera();
    // The histogram's viewfinder size: the camera's resolution when it
    // reports one, else the size of the frame it delivered (frameSize, or
    // none yet: the size stays).
    void UpdateViewfinderSize(const QSize& frameSize = QSize());
    void SetExecuteButtonsEnabled(bool enabled);
    void SetCameraControlsEnabled(bool enable);
    // The six camera values of the chosen camera's section.
    void ReadCameraValues();
    void ShowMessage(const QString& message, int icon);
    // The result text of the run that ended, empty for none.
    QString ResultText() const;
    // Lets a finished run's engine go: deleted once its thread has ended,
    // its stop flag set when it has not ended after the grace period.
    void ReleaseEngine(AutoAdjustThread* engine);
    // Deletes every engine the page owns whose thread has ended, except the
    // current run's: the one place an engine object is deleted.
    void DeleteEndedEngines();
    // The slot-side of the relay: state 7 and the pending target.
    void MarkPending(int targetID);
    template <typename Signal, typename... Args>
    void SendKeyed(int targetID, Signal signal, Args... args);
    void MatchEnd(int id, int ackKey, int state);

    Ui::AutoAdjustTabWidget* ui = nullptr;
    bool m_ShownOnce = false;
    // Set while the page closes: no record is read, no run starts.
    std::atomic<bool> m_Closing{false};

    AutoAdjustThread* autoAdjustThread = nullptr;
    // Every engine the page has made and not deleted yet: the current run's
    // and those of ended runs whose threads may still be finishing. The page
    // alone deletes them, and only once their threads have ended.
    QList<AutoAdjustThread*> m_Engines;
    qint64 m_LastRunNominalMs = -1;
    qint64 m_LastRunPauses = -1;
    bool runActive = false;

    // The auto-adjust settings record (edited by the settings dialog).
    int referenceProjector = 0;
    bool lightAdjustEnabled = false;
    bool whiteBalanceEnabled = true;
    bool blackLevelEnabled = false;
    bool gammaToneEnabled = true;
    bool uniformityEnabled = false;
    int stepCount = 2;
    bool frameTestMode = false;
    bool colorValueMode = false;
    int rasterLevel = 30;
    std::atomic<bool> referenceChanged{false};
    bool presetEnabled = true;
    int presetIndex = 5;
    bool gammaCorrectionEnabled = true;
    bool imageLogEnabled = false;
    bool logOptionEnabled = false;
    int gammaToneLevel = 15;
    bool undoRedoMode = false;
    bool exposureDetectEnabled = true;
    int focusPosition = 0;
    int focusMode = 2;
    bool testPatternMode = true;
    int shutterOnAfterWait = 0;
    // The history's counters, mirrored from m_History for the getters.
    std::atomic<int> historyCount{0};
    std::atomic<int> historyIndex{0};
    CAutoAdjustHistory m_History;
    // The copies of the history projectors taken when Undo or Redo starts.
    QMap<int, CAutoAdjustTargetValues> m_HistoryTargets;

    // The camera and what it offers (set when its controls are set up).
    CAutoAdjustCamera* m_Camera = nullptr;
    int m_CameraCount = 0;
    std::unique_ptr<CIniFile> m_ProfileIni;
    QString m_ProfileIniPath;
    bool whiteBalanceAutoSupported = true;
    bool whiteBalanceManualSupported = true;
    bool focusAutoSupported = true;
    bool focusManualSupported = true;
    bool m_ShutterSpeedsSupported = false;
    int m_ZoomLimit = 100;
    bool m_GainSupported = false;
    bool m_BrightnessSupported = false;
    bool m_ContrastSupported = false;
    std::atomic<int> m_ShutterFirst{0};
    std::atomic<int> m_ShutterLast{-1};

    // Capture.
    mutable QMutex m_CaptureMutex;
    QByteArray m_CaptureData;
    std::atomic<int> viewfinderWidth{0};
    std::atomic<int> viewfinderHeight{0};

    // The run's targets: the records for the checks, their ids for the
    // engine (fixed while a run is active).
    QList<CProjectorData*> targetList;
    QList<int> m_TargetIds;
    int pendingAckKey = -1;
    mutable QMutex m_PointsMutex;
    int measureX[5] = {};
    int measureY[5] = {};
    std::atomic<int> m_RunResult{0};
    // The result label's size, kept for the engine's thread.
    std::atomic<int> m_ResultLabelWidth{0};
    std::atomic<int> m_ResultLabelHeight{0};

    // Camera values.
    int histogramThreshExposeGreen = 160;
    int histogramThreshGainBlue = 180;
    int blendAreaRangeLimit = 200;
    int autoAdjustMultiplier = 80;
    QString autoAdjustMultiplierText;
    int xDiff = 10;
    int yDiff = 10;
    QString cameraName;
};
