#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "TestHelpers.h"
#include "store/LumoraData.h"

// The project's own model profile, as the build puts it beside the programs.
inline QString ShippedProfilePath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

// A store as the main window builds it: constructed from the arguments
// (program path first) with a model profile (the shipped one unless
// given), which is then loaded again in the UI language (this also frees
// the group slots).
inline std::unique_ptr<CLumoraData> MakeStore(const QStringList& arguments = QStringList(),
                                              const QString& profilePath = ShippedProfilePath())
{
    auto store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")} + arguments,
                                               nullptr, profilePath);
    store->LoadProfile();
    return store;
}
