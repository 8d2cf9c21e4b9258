#include "widgets/ClickableLabel.h"

#include "base/ExceptionLog.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent, Qt::WindowFlags())
{
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    try {
        // The event stays accepted for every button: the label keeps presses.
        if (event->button() == Qt::LeftButton)
            emit clicked(this, event);
    }
    LUMORA_CATCH_AND_LOG
}
