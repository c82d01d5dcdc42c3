#pragma once
// Decimal rounding of computed values (price times quantity and the like) with ties
// away from zero. A double cannot hold most decimal ties exactly (2.675 is stored
// as 2.67499999999999982...), so a value within a relative distance of 5.48e-16 of
// a tie counts as the tie. The window is deliberately that narrow: a value that
// really lies below the tie (2.6749999999995) still rounds down.

#include "lib/base/Money.h"

namespace wx::core {

// The relative distance within which a value counts as the tie it is closest to.
inline constexpr double kRoundingMaxRelativeError = 5.48e-16;

// The value rounded to `decimals` places (0..9), ties away from zero.
double RoundHalfUp(int decimals, double value);

// RoundHalfUp to two places as an amount; every line value and typed amount is
// stored through it.
Money RoundAmount(double value);

} // namespace wx::core
