#pragma once

class QAbstractSpinBox;

// A click that gives the box the focus selects its whole text, so that typing
// replaces it, as the tool windows' number fields do.
void selectAllOnClick(QAbstractSpinBox* box);
