#include "NumericTyping.h"

NumericTyping::Outcome NumericTyping::type(QString& typed, QChar c) const
{
    const bool negative = typed.startsWith(u'-');
    const qsizetype point = typed.indexOf(decimal_);
    const qsizetype integerDigits = (point < 0 ? typed.size() : point) - (negative ? 1 : 0);
    const qsizetype maxLength = mask_.integerPositions + 1 + mask_.decimals;

    if (c.isDigit()) {
        // A digit of any script (an Arabic or Devanagari keyboard's) is typed as its ASCII digit.
        const QChar digit(u'0' + c.digitValue());
        if (digit == u'0' && integerDigits == 0 && point < 0)
            return Outcome::Swallowed;
        // Decimals beyond the mask's are kept while typing; leaving rounds them.
        const bool fits = point >= 0 || integerDigits < mask_.integerPositions - (negative ? 1 : 0);
        if (!fits || typed.size() >= maxLength)
            return Outcome::Rejected;
        typed.append(digit);
        return Outcome::Accepted;
    }
    if (c == decimal_) {
        if (point >= 0 || mask_.decimals == 0 || typed.size() >= maxLength)
            return Outcome::Rejected;
        typed.append(c);
        return Outcome::Accepted;
    }
    if (c == u'-') {
        if (negative) {
            typed.remove(0, 1);
            return Outcome::Accepted;
        }
        if (integerDigits >= mask_.integerPositions || typed.size() >= maxLength)
            return Outcome::Rejected;
        typed.prepend(u'-');
        return Outcome::Accepted;
    }
    return Outcome::Rejected;
}
