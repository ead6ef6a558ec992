#pragma once

class QMainWindow;

// Fixes the main window's size, except under Wayland: there a maximised or
// full-screen window must take the size the compositor configures, and one
// that keeps its own ends the program with a protocol error. So there the
// window may grow, starts at its own size, and its contents keep their size,
// whole and centred in a larger window; Qt brings back the window's own size
// when the state ends.
void fixWindowSize(QMainWindow* window);

// Whether the window is shown by a Wayland compositor, whose maximise and
// full screen the main window takes rather than undoes.
bool onWayland();
