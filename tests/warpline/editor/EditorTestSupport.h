#pragma once

#include <QStandardPaths>
#include <QString>

#include "../model/CorrectionTestSupport.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"

// The editor's tests without a projector: a model table of one model and
// the model's start state on a resolution entry.
namespace editortest {

constexpr qint32 kModelCode = 0x130010;

// A model table of one model with the given grid edit and marker modes,
// the settings naming it.
inline void SetModel(qint16 gridEditMode, qint16 markerType = 0)
{
    Profile::ResetProfile();
    ModelProfile model;
    Profile::SetModelDefaults(model);
    model.ModelCode = kModelCode;
    model.GeometricType = 1;
    model.GridEditMode = gridEditMode;
    model.MarkerType = markerType;
    Profile::ModelTable.Entries = {model};
    Profile::ModelTable.Count = 1;
    Profile::ModelTable.State = Profile::TableState::Loaded;
    Qmsglobal::Settings.ModelCode = kModelCode;
}

// The model's start state on entry id for a model of the given grid edit
// mode, listed or not.
inline void StartOn(int id, qint16 gridEditMode = 0, bool listed = false)
{
    ResetCorrectionModel(id);
    SetModel(gridEditMode);
    Qmsglobal::ListedModel = listed;
}

// The home, configuration and data folders of the tool in folder home,
// the standard paths in test mode.
inline void UseHome(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

// The first shown column (row) after index, -1 none.
inline int NextShownColumn(int after)
{
    for (int h = after + 1; h < Qmsglobal::CorrectionData->GridHorizontal(); ++h)
        if (Qmsglobal::IsVisibleColumn(h))
            return h;
    return -1;
}

inline int NextShownRow(int after)
{
    for (int v = after + 1; v < Qmsglobal::CorrectionData->GridVertical(); ++v)
        if (Qmsglobal::IsVisibleRow(v))
            return v;
    return -1;
}

} // namespace editortest
