/*
 * Resolves a selection step by step into what a layout view draws: the selection gives a group id,
 * the id a layout, and a position in that layout a projector and its tile text. Missing input
 * comes back as -1, null, false or an empty string, which the next step or the caller tests for.
 * The font functions at the end stand apart from that chain and change widgets.
 */
#include "listedit/LayoutView.h"

#include "base/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ProjectorTree.h"

#include <QFont>
#include <QWidget>

int CurrentLayoutGroupId(const QList<PJ_LIST_SELECTION_INFO>* selection)
{
    if (!selection || selection->isEmpty())
        return -1;
    const PJ_LIST_SELECTION_INFO& entry = selection->first();
    return entry.kind != ProjectorTree::KindProjector ? entry.id : entry.groupId;
}

const CGroupLayout* FindGroupLayout(const CLumoraData* data, int groupId)
{
    if (!data)
        return nullptr;
    const CProjectorGroup* group = data->GetGroup(groupId);
    return group ? group->m_Layout : nullptr;
}

bool HasLayoutPosition(const CGroupLayout* layout, int position)
{
    return layout && position >= 0 && position < layout->m_ProjectorIds.size() &&
           position < layout->m_Cells.size();
}

QString ProjectorDisplayName(const CProjectorData* record)
{
    if (!record)
        return QString();
    const QString name = record->m_ProjectorName.GetString();
    if (!name.isEmpty())
        return name;
    return QStringLiteral("(") + record->GetIPAddressText() + QStringLiteral(")");
}

QString GetLayoutProjectorText(const CLumoraData* data, int groupId, int position)
{
    try {
        const CGroupLayout* layout = FindGroupLayout(data, groupId);
        // Only the id list limits the position here, because the text needs no cell.
        if (!layout || position < 0 || position >= layout->m_ProjectorIds.size())
            return QString();
        const int projectorId = layout->m_ProjectorIds.at(position);
        if (projectorId == CGroupLayout::EmptyPlace)
            return QString();
        // data cannot be null at this point, since a null store gave no layout above.
        return ProjectorDisplayName(data->GetProjector(projectorId));
    } LUMORA_CATCH_AND_LOG
    return QString();
}

QString LayoutFontFamily(int language)
{
    switch (language) {
    case 1: return QStringLiteral("Meiryo");
    case 7: return QStringLiteral("Microsoft Yahei");
    default: return QStringLiteral("Segoe UI");
    }
}

void ApplyLayoutLanguageFont(QWidget* root, int language)
{
    if (!root)
        return;
    const QString family = LayoutFontFamily(language);
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QFont former = child->font();
        QFont font(family);
        // Qt reports -1 for the unit a font was not sized in, so the size is copied in the unit
        // the child used.
        if (former.pointSizeF() > 0)
            font.setPointSizeF(former.pointSizeF());
        else if (former.pixelSize() > 0)
            font.setPixelSize(former.pixelSize());
        font.setWeight(former.weight());
        font.setItalic(former.italic());
        child->setFont(font);
    }
}
