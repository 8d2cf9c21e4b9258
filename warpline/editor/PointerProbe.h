#pragma once

#include <functional>

// The physical state of the left mouse button, read past the event queue:
// a release that was not delivered (lost while events were pumped) shows
// here. On X11 the server's pointer, elsewhere Qt's button state. Tests
// install their own reading, since synthetic events press no real button.
namespace PointerProbe {

bool LeftButtonDown();
// Replaces the reading (nullptr: the platform's again).
void SetLeftButtonReader(std::function<bool()> reader);

} // namespace PointerProbe
