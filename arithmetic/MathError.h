#pragma once

#include <stdexcept>
#include <string>

// A floating-point invalid operation, division by zero or overflow. Underflow
// and inexact results are never reported. One type, so that the application's
// error handler can tell a calculation that cannot be done from any other fault.
class MathError : public std::runtime_error {
public:
    explicit MathError(const std::string& what) : std::runtime_error(what) {}
};

// Clears the floating-point status flags that MathError reports.
void clearMathFlags();

// Throws MathError when an invalid operation, division by zero or overflow has
// happened since the last clearMathFlags(); leaves those flags cleared.
void throwOnMathFlags();
