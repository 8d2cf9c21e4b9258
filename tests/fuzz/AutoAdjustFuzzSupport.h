#pragma once

// What the auto-adjust fuzz targets share: a host that gives the engine
// the camera values under test and nothing else, and the engine with the
// frame search and the point arithmetic within reach.

#include <memory>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "autoadjust/engine/AutoAdjustCameraValues.h"
#include "autoadjust/engine/AutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustThread.h"

namespace fuzz {

class AutoAdjustHost : public CAutoAdjustHost
{
public:
    CAutoAdjustCameraValues values;

    bool IsDemoMode() const override { return false; }
    int GetReferenceProjector() const override { return 0; }
    QList<int> GetTargetIds() const override { return {1, 2}; }
    bool IsLightAdjustEnabled() const override { return false; }
    bool IsWhiteBalanceEnabled() const override { return true; }
    bool IsBlackLevelEnabled() const override { return true; }
    bool IsGammaToneEnabled() const override { return false; }
    bool IsUniformityEnabled() const override { return false; }
    int GetRasterLevel() const override { return 30; }
    bool IsPresetEnabled() const override { return false; }
    int GetPresetIndex() const override { return 5; }
    bool IsGammaCorrectionEnabled() const override { return false; }
    bool IsImageLogEnabled() const override { return false; }
    bool IsLogOptionEnabled() const override { return false; }
    int GetGammaToneLevel() const override { return 15; }
    bool IsExposureDetectEnabled() const override { return false; }
    bool IsTestPatternMode() const override { return true; }
    bool IsFrameTestMode() const override { return false; }
    bool IsColorValueMode() const override { return false; }
    bool IsUndoRedoMode() const override { return false; }
    int GetHistoryIndex() const override { return 0; }
    void GetViewfinderResolution(int* width, int* height) const override
    {
        *width = kAutoAdjustPictureWidth;
        *height = kAutoAdjustPictureHeight;
    }
    int GetHistogramThreshExposeGreen() const override { return values.histogramThreshExposeGreen; }
    int GetHistogramThreshGainBlue() const override { return values.histogramThreshGainBlue; }
    int GetBlendAreaRangeLimit() const override { return values.blendAreaRangeLimit; }
    int GetXDiff() const override { return values.xDiff; }
    int GetYDiff() const override { return values.yDiff; }
    int GetAutoAdjustMultiplier() const override { return values.autoAdjustMultiplier; }
    QString GetAutoAdjustMultiplierText() const override { return values.autoAdjustMultiplierText; }
    QString GetCameraName() const override { return QStringLiteral("Fuzz camera"); }
    int GetShutterOnAfterWait() const override { return 0; }
    void GetShutterSpeedRange(int* first, int* last) const override
    {
        *first = 0;
        *last = -1;
    }
    QByteArray GetCaptureData() const override { return QByteArray(); }
    void GetResultLabelSize(int* width, int* height) const override
    {
        *width = kAutoAdjustPictureWidth;
        *height = kAutoAdjustPictureHeight;
    }
    CAutoAdjustTargetValues ReadTarget(int) override { return CAutoAdjustTargetValues(); }
    void SetReferenceChanged(bool) override {}
    void SetMeasurePoints(const int[5], const int[5]) override {}
    void SetRunResult(int) override {}
    void SetProgressStep(int, int) override {}
    void SetResultPixmap(const QImage&) override {}
    void ShowImageFile(const QString&) override {}
    int StoreHistoryBefore() override { return 0; }
    int StoreHistoryAfter() override { return 0; }
    void GetHistoryRecord(AutoAdjustHistoryRecord&) const override {}
    CAutoAdjustTargetValues GetHistoryTarget(int) const override { return {}; }
};

// The engine, never started: its frame search and its arithmetic are
// called on the fuzzer's thread.
class AutoAdjustEngine : public AutoAdjustThread
{
public:
    using AutoAdjustThread::AutoAdjustThread;
    using AutoAdjustThread::binarizeImage;
    using AutoAdjustThread::blackX;
    using AutoAdjustThread::blackY;
    using AutoAdjustThread::blendRange;
    using AutoAdjustThread::calcRange;
    using AutoAdjustThread::decideLayout;
    using AutoAdjustThread::frameAll;
    using AutoAdjustThread::framePJ1;
    using AutoAdjustThread::framePJ2;
    using AutoAdjustThread::FrameRecord;
    using AutoAdjustThread::frameSearch;
    using AutoAdjustThread::measureX;
    using AutoAdjustThread::measureY;
    using AutoAdjustThread::placeBlackGrid;
    using AutoAdjustThread::placeMeasuringPoints;
};

// One host and engine for the whole fuzzing run, made at the first input.
struct Rig
{
    AutoAdjustHost host;
    std::unique_ptr<AutoAdjustEngine> engine;
};

inline Rig& TheRig()
{
    static Rig rig;
    if (!rig.engine)
        rig.engine = std::make_unique<AutoAdjustEngine>(&rig.host);
    return rig;
}

} // namespace fuzz
