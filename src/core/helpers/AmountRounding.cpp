#include "src/core/helpers/AmountRounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace wx::core {

namespace {

constexpr long double kPow10[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};
// From 2^53 on a double has no fractional digits left to round away.
constexpr long double kWholeFrom = 9007199254740992.0L;

long double scaleOf(int decimals)
{
    if (decimals < 0 || decimals >= int(std::size(kPow10)))
        throw std::out_of_range("RoundHalfUp: decimals must lie in 0..9");
    return kPow10[decimals];
}

// |value| in units of 10^-decimals, rounded as RoundHalfUp describes. Scaled in
// extended precision so that the scaling itself adds no error worth speaking of.
long double roundedMagnitude(long double scale, double value)
{
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // Capped at a quarter unit: for large values the relative window would
    // otherwise reach past half a unit and round whole units up.
    const long double tolerance = std::min(magnitude * kRoundingMaxRelativeError * scale, 0.25L);
    return std::floor(magnitude * scale + tolerance + 0.5L);
}

} // namespace

double RoundHalfUp(int decimals, double value)
{
    const long double scale = scaleOf(decimals);
    if (!std::isfinite(value) || std::fabs(value) * scale >= kWholeFrom)
        return value;
    const long double units = roundedMagnitude(scale, value);
    return static_cast<double>((value < 0 ? -units : units) / scale);
}

Money RoundAmount(double value)
{
    const long double scale = scaleOf(2);
    if (!std::isfinite(value) || std::fabs(value) * scale >= kWholeFrom)
        throw std::out_of_range("RoundAmount: the value is no amount");
    const auto hundredths = static_cast<std::int64_t>(roundedMagnitude(scale, value));
    return Money::fromScaled((value < 0 ? -hundredths : hundredths) * 100);
}

} // namespace wx::core
