#pragma once

class QDoubleSpinBox;
class QString;

// A percent to four decimals ("4.3100 %") stepped by an eighth of a point, in
// the digits 0-9 as every figure of the tool windows, with the locale's
// decimal character as the numeric fields show it ("4,3100 %" in fr_CA): the
// adjustable rate's margin, caps, floor, ceiling and index. The "." key types
// that character where "." does not group thousands, as in the fields.
QDoubleSpinBox* percentSpinBox(const char* objectName, const QString& accessibleName, double low, double high,
                               double value);
