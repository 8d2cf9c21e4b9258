/*
 * Sorts tree items by kind first and by text second. All constructors pass the same item type, so
 * type() cannot tell a projector from a group; the kind column's text does.
 */
#include "widgets/TreeWidgetItem.h"

#include <QTreeWidget>

namespace {

// The sort reads the kind text without building a string.
static_assert(ProjectorTree::KindProjector == 0, "a projector's kind text is \"0\"");

bool IsProjector(const QTreeWidgetItem& item)
{
    const QString kind = item.text(TreeWidgetItem::KindColumn);
    // Exactly one character counts: "0" is a projector, while "00" or an empty text makes a group.
    return kind.size() == 1 && kind.at(0) == QLatin1Char('0');
}

} // namespace

TreeWidgetItem::TreeWidgetItem()
    : QTreeWidgetItem(QTreeWidgetItem::Type)
{
}

TreeWidgetItem::TreeWidgetItem(QTreeWidget* parent)
    : QTreeWidgetItem(parent, QTreeWidgetItem::Type)
{
}

TreeWidgetItem::TreeWidgetItem(QTreeWidgetItem* parent)
    : QTreeWidgetItem(parent, QTreeWidgetItem::Type)
{
}

bool TreeWidgetItem::IsProjectorItem() const
{
    return IsProjector(*this);
}

bool TreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    const bool thisProjector = IsProjector(*this);
    const bool otherProjector = IsProjector(other);
    // Projectors are all equal and come after every group.
    if (thisProjector)
        return false;
    // Group "Z" is less than projector "A", whatever their names; only two groups reach the text
    // comparison.
    if (otherProjector)
        return true;
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    return text(column) < other.text(column);
}
