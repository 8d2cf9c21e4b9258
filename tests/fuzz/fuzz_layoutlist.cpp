// The layout list: whatever layout.lst holds, a load that accepts it, a
// save and a second load give the same projectors, groups, layouts and
// memberships; a projector deleted before a save stays deleted.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QStringList>

#include <memory>

#include "FuzzSupport.h"

#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"

namespace {

// A new store with the profile from the source tree already loaded. Each load of the list gets a
// store of its own, so what it holds can only have come from the file and not from an earlier load
// in memory.
std::unique_ptr<CLumoraData> MakeStore()
{
    auto store =
        std::make_unique<CLumoraData>(QStringList{QStringLiteral("lumora")}, nullptr,
                                      QStringLiteral(LUMORA_SOURCE_DIR "/data/Profile.ini"));
    store->LoadProfile();
    return store;
}

// One P line for each projector in map order, then one G line for each group in list order. The
// texts are compared whole, so a changed order of groups, cells or slots counts as a difference,
// just as a changed value does.
QString Dump(const CLumoraData& store)
{
    QStringList lines;
    for (auto it = store.m_ProjectorMap->cbegin(); it != store.m_ProjectorMap->cend(); ++it) {
        const CProjectorData* record = it.value();
        // The projector's own record of its groups, as key:value pairs. The groups' side of the
        // membership is dumped separately below, so a save that keeps one side and loses the other
        // shows up.
        QStringList groups;
        for (auto group = record->m_GroupList.cbegin(); group != record->m_GroupList.cend();
             ++group)
            groups << QString::number(group.key()) + QLatin1Char(':') + group.value();
        lines << QStringLiteral("P%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                     .arg(it.key())
                     .arg(record->m_KeyName, record->m_SettingName)
                     .arg(record->m_DeviceType)
                     .arg(record->m_LanType)
                     .arg(record->m_Address, record->m_PortText)
                     .arg(record->m_Enabled)
                     .arg(record->m_Comment.GetString(), record->m_LastProjectorName,
                          groups.join(QLatin1Char(',')));
    }
    for (const CProjectorGroup* group : *store.m_Groups) {
        QStringList cells;
        for (const QPoint& cell : group->m_Layout->m_Cells)
            cells << QStringLiteral("%1/%2").arg(cell.x()).arg(cell.y());
        // The ids in the layout keep their slot order and are dumped apart from the member ids, as
        // the two are held in separate containers.
        QStringList slotIds;
        for (const int id : group->m_Layout->m_ProjectorIds)
            slotIds << QString::number(id);
        QStringList members;
        for (const int id : group->m_Members->keys())
            members << QString::number(id);
        lines << QStringLiteral("G%1|%2|%3|%4|%5|%6")
                     .arg(group->m_Id)
                     .arg(group->m_Path)
                     .arg(group->m_Layout->m_Orientation)
                     .arg(slotIds.join(QLatin1Char(',')), cells.join(QLatin1Char(',')),
                          members.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const QString path = CLumoraData::GetLayoutListPath();
    // The folder may not exist yet, and opening the file for writing would not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A backup left from an earlier input must not have a part in this one, or the same input
    // could give different results.
    QFile::remove(path + QStringLiteral(".bak"));
    {
        // The inner block closes the file, which flushes it to disk before a store reads it.
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "layout.lst opened");
        file.write(input);
    }

    const auto first = MakeStore();
    const int loaded = first->LoadLayoutList();
    // A load that returns -3 goes on like one that returns 0: whatever it put in the store must
    // survive the save, and the saved list must then load with a plain 0. Other results end the
    // run here.
    if (loaded != 0 && loaded != -3)
        return 0;
    // A carriage return inside a value (a hand edit; lines end at line
    // feeds) is saved as a space, as the store saves every line break in a
    // value.
    const QString before = Dump(*first).replace(QLatin1Char('\r'), QLatin1Char(' '));
    FUZZ_CHECK(first->SaveLayoutList() == 0, "saved");

    const auto second = MakeStore();
    FUZZ_CHECK(second->LoadLayoutList() == 0, "a saved list loads");
    if (Dump(*second) != before)
        std::fprintf(stderr, "-- first load:\n%s\n-- after the save:\n%s\n", qUtf8Printable(before),
                     qUtf8Printable(Dump(*second)));
    FUZZ_CHECK(Dump(*second) == before, "load, save, load gives the same list");

    const QList<int> ids = second->m_ProjectorMap->keys();
    // Without projectors there is nothing to delete, and the modulo below would divide by zero.
    if (ids.isEmpty())
        return 0;
    // The hash picks the projector, so an input repeats its deletion: a hash of 17 with 5 ids
    // takes index 2.
    const int gone = ids.at(int(fuzz::Hash(input) % uint(ids.size())));
    second->DeleteModifyProjectors({gone});
    FUZZ_CHECK(second->SaveLayoutList() == 0, "saved after a deletion");
    // Only a third store shows what reached the disk, since the second has dropped the projector
    // from memory. If it was the only one, the list saved without projectors must still load with
    // 0.
    const auto third = MakeStore();
    FUZZ_CHECK(third->LoadLayoutList() == 0, "a saved list loads");
    FUZZ_CHECK(!third->m_ProjectorMap->contains(gone), "a deleted projector stays deleted");
    return 0;
}
