#pragma once

// What the auto-adjust fuzz targets share: a host that gives the engine
// the camera values under test and its settings and nothing else, and the
// engine with the frame search and the point arithmetic within reach.

#include <memory>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "../autoadjust/SettingsAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustThread.h"

namespace fuzz {

using AutoAdjustHost = CSettingsAutoAdjustHost;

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
