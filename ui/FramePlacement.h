#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Where a window's outer rectangle (its frame, as the window manager draws
// it) goes, given the outer size.
using FramePosition = std::function<QPoint(const QSize& outerSize)>;

// Places a top-level window by its outer rectangle. A window manager frames a
// window only after it is shown, so the window is placed at once with the
// frame margins of a window already framed (the same manager draws the same
// frame), and placed once more, from its own frame, as soon as that is known.
// After that first correction (or after a short while, under a manager that
// draws no frame) the window is the user's to move.
void placeByFrame(QWidget* window, FramePosition where);

// The outer rectangle centred on the primary screen's available area.
FramePosition centredOnScreen();

// The frame margins of a visible window already framed by the window manager,
// or none.
QMargins knownFrameMargins();

// Keeps a fixed-size window in its normal state: a window manager that
// maximises it or makes it full-screen anyway (some offer that for any
// window) is undone, and the window goes back where it was.
void keepNormalState(QWidget* window);

// Centres a window of the program over `owner` (its frame rectangle), made
// smaller where needed so that it and a title bar fit `available` (when valid).
void placeWithin(QWidget* window, const QRect& owner, const QRect& available);
// The same over an owner window, within its screen.
void placeOver(QWidget* window, const QWidget* owner);
