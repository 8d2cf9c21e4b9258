/*
 * Keeps the process-wide busy count and ties it to the wait cursor and to the form's picSub view,
 * which takes no input while the cursor is shown.
 */
#include "warpline/link/ShellState.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace Qmsglobal {

qint32 SearchLanguage = 0x10000000;
qint16 BusyCount = 0;
QString HelpFile;

namespace {

bool g_HourglassShown = false;

void SetViewEnabled(QWidget* form, bool enabled)
{
    if (!form)
        return;
    if (QWidget* view = form->findChild<QWidget*>(QStringLiteral("picSub")))
        view->setEnabled(enabled);
}

} // namespace

void BeginBusy(QWidget* form)
{
    ++BusyCount;
    // Qt stacks override cursors, so the flag lets a nested call raise the count without pushing a
    // second one.
    if (!g_HourglassShown) {
        g_HourglassShown = true;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        SetViewEnabled(form, false);
    }
}

void EndBusy(QWidget* form)
{
    --BusyCount;
    if (g_HourglassShown) {
        g_HourglassShown = false;
        SetViewEnabled(form, true);
        QApplication::restoreOverrideCursor();
    }
}

} // namespace Qmsglobal
