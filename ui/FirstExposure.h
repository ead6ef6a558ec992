#pragma once

#include <functional>

class QWidget;

// Runs `then` once, when the top-level `window` is first exposed on screen:
// by then the window manager has mapped and stacked it, so a window raised
// in `then` ends up above it.
void whenFirstExposed(QWidget* window, std::function<void()> then);
