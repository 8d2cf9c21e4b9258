#pragma once

#include <QList>
#include <QtTest>

#include <functional>
#include <memory>

#include "SceneCamera.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/camera/AutoAdjustCamera.h"
#include "scenesim/Scenario.h"

// The page tests over the scene camera share their start: the page rig
// (Rig, the window's test rig) with two simulated projectors of the model
// in the scenario's states, their records
// refreshed, and the scene camera over them as the camera the page makes
// next (made, when given, sees each new camera first). A step that does not
// hold fails the test: the caller checks QTest::currentTestFailed().
namespace scenepage {

template <class Rig, class Model>
void Start(std::unique_ptr<Rig>& rig, const Model& model, AutoAdjustTabWidget*& page,
           CSceneCamera*& camera, QList<int>& ids, const scenesim::Scenario& scenario,
           std::function<void(CSceneCamera&)> made = {})
{
    rig = std::make_unique<Rig>(false);
    QVERIFY(rig->IsReady());
    page = rig->template Page<AutoAdjustTabWidget>();
    QVERIFY(page);
    for (int i = 0; i < 2; ++i) {
        const int id = rig->AddProjector(model);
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
