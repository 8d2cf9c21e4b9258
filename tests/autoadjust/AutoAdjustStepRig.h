#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

#include "AutoAdjustProbe.h"
#include "FakeAutoAdjustHost.h"
#include "autoadjust/engine/AutoAdjustClock.h"
#include "model/BlackLevelArea.h"
#include "model/EdgeBlendingSide.h"
#include "model/ParamGroup5.h"
#include "model/ProjectorData.h"
#include "pjsim/State.h"
#include "scenesim/Scenario.h"
#include "scenesim/Scene.h"

// What the tests of the adjustment steps share: the record fixtures, and the simulated scene whose
// two projector states follow every request of those steps.
namespace steprig {

// The scene's runs take longer than the plant's: a wider guard.
inline bool RunToEnd(QThread& thread, int timeoutMs = 120000)
{
    return proberig::RunToEnd(thread, timeoutMs);
}

// The centre black-level area of a record: +-limit on every channel but R,
// +-rLimit on R, and the given current values (REF, R, G, B).
inline void SetBlackArea(CProjectorData& record, int limit, int rLimit, const int current[4])
{
    while (record.m_BlackLevelAreas.isEmpty())
        record.m_BlackLevelAreas.append(CBlackLevelArea());
    for (int channel = 0; channel < 4; ++channel) {
        CParamGroup5* group = record.m_BlackLevelAreas[0].GetChannel(channel);
        const int l = channel == 1 ? rLimit : limit;
        group->m_UpperLimit.SetInt(l);
        group->m_LowerLimit.SetInt(-l);
        group->m_Current.SetInt(current[channel]);
    }
}

// The two projector states of the scene, kept in step with the requests the
// engine sends through the fake host, and the scene rendered for every
// capture with the camera settings last asked.
class SceneRig
{
public:
    SceneRig(FakeAutoAdjustHost& host, scenesim::Layout layout)
        : m_Scenario(layout),
          m_Host(host)
    {
        m_Scenario.Apply(m_States[0], m_States[1]);
        m_Scene =
            std::make_unique<scenesim::Scene>(m_Scenario.MakeGeometry(), m_States[0], m_States[1],
                                              m_Scenario.OpticsOf(0), m_Scenario.OpticsOf(1));
        for (int i = 0; i < 2; ++i) {
            CProjectorData& record = host.Record(i);
            while (record.m_EdgeBlendingSides.size() < 4)
                record.m_EdgeBlendingSides.append(CEdgeBlendingSide());
            for (int side = 0; side < 4; ++side)
                record.m_EdgeBlendingSides[side].m_Range.m_Current.SetInt(
                    m_States[i].edgeBlending.sides[size_t(side)].range);
            record.m_UniformityColumns.SetInt(m_States[i].uniformity.columns);
            record.m_UniformityRows.SetInt(m_States[i].uniformity.rows);
            const int zeros[4] = {0, 0, 0, 0};
            const int limit = m_States[i].edgeBlending.blackLevelLimits.upper;
            SetBlackArea(record, limit, limit, zeros);
            // No table stored yet, so that a save shows.
            m_States[i].uniformity.storedTable = 0xFF;
        }
        host.onRequest = [this](const FakeAutoAdjustHost::Event& event) { f_Apply(event); };
        host.frameSource = [this, &host](int) {
            scenesim::CameraSettings settings;
            settings.exposure = host.exposureValue;
            settings.gain = host.gainValue / 255.0;
            settings.frameIndex = m_Frame++;
            return m_Scene->Render(settings);
        };
    }

    pjsim::ProjectorState& State(int i) { return m_States[i]; }
    const scenesim::Scene& Scene() const { return *m_Scene; }
    // The projector's orientation, in its state and as its record reads.
    void SetOrientation(int i, int code)
    {
        m_States[i].installation.orientation = quint8(code);
        m_Host.Record(i).m_Orientation.SetInt(code);
    }

private:
    void f_Apply(const FakeAutoAdjustHost::Event& event)
    {
        const int which = event.args.value(0).toInt() == FakeAutoAdjustHost::Pj1Id ? 0 : 1;
        pjsim::ProjectorState* s = &m_States[which];
        const int v = event.args.value(1).toInt();
        const QString& name = event.name;
        if (name == QLatin1String("sigPJSetTestPatternType")) {
            const int level = event.args.value(2).toInt();
            s->installation.testPattern = quint8(v);
            const quint8 byte = quint8(qBound(0, level * 255 / 100, 255));
            s->installation.testLevels = {{byte, byte, byte}};
        } else if (name == QLatin1String("sigPJSetEdgeBlendingMode")) {
            s->edgeBlending.mode = quint8(v);
        } else if (name == QLatin1String("sigPJSetShutter")) {
            s->installation.shutter = v == 0 ? 1 : 0;
        } else if (name == QLatin1String("sigPJSetInputRequest")) {
            // A new input ends the test pattern.
            s->installation.testPattern = 0;
        } else if (name == QLatin1String("sigPJSetEdgeBlendingBlackLevel")) {
            const int channel = event.args.value(2).toInt();
            if (v >= 0 && v < 9 && channel >= 0 && channel < 4)
                s->edgeBlending.blackLevel[size_t(v)][size_t(channel)] =
                    qint16(event.args.value(3).toInt());
        } else if (name == QLatin1String("sigPJSetUniformityMode")) {
            s->uniformity.mode = quint8(v);
        } else if (name == QLatin1String("sigPJSetUniformityParamRequest")) {
            const int colour = event.args.value(2).toInt();
            const QVariantList values = event.args.value(7).toList();
            for (int cell = 0; cell < values.size(); ++cell)
                s->uniformity
                    .values[pjsim::ProjectorState::UniformityKey(quint8(v), quint8(colour), cell)] =
                    qint16(qint8(values[cell].toInt()));
        } else if (name == QLatin1String("sigPJSaveUniformityRequest")) {
            s->uniformity.storedTable = quint8(v);
        }
    }

    scenesim::Scenario m_Scenario;
    FakeAutoAdjustHost& m_Host;
    pjsim::ProjectorState m_States[2];
    std::unique_ptr<scenesim::Scene> m_Scene;
    quint64 m_Frame = 0;
};

// The set-up the tests of the scene's steps share: a home folder of their
// own for what the steps save, a fresh host for each test, the engine made
// on demand and a run of a body on it. P is the test's probe class.
template <class P> class StepTest : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> m_Home;
    std::unique_ptr<FakeAutoAdjustHost> m_Host;
    std::unique_ptr<P> m_Engine;

    P& NewEngine()
    {
        m_Engine = std::make_unique<P>(m_Host.get());
        m_Host->Attach(m_Engine.get());
        return *m_Engine;
    }
    int RunBody(std::function<int(P&)> body)
    {
        P& engine = m_Engine ? *m_Engine : NewEngine();
        engine.body = std::move(body);
        if (!RunToEnd(engine))
            return 1;
        return engine.result;
    }

    void InitCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        m_Home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_Home->isValid());
        qputenv("HOME", m_Home->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_Home->path() + QStringLiteral("/share")).toLocal8Bit());
        CAutoAdjustClock::SetTimeScale(0.001, 1);
        proberig::InstallTraceSink();
    }

    // A new host that is ready, not cancelled, with capture ready and no
    // exposure detection; the traces cleared.
    void InitHost()
    {
        m_Engine.reset();
        m_Host = proberig::ReadyHost();
        m_Host->settings.exposureDetect = false;
        proberig::ClearTraces();
    }

    // A test that failed with its engine still running stops it.
    void CleanupHost()
    {
        proberig::StopEngine(m_Engine.get());
        if (m_Engine && m_Engine->isRunning())
            return;
        m_Engine.reset();
        m_Host.reset();
    }
};

} // namespace steprig
