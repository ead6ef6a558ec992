#pragma once

class QDoubleSpinBox;
class QString;

// A percent to four decimals ("4.3100 %") stepped by an eighth of a point, in
// the digits 0-9 as every figure of the tool windows: the adjustable rate's
// margin, caps, floor, ceiling and index.
QDoubleSpinBox* percentSpinBox(const char* objectName, const QString& accessibleName, double low, double high,
                               double value);
