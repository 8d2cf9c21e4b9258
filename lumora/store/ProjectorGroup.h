#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class CGroupLayout;

// One group of projectors. Groups form a tree through their paths only: a
// path is the group's name preceded by its ancestors' names, joined by a
// backslash ("Hall\Left wall"). The data store owns every group.
//
// States (kept in the group and in the store's table of group slots):
// 0 saved, 1 added since the last save, 2 given a new name or place since
// the last save, 3 deleted (the object stays with an empty path and its id
// can be reused); the slot table adds 4, an id without a group.
class CProjectorGroup : public QObject
{
public:
    enum State {
        StateSaved = 0,
        StateAdded = 1,
        StateChanged = 2,
        StateDeleted = 3,
        StateFree = 4
    };

    // State 0, empty path, no members, a new layout. The creator sets the
    // id, the path and the state.
    CProjectorGroup();
    ~CProjectorGroup() override;
    CProjectorGroup(const CProjectorGroup&) = delete;
    CProjectorGroup& operator=(const CProjectorGroup&) = delete;

    // The last segment of the path; empty for an empty path or one that
    // ends in a backslash.
    QString GetGroupName() const;

    // Puts a new, empty layout in place of the current one.
    void ResetLayout();

    int m_Id = 0;
    int m_State = StateSaved;
    QString m_Path;
    // Member projector id → the same id. Owned.
    QMap<int, int>* m_Members = nullptr;
    // Owned.
    CGroupLayout* m_Layout = nullptr;
};
