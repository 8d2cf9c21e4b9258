#pragma once

// What the correction tool's fuzz targets share: a prompt that answers
// every box with its default and every file dialog with a cancel, and the
// correction model reset to one resolution entry.

#include "warpline/model/CorrectionState.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/UndoRedoLib.h"

namespace fuzz {

class SilentPrompt : public Qmsmsg::Prompt
{
public:
    Qmsmsg::Answer Show(const Qmsmsg::Box& box) override { return box.defaultAnswer; }
};

inline void InstallSilentPrompt()
{
    static SilentPrompt prompt;
    Qmsmsg::SetPrompt(&prompt);
}

inline void ResetCorrection(int id)
{
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::SetDefaultCoefficients();
    Qmsglobal::ClearGridMasks();
    Qmsglobal::InverseMode = 0;
    Qmsglobal::DataModified = 0;
    Qmsglobal::ResolutionList = clsResolutionList();
    Qmsglobal::ResolutionList.SetCurrentID(id);
    Qmsglobal::SelectResolution(id);
    UndoRedoLib::CreateUndoList();
    Qmsglobal::InitCorrectionData();
}

} // namespace fuzz
