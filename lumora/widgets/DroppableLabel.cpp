/*
 * Passes drag-enter and drop events on as signals; the pointer is valid only during the emit, so
 * receivers need direct connections.
 */
#include "widgets/DroppableLabel.h"

#include "base/ExceptionLog.h"

#include <QDragEnterEvent>
#include <QDropEvent>

DroppableLabel::DroppableLabel(QWidget* parent)
    : QLabel(parent, Qt::WindowFlags())
{
}

void DroppableLabel::dragEnterEvent(QDragEnterEvent* event)
{
    try {
        emit dragEntered(event);
    }
    LUMORA_CATCH_AND_LOG
}

void DroppableLabel::dropEvent(QDropEvent* event)
{
    try {
        emit dropped(event);
    }
    LUMORA_CATCH_AND_LOG
}
