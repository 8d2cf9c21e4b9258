#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QThread>

#include <functional>

#include "autoadjust/engine/AutoAdjustClock.h"

struct CAutoAdjustBuffers;
class CAutoAdjustHost;
struct CAutoAdjustTargetValues;

// One run of the automatic adjustment of a pair of blended projectors, on a
// thread of its own. The host (the multi-screen page) creates one object per
// run with new, connects its signals, starts it and deletes it after the
// finish signal; it is never restarted.
//
// The engine touches no widget, camera or command engine: it reads the run
// settings through the host's getters, reads projector values only as
// copies the host makes on the GUI thread (ReadTarget), and asks for every
// projector request, camera setting, capture and progress display by a
// signal, then polls the host's handshake state until the answer.
//
// The object holds its image and measurement buffers inline (about 10 MB);
// the larger working images of capture and frame search are one shared
// block (CAutoAdjustBuffers).
class AutoAdjustThread : public QThread
{
    Q_OBJECT

protected:
    // A frame found in the camera picture.
    struct FrameRecord
    {
        int Width = 0;
        int Height = 0;
        int StartX = 0;
        int StartY = 0;
        int VerteX[4] = {};
        int VerteY[4] = {};
    };

public:
    // Results of every step and wrapper.
    static constexpr int ResultOk = 0;
    static constexpr int ResultFailed = -1000;
    static constexpr int ResultCanceled = -2000;
    static constexpr int ResultFrameNotFound = -3000;

    static constexpr int PlaneWidth = 640;
    static constexpr int PlaneHeight = 480;
    static constexpr int UniColumns = 34;
    static constexpr int UniRows = 26;

    explicit AutoAdjustThread(CAutoAdjustHost* host);
    ~AutoAdjustThread() override;

    // Copies the five measuring points (before a colour-value run).
    void SetMeasurePoints(const int x[5], const int y[5]);

    // From now on every wait and sleep of the run returns -2000 at once, so
    // the thread ends promptly. Any thread.
    void RequestStop() { m_Clock.RequestStop(); }

    // Nominal milliseconds this engine has slept and paused.
    qint64 NominalMsecs() const { return m_Clock.NominalMsecs(); }
    qint64 Pauses() const { return m_Clock.Pauses(); }

    // The frame search of one picture without a run, for measuring tools.
    // LoadFrame: the picture (scaled to 640 x 480) becomes the colour
    // planes. SearchLoadedFrame: the mask, the corner search, and the layout
    // and measuring points of a pair whose frames are all the one found
    // (PJ2's start moved by half its width), with a blend range of
    // blendRangeValue; 0, or -3000 without a frame.
    void LoadFrame(const QImage& frame);
    int SearchLoadedFrame(int blendRangeValue, int verteX[4], int verteY[4]);

    // The direction of (dx, dy) in whole degrees, 0 to 360, turning from +x
    // toward +y; (0, 0) gives 0.
    static int calcAngle(int dx, int dy);

signals:
    void sigCaptureStartToUI(int index);
    void sigAdjustFinishToUI();
    void sigSetProgressRateToUI(int value);
    void sigFrameDetectionFinishToUI();
    void sigSetExposureValue(int value);
    void sigSetExposureMode(int mode);
    void sigSetGainValue(int value);

    void sigPJGetRefWhiteBalance(int targetID, int gain, int sub);
    void sigPJSetGainRefWhiteBalanceAdjust(int targetID, int category, int value, bool isRelative);
    void sigPJGetEdgeBlendingRange(int targetID, int position);
    void sigPJGetEdgeBlendingBlackLevel(int targetID, int position, int param);
    void sigPJSetEdgeBlendingMode(int targetID, int value);
    void sigPJSetEdgeBlendingBlackLevel(int targetID, int position, int param, int value);
    void sigPJSetEdgeBlendingMarkerRequest(int targetID, int value);
    void sigPJSetTestPatternType(int targetID, int type, int percent);
    void sigPJSetGammaToneMode(int targetID, int value);
    void sigPJGetGammaToneValue(int targetID, int point, int color);
    void sigPJSetGammaToneValue(int targetID, int value, int point, int color);
    void sigPJSaveGammaTone(int targetID, int memory);
    void sigPJSetLightAdjust(int targetID, int value, bool isRelative);
    void sigPJGetLampMode(int targetID);
    void sigPJSetLightMode(int targetID, int index);
    void sigPJGetShutterMode(int targetID);
    void sigPJSetShutter(int targetID, int value);
    void sigPJSetUniformityMode(int targetID, int value);
    void sigPJGetUniformityParamRequest(int targetID, int plane, int color, int x, int y, int width,
                                        int height);
    // The values by value: the queued relay reads its own copy, whatever
    // the wait that sent it does meanwhile.
    void sigPJSetUniformityParamRequest(int targetID, int plane, int color, int x, int y, int width,
                                        int height, QList<int> values);
    void sigPJSaveUniformityRequest(int targetID, int memory);
    void sigPJGetOrientation(int targetID);
    void sigPJSetGainPresetRequest(int targetID, int index);
    void sigPJSetGainGammaCorrectionRequest(int targetID, int index);
    void sigPJSetGainGammaSettingsRequest(int targetID, int index);
    void sigPJGetInputRequest(int targetID);
    void sigPJSetInputRequest(int targetID, int terminalID);
    void sigPJSetMarkerModeRequest(int targetID, int mode);
    void sigPJGetDynamicContrast(int targetID, int gain, int sub);
    void sigPJSetDynamicContrast(int targetID, int gain, int sub, int value);
    void sigPJSetUniformityGridRequest(int targetID, int gridMode, int gridColor);

protected:
    void run() override;

    // ---- Run sequence. ----
    int fullRun();
    int adjustInitFunc();
    int frameTest();
    int frameDetectionSingleExec();
    int resultsStep();
    // base + add to the progress bar; the value, -2000 after a cancel.
    int setProgress(int base, int add);
    // 101 ticks of +1; -2000 once the state is 18.
    int demoTicks();
    // The end of every run: restores what a failed run leaves changed,
    // hands the points and the result over, emits the finish signal.
    void endRun(int result);
    void restoreAfterFailure();

    // ---- Small shared operations. ----
    int failureResult() const;
    int cancelResult() const;
    static int wbChannelOf(const QString& name);
    static int blackParamOf(const QString& name);
    static int gammaColorOf(const QString& name);
    int addGammaNow(int index, int color, int point, int delta);
    void checkBlackReference(int first, int second, const QString& name);

    // ---- Handshake and requests. ----
    int waitUIStateChange(int expected);
    int setPreset(int index, int value);
    int setPresetById(int id, int value);
    int setGammaCorrection(int index, int value);
    int setGammaSettings(int index, int value);
    int setGammaCorrectionById(int id, int value);
    int setGammaSettingsById(int id, int value);
    int getWhiteBalance(const QString& color, int index);
    int setWhiteBalance(const QString& color, int index, int value, bool isRelative);
    int sendWhiteBalance(const QString& color, int index, int value, bool isRelative);
    int setWhiteBalanceById(const QString& color, int id, int value, bool isRelative);
    int getBlackLevel(const QString& color, int index);
    int setBlackLevel(const QString& areaName, const QString& color, int index, int step);
    int sendBlackLevel(const QString& color, int index, int value);
    int setBlackLevelById(const QString& color, int id, int value);
    int getGammaTone(const QString& color, int index, int point);
    int setGammaTone(const QString& color, int index, int point, int delta);
    int setGammaToneById(const QString& color, int id, int point, int value);
    int getLightAdjust(int index);
    int setLightAdjust(int index, int value, bool isRelative);
    int setLightAdjustById(int id, int value, bool isRelative);
    int getLampMode(int index);
    int setEdgeBlendingMode(int id, int value);
    int setGammaToneMode(int id, int value);
    int setUniformityMode(int id, int value);
    int getShutterMode(int id);
    int setShutter(int id, int value);
    int setEdgeBlendingMarker(int id, int value);
    int setExposureValue(int value);
    int setExposureMode(int mode);
    int setGainValue(int value);
    int restoreInput(int index);
    int setMarkerMode(int index, int mode);
    int markersOff();
    void restoreMarkers(int id, int index);
    void restoreDynamicContrast(int index);
    int waitLampMode(int index);
    int suspendDynamicContrast();
    int getDynamicContrast();
    int setDynamicContrast(int index, int value);
    int writeUniformityTable(int index);

    // ---- The step families: capture and measuring, frame detection, the
    // four adjustments, the snapshots and the history re-apply. ----
    // Capture and measuring.
    int clearLastResults();
    // Waits for the camera to be ready for a capture: 0, -1000 after a
    // camera fault of this run or when it is not ready within its start
    // limit (state 6), -2000 after a cancel.
    int waitCaptureStsChange();
    // The camera's readiness as a wait sees it: 0 ready (or no longer waited
    // for: demo mode, or after a camera fault), 1 not ready yet, -1 not
    // ready for longer than a camera may take to start (then a camera start
    // failure: state 6, traced).
    int pollCameraReady();
    // Notes the run's first camera fault (5 capture, 6 camera).
    void noteCameraFault(int state);
    int requestCapture(int mode);
    int captureFunc(QString& fileName);
    // Decodes one captured frame into frameSingle; false for a frame that
    // is not a 640 x 480 24-bit uncompressed BMP with its pixels at 54.
    bool decodeCapture(const QByteArray& bytes);
    QString writeBmp(int width, int height, int scale, int source, int nameKind);
    QString saveBmp(int width, int height, int scale, int source, int nameKind);
    QString buildBmp(int width, int height, int scale, int source, int nameKind, bool save);
    QString nextCaptureFileName();
    QString nextSingleFrameFileName();
    // The folder of the capture files ("LastResults/" with its slash),
    // created when missing; empty without a per-user folder.
    static QString lastResultsFolder(bool create);
    int capture_Level();
    int captureHistogram();
    int calc_Histogram();
    int exposureStart(int exposure, int gain);
    int detect_Exposure(int raster);
    void sampleUniformityGrid(const int* verteX, const int* verteY, QString& fileName);
    // 0, or the failure of its capture when that was a camera fault (or a
    // cancel); a picture that cannot be drawn fails nothing.
    int drawFrameImage();
    // The outline through the four vertices, in the order 1-2, 2-3, 3-0,
    // 0-1.
    static void drawOutline(QImage& image, const int verteX[4], const int verteY[4]);
    int measureColorValues();
    // Frame detection.
    int frameDetectionFunc();
    int frameDetectionUniformityFunc(int index);
    int coordinateSearch(int mode, int* width, int* height, int* startX, int* startY, int verteX[4],
                         int verteY[4]);
    // One coordinateSearch into a record, with the failure's state and
    // traces; prefix names the record in them ("All PJ ", "PJ1 ", "PJ2 ").
    int searchRecord(int mode, FrameRecord& record, const char* prefix);
    // The arrangement of the pair from frameAll and framePJ1: fills
    // verticalLayout, firstPJ, secondPJ, pj2First, layoutName; the wire
    // side of PJ1 whose blend range is asked.
    int decideLayout();
    // calcRange from blendRange and PJ1's frame, then X0-X2 and Y0-Y2.
    void placeMeasuringPoints();
    int binarizeImage();
    int frameSearch(int verteX[4], int verteY[4]);
    // Sets the binImage pixels between the leftmost and rightmost marks of
    // every row that holds marks.
    void eraseMarkedRows();
    // White balance and light, gamma tone, black level, uniformity.
    int adjustWhiteBalanceFunc();
    int get_ini_WB();
    int WB_Auto_ADJ1();
    int WB_Auto_ADJ2();
    int wbExposureAndCapture();
    int rasterOnAllTargets();
    void traceWbResults(const char* func);
    // Which comparator of the white balance runs (AutoAdjustThreadWhiteBalance.cpp).
    enum class WbComparator { Auto1, Auto2, Std1, Compare3 };
    int colorCompare(WbComparator kind, int base, int* p, int* q, const QString& color, int margin);
    int color_Compare_Auto1(int base, int* p, int* q, const QString& color, int margin);
    int color_Compare_Auto2(int base, int* p, int* q, const QString& color, int margin);
    int color_Compare_Std1(int* p, int* q, const QString& color);
    int color_Compare3(int* p, int* q, const QString& color);
    int adjust_Light_Auto2(int* p, int* q);
    int adjust_Light_Std2(int* p, int* q);
    int adjustLight(bool fixedReference, int* p, int* q);
    int setLightMode(int index);
    // The could-not-adjust ending of a comparator: state 17, -1000.
    int couldNotAdjust(int index);
    // The values of a colour ("R", "G", "B") at the measuring pair.
    int* firstPointOf(const QString& color);
    int* secondPointOf(const QString& color);
    int adjustGammaToneFunc();
    int select_Gamma_Mode();
    int get_ini_Gamma();
    int gammatone_Auto_ADJ2(int level);
    int gamma_ADJ1(int* p, int* q, const QString& color, int level);
    int gamma_ADJ3(int* p, int* q, const QString& color, int level);
    int gammaCompare(bool fine, int* p, int* q, const QString& color, int level);
    int adjustBlackLevelFunc();
    int adjustUniformityFunc();
    int uniformityAdjust(int index);
    // Settings snapshots (AutoAdjustThreadSnapshots.cpp) and the history
    // re-apply.
    int getCurrentDataBefore();
    int getCurrentDataAfter();
    int takeSnapshot(bool after);
    int reapplyHistoryRecord();

    // ---- Helpers. ----
    int targetCount() const { return m_TargetIds.size(); }
    // targetIds[index], or -1 for an index without a target.
    int idOf(int index) const;
    CAutoAdjustTargetValues readTarget(int id) const;
    // One request: state 7, the emission, the wait for 8.
    int request(const std::function<void()>& emitRequest);
    // A failed wait mapped strictly: a cancel the wait saw stays a cancel,
    // whatever the page has written since.
    int strictResult(int waited) const
    {
        return waited == 0 ? 0 : waited == ResultCanceled ? ResultCanceled : failureResult();
    }
    int tolerantResult(int waited);
    // The black level step may run: no target, or edge blending was on at
    // the start on every target.
    bool blackLevelCanRun() const;
    // Sleeps nominalMs; -2000 once a stop was requested.
    int sleepMs(int nominalMs) { return m_Clock.Sleep(nominalMs); }
    int progressAdd(int add);

    CAutoAdjustHost* tab;
    CAutoAdjustBuffers* buffers;
    CAutoAdjustClock m_Clock;
    bool m_Demo = false;

    int referenceProjector = 0;
    int lastUIState = 0;
    // The run's first camera fault (5 or 6, 0 for none): it ends the run,
    // no later wait is held for the camera, and it chooses the page's text.
    int m_CameraFault = 0;
    bool m_UndoRedo = false;
    // Nominal time at which the camera was first seen not ready in the
    // current stretch; -1 while it is ready.
    qint64 m_NotReadySinceMs = -1;
    QList<int> m_TargetIds;
    int progressRate = 0;
    // The progress step and end value of the step in progress.
    int progressStep = 0;
    int progressEnd = 0;
    int detectSpan = 20;
    int detectStep = 0;
    bool frameDetected = false;
    int firstPJ = 0;
    int secondPJ = 1;
    bool pj2First = false;
    bool verticalLayout = true;
    QString layoutName;
    int blendRange = 0;
    int calcRange = 0;
    bool edgeBlendingOn[2] = {false, false};
    // edgeBlendingOn was read for the target (the shutter step reached it):
    // only then does a failed run send the mode back.
    bool edgeBlendingKnown[2] = {false, false};
    bool uniformityOnly = false;
    int markerModeBefore[2] = {0, 0};
    // Input terminal and test pattern at the start of frame detection; an
    // input below 0 was never read and is not restored after a failure.
    int savedInput[2] = {-1, -1};
    int savedTestPattern[2] = {0, 0};
    int dynamicContrastBefore[2] = {0, 0};
    int dynamicContrastRead = -1000;
    int wbContrastNow[3][2] = {};
    int blackLevelNow[4][2] = {};
    int gammaNow[3][2][6] = {};
    int uniX = 0;
    int uniY = 0;
    // The settings snapshots, per target: the before set, and the after
    // set, whose white balance, black level and gamma tone are the copies
    // above (wbContrastNow, blackLevelNow, gammaNow).
    int presetBefore[2] = {};
    int gammaCorrectionBefore[2] = {};
    int gammaSettingsBefore[2] = {};
    int lightAdjustBefore[2] = {};
    int wbContrastBefore[3][2] = {};
    int blackLevelBefore[4][2] = {};
    int gammaBefore[3][2][6] = {};
    int presetAfter[2] = {};
    int gammaCorrectionAfter[2] = {};
    int gammaSettingsAfter[2] = {};
    int lightAdjustAfter[2] = {};
    int measureX[5] = {};
    int measureY[5] = {};
    bool blackRefLower = false;
    int totalCount = 0;

    // Frame detection.
    FrameRecord frameAll;
    FrameRecord framePJ1;
    FrameRecord framePJ2;
    int uniVerteX[4] = {};
    int uniVerteY[4] = {};

    // White balance and light.
    bool wbOverflow[2] = {false, false};
    bool lightAdjusted = false;
    int lightDirection = -1;
    // Gamma tone.
    int gammaBase = 0;
    int levelCount = 0;
    // Black level.
    int blackX[5] = {};
    int blackY[5] = {};
    bool blackOverflow = false;
    // Uniformity.
    int uniOrientation = 0;
    int uniTarget = 0;
    int rasterLevel = 30;

    // Capture and measuring: the current frame (mean of the captured
    // frames) and the frame-search mask, [x][y], 0.0 to 255.0.
    double planeR[PlaneWidth][PlaneHeight];
    double planeG[PlaneWidth][PlaneHeight];
    double planeB[PlaneWidth][PlaneHeight];
    double planeMask[PlaneWidth][PlaneHeight];
    // The BMP last built (after a capture: the averaged frame).
    QByteArray bmpData;
    // The rectangle the histogram scans.
    int histWidth = 0;
    int histHeight = 0;
    int histB[26] = {};
    int histG[26] = {};
    int histR[26] = {};
    int histMax[3] = {};
    int histAve[3] = {};
    int histDev[3] = {};
    // Colour values at the measuring points, [x index][y index].
    int pointR[5][5] = {};
    int pointG[5][5] = {};
    int pointB[5][5] = {};

    // Uniformity tables: [colour][column][row] for the first three,
    // [colour][row][column] for the others.
    double uniCapture[3][UniColumns][UniRows];
    double uniBrightness[3][UniColumns][UniRows];
    double uniImage[3][UniColumns][UniRows];
    int uniCorrection[3][UniRows][UniColumns];
    int uniPJValue[3][UniRows][UniColumns];
    int uniDevice[3][UniRows][UniColumns];

    // ---- Black level (AutoAdjustThreadBlackLevel.cpp). ----
    int get_ini_Black();
    // blackX, blackY from the measuring points and the blend width.
    void placeBlackGrid();
    int capture_Level_Black2();
    int black_Compare1(int* own, int* blend, const QString& color, int index);
    int black_Compare2(int* own, int* blend, const QString& color, int index);
    // The comparator both run: the coarse or the fine step table.
    int blackCompare(bool fine, int* own, int* blend, const QString& color, int index);
    // State 17, the trace, -1000.
    int blackCouldNotAdjust(int n);
    // The record's centre area into edtBLAfter + n and the trace.
    void showBlackLevelOf(int index, const char* prefix, const char* item);

    // ---- Uniformity (AutoAdjustThreadUniformity.cpp). ----
    int disp_Uni(int index);
    void calc_UniCorrection();
    int calc_UniBrightness();
    void calc_UniImage(double gain);
    double calc_UniJudge();
    void traceUniTable(const char* title, const double (*table)[UniColumns][UniRows]);
    void traceUniRows(const int (*plane)[UniColumns]);
    // The correction written in the pass with the lowest judge so far.
    int uniBest[3][UniRows][UniColumns];
};
