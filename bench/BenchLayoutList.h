#pragma once

// The installation the list benchmarks measure: 2000 projectors in 256
// groups, and the model profile the build puts beside the programs.

#include <QCoreApplication>
#include <QFileInfo>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

namespace benchlist {

constexpr int kProjectors = 2000;
constexpr int kGroups = 256;

// The build puts the model profile beside the programs (build/bin), next
// to the folder of the benchmarks (build/bench).
inline QString ProfilePath()
{
    const QString besideBin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Profile.ini");
    return QFileInfo::exists(besideBin) ? QFileInfo(besideBin).absoluteFilePath()
                                        : QStringLiteral("Profile.ini");
}

// 16 halls, each with 15 walls below it (256 groups). A group's members
// must stand in its layout, which has six places, so group g holds the
// projectors 6g + 1 to 6g + 6 in its places and the last 464 projectors
// belong to no group.
inline void Fill(CLumoraData& store)
{
    for (int n = 1; n <= kProjectors; ++n) {
        store.AddProjector(
            QString(), 0, n % 5 == 0 ? 0 : 1,
            n % 5 == 0
                ? QStringLiteral("projector-%1.example").arg(n)
                : QStringLiteral("10.%1.%2.%3").arg(n / 250 + 1).arg(n % 250).arg(n % 200 + 1),
            QStringLiteral("7142"), true, QStringLiteral("row %1").arg(n % 7));
    }
    QStringList paths;
    for (int hall = 0; hall < 16; ++hall) {
        const QString hallPath = QStringLiteral("Hall %1").arg(hall + 1);
        paths.append(hallPath);
        for (int wall = 1; wall < 16; ++wall)
            paths.append(hallPath + QStringLiteral("\\Wall %1").arg(wall));
    }
    for (int g = 0; g < kGroups; ++g) {
        const int id = store.AddGroup(paths.at(g));
        CProjectorGroup* group = store.GetGroup(id);
        store.m_PlacementIds.clear();
        for (int place = 0; place < CGroupLayout::PlaceCount; ++place) {
            const int n = g * CGroupLayout::PlaceCount + place + 1;
            store.m_PlacementIds.append(n);
            group->m_Layout->m_ProjectorIds[place] = n;
            group->m_Layout->m_Cells[place] = QPoint(2 * place, g % 3);
        }
        store.AddSelectedProjectorsToGroup(paths.at(g));
        group->m_Layout->m_Orientation = g % 2;
    }
}

} // namespace benchlist
