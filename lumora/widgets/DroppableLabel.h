#pragma once

#include <QLabel>

class QDragEnterEvent;
class QDropEvent;

// A label that hands drag-enter and drop events to its owner. It accepts
// nothing itself: a drag is taken only when a receiver of dragEntered accepts
// it. The owner switches drops on (setAcceptDrops).
class DroppableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DroppableLabel(QWidget* parent = nullptr);

signals:
    void dragEntered(QDragEnterEvent* event);
    void dropped(QDropEvent* event);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
