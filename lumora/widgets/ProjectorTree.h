#pragma once

#include <QIcon>
#include <QSet>
#include <QString>

class QTreeWidgetItem;

// The items of the projector trees (the list pane's and the list editor's):
// eight text columns, of which only the name shows.
namespace ProjectorTree {

enum Column {
    ColumnName = 0,
    // A group's path, or the path of the group a projector is listed under
    // + "\" + its name.
    ColumnPath = 1,
    ColumnId = 2,
    // The running number of the item's kind.
    ColumnNumber = 3,
    // The entry's Kind as a number.
    ColumnKind = 4,
    // A group's own id; for a projector the group it is listed under.
    ColumnGroupId = 5,
    // The display state (StatePictures::State) of a projector.
    ColumnState = 6,
    // A projector's position in that group's layout, "-1" without one.
    ColumnPosition = 7,
    ColumnCount = 8
};

// What an entry is: in the item's kind column and in the kind of a
// selection entry (PJ_LIST_SELECTION_INFO).
enum Kind {
    KindProjector = 0,
    // A group with members: it has a layout (the group picture).
    KindLayout = 1,
    // A group without members (the folder picture).
    KindFolder = 2
};

// The text of the kind column.
const QString& KindText(Kind kind);

// The tool tip of a display state; empty for the normal state.
QString StateToolTip(int state);

} // namespace ProjectorTree

class CWaitPictureEngine;

// The state look of one tree's projector items: the state column, picture
// and tool tip, and the items that show the wait animation. The waiting
// items all hold one icon whose picture is the current wait frame, so a
// frame of the shared wait clock changes no item (no row is measured
// again): it repaints the visible part of the tree.
class CProjectorTreeStates
{
public:
    CProjectorTreeStates();

    // The state column, the state's picture at the item's layout position
    // (the position column read as a number, so empty counts as 0; a state
    // whose picture needs a position the item lacks keeps its icon) and the
    // tool tip; a waiting state adds the item to the animated ones, any
    // other removes it.
    void SetItemState(QTreeWidgetItem* item, int state);
    // Every animated item shows the frame's picture; the tree of the
    // animated items repaints what it shows of them.
    void ShowWaitFrame(int frame);
    // The icon every waiting item holds: the current frame's picture.
    QIcon WaitIcon() const { return m_WaitIcon; }
    int WaitFrame() const;

    void Clear() { m_Waiting.clear(); }
    void Insert(QTreeWidgetItem* item) { m_Waiting.insert(item); }
    void Remove(QTreeWidgetItem* item) { m_Waiting.remove(item); }
    // Keeps the items for which keep(item) is true.
    template <class Keep> void Retain(Keep keep)
    {
        for (auto it = m_Waiting.begin(); it != m_Waiting.end();) {
            if (keep(*it))
                ++it;
            else
                it = m_Waiting.erase(it);
        }
    }
    int Count() const { return m_Waiting.size(); }
    bool IsEmpty() const { return m_Waiting.isEmpty(); }

private:
    QSet<QTreeWidgetItem*> m_Waiting;
    // Owned by m_WaitIcon (and shared by the items' copies of it).
    CWaitPictureEngine* m_WaitEngine = nullptr;
    QIcon m_WaitIcon;
};
