#pragma once

// A rig for the adjustment steps: the engine with its members reachable,
// run on its own thread against the fake host, and a small scripted plant
// that answers each capture with the camera values at the measuring pair
// as a function of the values set in the two records.

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include "AutoAdjustProbe.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "model/GainInfo.h"
#include "model/ProjectorData.h"

namespace adjustrig {

using proberig::ClearTraces;
using proberig::InstallTraceSink;
using proberig::Traces;

class Probe : public proberig::BodyProbe<Probe>
{
public:
    using BodyProbe::BodyProbe;

    using AutoAdjustThread::adjust_Light_Auto2;
    using AutoAdjustThread::adjust_Light_Std2;
    using AutoAdjustThread::adjustGammaToneFunc;
    using AutoAdjustThread::adjustWhiteBalanceFunc;
    using AutoAdjustThread::capture_Level;
    using AutoAdjustThread::color_Compare3;
    using AutoAdjustThread::color_Compare_Auto1;
    using AutoAdjustThread::color_Compare_Auto2;
    using AutoAdjustThread::color_Compare_Std1;
    using AutoAdjustThread::firstPJ;
    using AutoAdjustThread::firstPointOf;
    using AutoAdjustThread::frameDetected;
    using AutoAdjustThread::gamma_ADJ1;
    using AutoAdjustThread::gamma_ADJ3;
    using AutoAdjustThread::gammaBase;
    using AutoAdjustThread::gammaNow;
    using AutoAdjustThread::get_ini_Gamma;
    using AutoAdjustThread::get_ini_WB;
    using AutoAdjustThread::levelCount;
    using AutoAdjustThread::lightAdjusted;
    using AutoAdjustThread::lightDirection;
    using AutoAdjustThread::measureX;
    using AutoAdjustThread::measureY;
    using AutoAdjustThread::pj2First;
    using AutoAdjustThread::referenceProjector;
    using AutoAdjustThread::secondPJ;
    using AutoAdjustThread::secondPointOf;
    using AutoAdjustThread::select_Gamma_Mode;
    using AutoAdjustThread::setLightMode;
    using AutoAdjustThread::totalCount;
    using AutoAdjustThread::verticalLayout;
    using AutoAdjustThread::WB_Auto_ADJ1;
    using AutoAdjustThread::WB_Auto_ADJ2;
    using AutoAdjustThread::wbContrastNow;
    using AutoAdjustThread::wbOverflow;

    // A horizontal pair: the first point at x 100, the second at x 540,
    // both on row 240; PJ2 at the first point when swapped.
    void PlaceHorizontal(bool swapped)
    {
        const int xs[5] = {100, 320, 540, 0, 0};
        const int ys[5] = {100, 240, 380, 0, 0};
        std::copy(xs, xs + 5, measureX);
        std::copy(ys, ys + 5, measureY);
        verticalLayout = false;
        pj2First = swapped;
        firstPJ = swapped ? 1 : 0;
        secondPJ = swapped ? 0 : 1;
        frameDetected = true;
    }
};

using proberig::RunToEnd;
inline bool RunToEnd(QThread& thread)
{
    return proberig::RunToEnd(thread, 60000);
}

// The camera values of each target (index 0 PJ1, 1 PJ2) and colour (0 red,
// 1 green, 2 blue) with every setting at 0: each contrast step and each
// gamma tone step of the level shown moves the value by one, the light
// adjust scales it (100 is 1.0). A frozen plant ignores the settings.
struct Plant
{
    int base[2][3] = {{100, 100, 100}, {100, 100, 100}};
    bool frozen = false;
    bool swapped = false;
    // Camera levels per gamma tone step.
    int gammaGain = 1;
    // The grey level shown, in place of the last test pattern's (-1).
    int level = -1;

    int Value(FakeAutoAdjustHost& host, int index, int c) const
    {
        if (frozen)
            return base[index][c];
        CProjectorData& record = host.Record(index);
        int v = base[index][c];
        if (CGainInfo* gain = record.GetGainInfo(0x3A03 + c))
            v += gain->m_Current.GetInt();
        const int shown = level >= 0 ? level : host.PatternLevel(index);
        const int k = shown / 20;
        if (shown % 20 == 0 && k >= 1 && k <= 4) {
            QVector<CVariantParameter>* lists[3] = {&record.m_GammaTone0, &record.m_GammaTone1,
                                                    &record.m_GammaTone2};
            if (k < lists[c]->size())
                v += gammaGain * (*lists[c])[k].GetChar();
        }
        if (CGainInfo* light = record.GetGainInfo(0x9600))
            v = v * light->m_Current.GetInt() / 100;
        return std::clamp(v, 0, 255);
    }

    void Install(FakeAutoAdjustHost& host)
    {
        host.frameSource = [this, &host](int) {
            QImage frame(640, 480, QImage::Format_RGB888);
            const int left = swapped ? 1 : 0;
            for (int side = 0; side < 2; ++side) {
                const int index = side == 0 ? left : 1 - left;
                const QColor color(Value(host, index, 0), Value(host, index, 1),
                                   Value(host, index, 2));
                for (int y = 0; y < 480; ++y)
                    for (int x = side * 320; x < side * 320 + 320; ++x)
                        frame.setPixelColor(x, y, color);
            }
            return frame;
        };
    }
};

// Limits and values of a gain of a record.
inline void SetGain(FakeAutoAdjustHost& host, int index, int id, int current, int lower, int upper)
{
    CGainInfo* gain = host.Record(index).GetGainInfo(id);
    if (!gain)
        return;
    gain->m_Current.SetInt(current);
    gain->m_LowerLimit.SetInt(lower);
    gain->m_UpperLimit.SetInt(upper);
}

// Both records with contrasts 0 in -64..63 and the light adjust at 100 in
// 0..100; light adjust requests applied as the projector does (relative
// steps added, clamped).
inline void PrepareRecords(FakeAutoAdjustHost& host)
{
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 3; ++c)
            SetGain(host, i, 0x3A03 + c, 0, -64, 63);
        SetGain(host, i, 0x9600, 100, 0, 100);
    }
    FakeAutoAdjustHost::Reply light;
    light.edit = [](CProjectorData& record, const QVariantList& args) {
        CGainInfo* gain = record.GetGainInfo(0x9600);
        if (!gain)
            return;
        const int value = args.value(1).toInt();
        const int now = args.value(2).toBool() ? gain->m_Current.GetInt() + value : value;
        gain->m_Current.SetInt(
            std::clamp(now, gain->m_LowerLimit.GetInt(), gain->m_UpperLimit.GetInt()));
    };
    host.SetReply(QStringLiteral("sigPJSetLightAdjust"), light);
}

// The set-up the plant's tests share: a fresh host for each test with both
// records prepared and the plant answering its captures, and a run of a
// body on a new engine.
class PlantTest : public QObject
{
protected:
    std::unique_ptr<FakeAutoAdjustHost> m_Host;
    std::unique_ptr<Probe> m_Engine;
    Plant m_Plant;

    int Run(std::function<int(Probe&)> body)
    {
        m_Engine = std::make_unique<Probe>(m_Host.get());
        m_Host->Attach(m_Engine.get());
        m_Engine->body = std::move(body);
        if (!RunToEnd(*m_Engine))
            return 1;
        return m_Engine->result;
    }

    static void InitCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        CAutoAdjustClock::SetTimeScale(0.001, 1);
        InstallTraceSink();
    }

    void InitHost()
    {
        m_Engine.reset();
        m_Host = proberig::ReadyHost();
        m_Host->settings.exposureDetect = false;
        PrepareRecords(*m_Host);
        m_Plant = Plant();
        m_Plant.Install(*m_Host);
        ClearTraces();
    }

    void CleanupHost()
    {
        if (m_Engine && m_Engine->isRunning()) {
            m_Engine->RequestStop();
            m_Engine->wait();
        }
        m_Engine.reset();
        m_Host.reset();
    }
};

} // namespace adjustrig
