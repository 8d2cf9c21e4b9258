#pragma once

#include <QTreeWidget>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;

// A tree that re-emits its focus and drag-and-drop events. It offers its
// owner only drags that start in the tree itself and moves no items on a
// drop: the receiver of dropped() carries the drop out. Return is consumed
// so that it does not reach a dialog's default button.
class QTreeWidgetEx : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QTreeWidgetEx(QWidget* parent = nullptr);

signals:
    void focusIn(QFocusEvent* event);
    void focusOut(QFocusEvent* event);
    // The receiver decides whether the drag is accepted.
    void dragEntered(QDragEnterEvent* event);
    void dragMoved(QDragMoveEvent* event);
    void dropped(QDropEvent* event);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
