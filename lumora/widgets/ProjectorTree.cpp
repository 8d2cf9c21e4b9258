#include "widgets/ProjectorTree.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTreeWidgetItem>

#include "widgets/ProjectorStatePictures.h"

namespace ProjectorTree {

const QString& KindText(Kind kind)
{
    // Shared texts: the trees compare kinds for every item of a refresh.
    static const QString projector = QStringLiteral("0");
    static const QString layout = QStringLiteral("1");
    static const QString folder = QStringLiteral("2");
    switch (kind) {
    case KindLayout: return layout;
    case KindFolder: return folder;
    case KindProjector: break;
    }
    return projector;
}

QString StateToolTip(int state)
{
    switch (state) {
    case StatePictures::StateConnecting:
    case StatePictures::StateReading:
    case StatePictures::StateBusy:
        return QCoreApplication::translate("ProjectorTree", "Connecting");
    case StatePictures::StateNoValues:
    case StatePictures::StateFailed:
        return QCoreApplication::translate("ProjectorTree", "Communication error");
    case StatePictures::StateRefused:
        return QCoreApplication::translate("ProjectorTree", "Unsupported Operation");
    case StatePictures::StateStandby:
        return QCoreApplication::translate("ProjectorTree", "Stand by");
    default: return QString();
    }
}

} // namespace ProjectorTree

void CProjectorTreeStates::SetItemState(QTreeWidgetItem* item, int state)
{
    using namespace ProjectorTree;
    item->setText(ColumnState, QString::number(state));
    const int position = item->text(ColumnPosition).toInt();
    const QString path = StatePictures::StatePicturePath(state, position);
    if (!path.isEmpty())
        item->setIcon(ColumnName, StatePictures::Icon(path));
    item->setToolTip(ColumnName, StateToolTip(state));
    if (StatePictures::IsWaitingState(state))
        m_Waiting.insert(item);
    else
        m_Waiting.remove(item);
}

void CProjectorTreeStates::ShowWaitFrame(int frame) const
{
    if (m_Waiting.isEmpty())
        return;
    const QIcon icon = StatePictures::WaitFrameIcon(frame);
    for (QTreeWidgetItem* item : m_Waiting)
        item->setIcon(ProjectorTree::ColumnName, icon);
}
