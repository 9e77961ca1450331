#pragma once
// Keys and mouse buttons as a user's arrive: through the X server's test extension (xdotool),
// to whichever window the server and the window manager route them, past the toolkit's popups
// and grabs. Each call returns once the server has the events; the toolkit reads them later,
// so a test waits for their effect.

#include <string>

namespace morvek::test {

// Presses and releases a key or a combination in xdotool's names ("F8", "ctrl+e", "Escape").
bool PressKeys(const std::string& keys);

// Moves the pointer to a point of the screen.
bool MovePointer(int x, int y);

// Presses or releases the left mouse button where the pointer is.
bool PressLeftButton();
bool ReleaseLeftButton();

} // namespace morvek::test
