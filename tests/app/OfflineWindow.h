#pragma once

#include <memory>

#include "StoreTestSupport.h"

#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"

// A main window on the shipped profile and design style, not in demo mode,
// whose correction tool is a program that does not exist: the tests of the
// list edits drive the window and its store alone, and no tool starts.
inline CMainWindowSetup OfflineWindowSetup()
{
    CMainWindowSetup setup;
    setup.arguments = QStringList{QStringLiteral("Lumora")};
    setup.profilePath = ShippedProfilePath();
    setup.designStylePath = QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml");
    return setup;
}

inline std::unique_ptr<LumoraMainWindow> MakeOfflineWindow()
{
    CCorrectionToolSetup tool;
    tool.program = QStringLiteral("/nonexistent/Warpline4");
    MainAreaWidget::SetToolSetup(tool);
    return std::make_unique<LumoraMainWindow>(OfflineWindowSetup());
}
