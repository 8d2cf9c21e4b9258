#pragma once

// The installation the list benchmarks measure: 2000 projectors in 256
// groups, the files the build puts beside the programs, and what the list
// benchmarks share: a per-user folder of their own, the timing helpers.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

namespace benchlist {

constexpr int kProjectors = 2000;
constexpr int kGroups = 256;

// The build puts the model profile and the design style beside the
// programs (build/bin), next to the folder of the benchmarks (build/bench).
inline QString BinFile(const char* name)
{
    const QString besideBin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + QLatin1String(name);
    return QFileInfo::exists(besideBin) ? QFileInfo(besideBin).absoluteFilePath()
                                        : QString::fromLatin1(name);
}

inline QString ProfilePath()
{
    return BinFile("Profile.ini");
}

// The 256 group paths: 16 halls, each with 15 walls below it.
inline QStringList GroupPaths()
{
    QStringList paths;
    for (int hall = 0; hall < 16; ++hall) {
        const QString hallPath = QStringLiteral("Hall %1").arg(hall + 1);
        paths.append(hallPath);
        for (int wall = 1; wall < 16; ++wall)
            paths.append(hallPath + QStringLiteral("\\Wall %1").arg(wall));
    }
    return paths;
}

// Adds group number g at path with the projectors idAt(0..5) in its six
// places, laid out in row g % 3; the group, or null when it was not added.
template <typename IdAt>
CProjectorGroup* AddLaidOutGroup(CLumoraData& store, const QString& path, int g, IdAt idAt)
{
    CProjectorGroup* group = store.GetGroup(store.AddGroup(path));
    if (!group)
        return nullptr;
    store.m_PlacementIds.clear();
    for (int place = 0; place < CGroupLayout::PlaceCount; ++place) {
        const int n = idAt(place);
        store.m_PlacementIds.append(n);
        group->m_Layout->m_ProjectorIds[place] = n;
        group->m_Layout->m_Cells[place] = QPoint(2 * place, g % 3);
    }
    store.AddSelectedProjectorsToGroup(path);
    return group;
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
    const QStringList paths = GroupPaths();
    for (int g = 0; g < kGroups; ++g) {
        CProjectorGroup* group = AddLaidOutGroup(
            store, paths.at(g), g, [g](int place) { return g * CGroupLayout::PlaceCount + place + 1; });
        if (group)
            group->m_Layout->m_Orientation = g % 2;
    }
}

// Fills a store that already holds projectors (the demo's) up to 2000 and
// adds the 256 groups of six over the first projectors of the store.
inline void FillUp(CLumoraData& store)
{
    for (int n = store.GetProjectorCount() + 1; n <= kProjectors; ++n) {
        store.AddProjector(
            QString(), 0, 1,
            QStringLiteral("10.%1.%2.%3").arg(n / 250 + 1).arg(n % 250).arg(n % 200 + 1),
            QStringLiteral("7142"), true, QStringLiteral("row %1").arg(n % 7));
    }
    const QList<int> ids = store.GetProjectorIds(false);
    const QStringList paths = GroupPaths();
    for (int g = 0; g < kGroups; ++g) {
        AddLaidOutGroup(store, paths.at(g), g,
                        [&ids, g](int place) { return ids.value(g * CGroupLayout::PlaceCount + place); });
    }
}

// A temporary per-user folder and runtime folder for the whole run, so the
// user's own layout list is never touched, and the offscreen platform
// unless another is asked for. Made before the application object.
class CBenchHome
{
public:
    CBenchHome()
    {
        if (!m_Dir.isValid())
            return;
        qputenv("HOME", QFile::encodeName(m_Dir.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_Dir.path()));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
    }
    bool IsValid() const { return m_Dir.isValid(); }

private:
    QTemporaryDir m_Dir;
};

inline double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median time of work over the rounds; prepare runs untimed before
// each round.
inline double Median(int rounds, const std::function<void(int)>& prepare,
                     const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare(i);
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.push_back(Milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs the event loop for about ms milliseconds.
inline void Wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A message handler that drops the program's debug output and keeps its
// warnings.
inline void WarningsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace benchlist
