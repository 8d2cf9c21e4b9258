#include "autoadjust/AutoAdjustDebug.h"

#include "base/ExceptionLog.h"

#include <QPointer>
#include <QWidget>

namespace {

// A guarded pointer, so that a window deleted by its owner is never closed
// through a dangling pointer.
QPointer<QWidget>& TraceWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void AutoAdjustDebugSetWindow(QWidget* window)
{
    TraceWindow() = window;
}

QWidget* AutoAdjustDebugWindow()
{
    return TraceWindow().data();
}

void AutoAdjustDebugClose()
{
    try {
        QPointer<QWidget> window = TraceWindow();
        TraceWindow().clear();
        if (window)
            window->close();
    } LUMORA_CATCH_AND_LOG
}
