#pragma once

class QWidget;

// When `tool`, a window of `owner`'s, closes while it has the keyboard, the
// owner takes the keyboard back at once, so that its shortcuts work without
// a click first (a window manager may leave no window active, or take its
// time to choose one).
void returnKeyboardOnClose(QWidget* tool, QWidget* owner);
