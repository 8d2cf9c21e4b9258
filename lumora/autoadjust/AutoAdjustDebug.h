#pragma once

class QWidget;

// The auto-adjust trace window (shown with /DEBUG) is one per program. Its
// owner registers it here when it opens it; the main window closes it at
// shut-down through AutoAdjustDebugClose.

// Remembers window as the open trace window (null forgets it). The window
// is not owned; one that is destroyed is forgotten by itself.
void AutoAdjustDebugSetWindow(QWidget* window);
// The open trace window, or null.
QWidget* AutoAdjustDebugWindow();
// Closes the trace window when one is open and forgets it; does nothing
// otherwise.
void AutoAdjustDebugClose();
