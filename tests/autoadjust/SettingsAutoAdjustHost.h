/*
 * Gives the engine a fixed set of answers, so that its routines can run without a page, a window
 * or a projector. Most answers are constants; the camera tuning values come from the public
 * `values` member, which the caller may change before or between calls. Reports are dropped and
 * nothing is stored, so one call leaves no trace that a later one could see.
 */
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "autoadjust/engine/AutoAdjustCameraValues.h"
#include "autoadjust/engine/AutoAdjustHost.h"

// A host that answers only the engine's questions about its settings, with
// the page's defaults and the camera values in `values`, and takes every
// report without doing anything: for the routines that ask the host for
// nothing else (the frame search, the layout and point arithmetic), called
// off a page by the fuzz targets and the benchmark.
class CSettingsAutoAdjustHost : public CAutoAdjustHost
{
public:
    // Read afresh at each getter call, so a change takes effect at the next question the engine
    // asks.
    CAutoAdjustCameraValues values;

    bool IsDemoMode() const override { return false; }
    int GetReferenceProjector() const override { return 0; }
    // Two targets, as for a pair of projectors. The ids are plain numbers with no projector behind
    // them.
    QList<int> GetTargetIds() const override { return {1, 2}; }
    bool IsLightAdjustEnabled() const override { return false; }
    bool IsWhiteBalanceEnabled() const override { return true; }
    bool IsBlackLevelEnabled() const override { return false; }
    bool IsGammaToneEnabled() const override { return true; }
    bool IsUniformityEnabled() const override { return false; }
    int GetRasterLevel() const override { return 30; }
    bool IsPresetEnabled() const override { return true; }
    int GetPresetIndex() const override { return 5; }
    bool IsGammaCorrectionEnabled() const override { return true; }
    bool IsImageLogEnabled() const override { return false; }
    bool IsLogOptionEnabled() const override { return false; }
    int GetGammaToneLevel() const override { return 15; }
    bool IsExposureDetectEnabled() const override { return true; }
    bool IsTestPatternMode() const override { return true; }
    bool IsFrameTestMode() const override { return false; }
    bool IsColorValueMode() const override { return false; }
    bool IsUndoRedoMode() const override { return false; }
    int GetHistoryIndex() const override { return 0; }
    // The same picture size is given here and in GetResultLabelSize, so viewfinder and result
    // label agree and no scale factor arises between the two.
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
    QString GetCameraName() const override { return QStringLiteral("Test camera"); }
    // Zero, so that no time is spent waiting after a shutter change.
    int GetShutterOnAfterWait() const override { return 0; }
    // The limits come in ascending order, from -13 to -1, the same span that the scene camera
    // offers.
    void GetShutterSpeedRange(int* first, int* last) const override
    {
        *first = -13;
        *last = -1;
    }
    // Empty: no captured picture is supplied through the host.
    QByteArray GetCaptureData() const override { return QByteArray(); }
    void GetResultLabelSize(int* width, int* height) const override
    {
        *width = kAutoAdjustPictureWidth;
        *height = kAutoAdjustPictureHeight;
    }
    // The id is ignored; every target reads as a default-constructed value.
    CAutoAdjustTargetValues ReadTarget(int) override { return CAutoAdjustTargetValues(); }
    void SetReferenceChanged(bool) override {}
    void SetMeasurePoints(const int[5], const int[5]) override {}
    void SetRunResult(int) override {}
    void SetProgressStep(int, int) override {}
    void SetResultPixmap(const QImage&) override {}
    void ShowImageFile(const QString&) override {}
    // Both store calls return 0 and keep nothing, which fits GetHistoryIndex() staying at 0.
    int StoreHistoryBefore() override { return 0; }
    int StoreHistoryAfter() override { return 0; }
    // No history record is ever re-applied.
    void GetHistoryRecord(AutoAdjustHistoryRecord&) const override {}
    CAutoAdjustTargetValues GetHistoryTarget(int) const override { return {}; }
};
