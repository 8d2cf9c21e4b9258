#pragma once

class DebugDialogAutoAdjust;

// The trace window's life, GUI thread. The switches come from the program's
// arguments: /DEBUG shows the window, /LOG writes the trace file (the
// window is built then too, hidden); the engine's trace functions
// (autoadjust/engine/AutoAdjustDebug.h) reach the window as their view.

// Opens the trace at the start of a full run. The first call reads the
// program's arguments; with /DEBUG or /LOG it builds the window (shown
// with /DEBUG, hidden with /LOG alone) and opens the engine's trace. A
// later call shows the window again when /DEBUG was given.
void AutoAdjustDebugOpen();

// Closes (hides) the trace window when one is open, forgets it and closes
// the engine's trace; the switches stay. A later open builds a new window.
void AutoAdjustDebugClose();

// The trace window, or null.
DebugDialogAutoAdjust* AutoAdjustDebugWindow();
// Forgets window if it is the trace window; its destructor calls this.
void AutoAdjustDebugForget(DebugDialogAutoAdjust* window);
