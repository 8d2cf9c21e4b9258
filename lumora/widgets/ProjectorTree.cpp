/*
 * Gives projector tree items their state look and runs the wait animation without touching the
 * items. SetItemState writes state, picture and tool tip and records in m_Waiting whether the item
 * is animated. Waiting items hold copies of one icon, whose engine asks StatePictures for the
 * current frame's picture at each paint. ShowWaitFrame therefore only has to change the engine's
 * frame number and repaint the tree.
 */
#include "widgets/ProjectorTree.h"

#include <QCoreApplication>
#include <QIcon>
#include <QIconEngine>
#include <QTreeWidget>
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
    // KindProjector and values outside the enum end here, as "0".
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

// The picture of the current wait frame: whoever paints the icon gets the
// frame's own picture.
class CWaitPictureEngine : public QIconEngine
{
public:
    explicit CWaitPictureEngine(int frame = 0)
        : m_nFrame(frame)
    {
    }

    void SetFrame(int frame) { m_nFrame = frame; }
    int Frame() const { return m_nFrame; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The frame number is looked up at paint time, which is what lets one SetFrame call change
        // the picture of all items sharing this engine.
        StatePictures::WaitFrameIcon(m_nFrame).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return StatePictures::WaitFrameIcon(m_nFrame).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return StatePictures::WaitFrameIcon(m_nFrame).actualSize(size, mode, state);
    }
    // A copy (an icon detached by a change) keeps the frame it had.
    QIconEngine* clone() const override { return new CWaitPictureEngine(m_nFrame); }

private:
    int m_nFrame;
};

// The icon takes ownership of the engine. m_WaitEngine must stay declared before m_WaitIcon, since
// members are built in declaration order and the icon is built from the pointer.
CProjectorTreeStates::CProjectorTreeStates()
    : m_WaitEngine(new CWaitPictureEngine),
      m_WaitIcon(m_WaitEngine)
{
}

int CProjectorTreeStates::WaitFrame() const
{
    return m_WaitEngine->Frame();
}

void CProjectorTreeStates::SetItemState(QTreeWidgetItem* item, int state)
{
    using namespace ProjectorTree;
    item->setText(ColumnState, QString::number(state));
    const bool waiting = StatePictures::IsWaitingState(state);
    if (waiting) {
        // Copies of an icon share its cache key, so an item going from connecting (1) to reading
        // (6) already holds the wait icon and is not changed again.
        if (item->icon(ColumnName).cacheKey() != m_WaitIcon.cacheKey())
            item->setIcon(ColumnName, m_WaitIcon);
    } else {
        // With "2" in the column, StateStandby gives standby3.png; with "-1" the path is empty and
        // the old icon stays, even if that is the wait icon.
        const int position = item->text(ColumnPosition).toInt();
        const QString path = StatePictures::StatePicturePath(state, position);
        if (!path.isEmpty())
            item->setIcon(ColumnName, StatePictures::Icon(path));
    }
    item->setToolTip(ColumnName, StateToolTip(state));
    // The set holds plain pointers and does not learn of deletions. Whoever deletes a waiting item
    // has to take it out first with Remove, Retain or Clear, because ShowWaitFrame dereferences an
    // element.
    if (waiting)
        m_Waiting.insert(item);
    else
        m_Waiting.remove(item);
}

void CProjectorTreeStates::ShowWaitFrame(int frame)
{
    // Set even when nothing waits, so that an item that starts waiting later shows the current
    // frame and WaitFrame stays right.
    m_WaitEngine->SetFrame(frame);
    if (m_Waiting.isEmpty())
        return;
    // The items of one tree's states all belong to that tree; its viewport
    // repaints only the rows it shows.
    QTreeWidget* tree = (*m_Waiting.constBegin())->treeWidget();
    // An item outside a tree has no tree widget. A hidden tree needs no update, as it paints with
    // the engine's frame when it is shown.
    if (tree && tree->isVisible())
        tree->viewport()->update();
}
