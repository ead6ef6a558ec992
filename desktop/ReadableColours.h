#pragma once

#include <QColor>
#include <QPalette>

// One rule for coloured surfaces under any palette, light or dark: a light
// palette keeps the colour as drawn, a dark one gets a dark shade of it; the
// text on it is the palette's own when that is readable (WCAG AA: 4.5 : 1),
// black or white otherwise.

// WCAG 2's contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// A palette whose text is lighter than its base (Breeze Dark, Adwaita-dark).
bool isDarkPalette(const QPalette& palette);

// The background a surface drawn `light` in a light palette takes in this one.
QColor surfaceBackground(const QColor& light, const QPalette& palette);

// The palette's text colour if it is readable on `background`, else black or white.
QColor readableText(const QColor& background, const QPalette& palette);

// `colour` (a heading's, a warning's) as it stays readable on `background`:
// itself, or mixed towards white or black just far enough.
QColor readableAccent(const QColor& colour, const QColor& background);

inline constexpr double kReadableContrast = 4.5;
