#pragma once

class QWidget;
class QRect;

// Desktop composition ("glass") belongs to one particular window manager; this
// desktop has no such interface, so the answers are plain.
bool IsVistaOrLater();
bool IsCompositionEnabled();
void ExtendGlassIntoClient(QWidget* window, const QRect& margins);

// Centres `form` over `main`, clamping a negative left or top to 0; the
// divisions truncate toward zero.
void CenterForm(QWidget* form, const QWidget* main);
