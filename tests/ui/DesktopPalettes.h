#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <utility>

// Desktop palettes the tests draw the windows under.

inline QPalette paletteOf(std::initializer_list<std::pair<QPalette::ColorRole, QRgb>> colours)
{
    QPalette p;
    for (const auto& [role, rgb] : colours)
        p.setColor(role, QColor(rgb));
    return p;
}

// Breeze Dark's colours, as Qt's KDE theme reads them from kdeglobals.
inline QPalette breezeDark()
{
    using P = QPalette;
    return paletteOf({{P::Window, 0x2a2e32}, {P::WindowText, 0xfcfcfc}, {P::Base, 0x1b1e20},
                      {P::AlternateBase, 0x232629}, {P::Text, 0xfcfcfc}, {P::Button, 0x31363b},
                      {P::ButtonText, 0xfcfcfc}, {P::Highlight, 0x3daee9}, {P::HighlightedText, 0xfcfcfc},
                      {P::Link, 0x1d99f3}, {P::LinkVisited, 0x9b59b6},
                      {P::Light, 0x40464c}, {P::Mid, 0x25292c}, {P::Dark, 0x121415}, {P::Shadow, 0x0a0b0c}});
}

// Breeze's light colours.
inline QPalette breezeLight()
{
    using P = QPalette;
    return paletteOf({{P::Window, 0xeff0f1}, {P::WindowText, 0x232629}, {P::Base, 0xffffff}, {P::Text, 0x232629},
                      {P::Button, 0xfcfcfc}, {P::ButtonText, 0x232629}});
}
