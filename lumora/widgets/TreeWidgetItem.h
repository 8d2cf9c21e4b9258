#pragma once

#include <QTreeWidgetItem>

// An item of the projector trees (the list pane's and the list editor's).
// Every item carries its data as texts in eight columns; column 4 holds the
// kind: "0" a projector, "1" a group with members, "2" a group without.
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
    static constexpr int KindColumn = 4;

    TreeWidgetItem();
    explicit TreeWidgetItem(QTreeWidget* parent);
    explicit TreeWidgetItem(QTreeWidgetItem* parent);

    // True when column 4 reads "0".
    bool IsProjectorItem() const;

    bool operator<(const QTreeWidgetItem& other) const override;
};
