#pragma once

#include "FigureTable.h"

class AffordDocument;

// The answer's breakdown as a table for the window and the printed report:
// one row per figure, its name and its amount in the user's currency format.
// Empty while no price fits.
class AffordModel : public FigureTable {
    Q_OBJECT
public:
    explicit AffordModel(const AffordDocument& document, QObject* parent = nullptr);

private:
    void rebuild();

    const AffordDocument& document_;
};
