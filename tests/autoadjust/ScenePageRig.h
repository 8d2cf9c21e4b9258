#pragma once

#include <QList>
#include <QtTest>

#include <functional>
#include <memory>

#include "../app/PageTestRig.h"
#include "SceneCamera.h"
#include "autoadjust/AutoAdjustCamera.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "scenesim/Scenario.h"

// The page tests over the scene camera share their start: the page rig with
// two simulated projectors in the scenario's states, their records
// refreshed, and the scene camera over them as the camera the page makes
// next (made, when given, sees each new camera first). A step that does not
// hold fails the test: the caller checks QTest::currentTestFailed().
namespace scenepage {

inline void Start(std::unique_ptr<pagetest::PageTestRig>& rig, AutoAdjustTabWidget*& page,
                  CSceneCamera*& camera, QList<int>& ids, const scenesim::Scenario& scenario,
                  std::function<void(CSceneCamera&)> made = {})
{
    rig = std::make_unique<pagetest::PageTestRig>(false);
    QVERIFY(rig->IsReady());
    page = rig->Page<AutoAdjustTabWidget>();
    QVERIFY(page);
    for (int i = 0; i < 2; ++i) {
        const int id = rig->AddProjector(pagetest::models::kU950);
        QVERIFY(id >= 0);
        ids << id;
    }
    scenario.Apply(rig->SimState(ids.at(0)), rig->SimState(ids.at(1)));
    QVERIFY(rig->Refresh(ids));
    CAutoAdjustCamera::SetFactory([&rig, &camera, &ids, scenario, made]() {
        camera = new CSceneCamera(rig->SimState(ids.at(0)), rig->SimState(ids.at(1)), scenario);
        if (made)
            made(*camera);
        return camera;
    });
}

} // namespace scenepage
