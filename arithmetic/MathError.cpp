#include "MathError.h"

#include <cfenv>

namespace {
constexpr int kReported = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

// Clearing the x87 flags rewrites the whole floating-point environment, which
// costs more than the arithmetic checked here: clear only what was raised.
void clearMathFlags()
{
    if (std::fetestexcept(kReported))
        std::feclearexcept(kReported);
}

void throwOnMathFlags()
{
    const int raised = std::fetestexcept(kReported);
    if (raised == 0)
        return;
    std::feclearexcept(kReported);
    if (raised & FE_INVALID)
        throw MathError("Invalid floating point operation");
    if (raised & FE_DIVBYZERO)
        throw MathError("Floating point division by zero");
    if (raised & FE_OVERFLOW)
        throw MathError("Floating point overflow");
}
