#pragma once

#include <QTreeWidgetItem>

#include "widgets/ProjectorTree.h"

// An item of the projector trees (the list pane's and the list editor's).
// Every item carries its data as texts in the columns of ProjectorTree; the
// kind column tells a projector from a group.
//
// The sort rule puts groups before projectors, orders groups among
// themselves by the text of the sort column (case-sensitive, by UTF-16 code
// units, so "B" sorts before "a") and keeps projectors equal to each other,
// so the toolkit's stable sort leaves them in the order they were attached.
// That is a strict weak ordering, which a stable sort needs for a defined
// result.
class TreeWidgetItem : public QTreeWidgetItem
{
public:
    static constexpr int KindColumn = ProjectorTree::ColumnKind;

    TreeWidgetItem();
    explicit TreeWidgetItem(QTreeWidget* parent);
    explicit TreeWidgetItem(QTreeWidgetItem* parent);

    // True when the kind column reads the projector kind.
    bool IsProjectorItem() const;

    bool operator<(const QTreeWidgetItem& other) const override;
};
