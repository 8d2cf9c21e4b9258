#pragma once

// The tool's start procedure: language and text module, the model objects,
// the main window and its message loop. Returns the process's exit code.
int WarplineMain(int argc, char** argv);
