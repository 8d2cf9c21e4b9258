#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

#include "store/LumoraData.h"

// The project's own model profile, as the build puts it beside the programs.
inline QString ShippedProfilePath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

// A store as the main window builds it: constructed from the arguments
// (program path first) with the shipped model profile, which is then
// loaded again in the UI language (this also frees the group slots).
inline std::unique_ptr<CLumoraData> MakeStore(const QStringList& arguments = QStringList())
{
    auto store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")} + arguments,
                                               nullptr, ShippedProfilePath());
    store->LoadProfile();
    return store;
}

inline bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}
