#include "lib/base/Money.h"

#include <cmath>
#include <limits>

namespace wx {

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000,
                                   10000000, 100000000, 1000000000, 10000000000LL,
                                   100000000000LL, 1000000000000LL, 10000000000000LL,
                                   100000000000000LL, 1000000000000000LL, 10000000000000000LL,
                                   100000000000000000LL, 1000000000000000000LL};

bool fitsInt64(__int128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

} // namespace

std::int64_t divideRounded(__int128 a, __int128 b)
{
    const bool negative = (a < 0) != (b < 0);
    const __int128 ua = a < 0 ? -a : a;
    const __int128 ub = b < 0 ? -b : b;
    __int128 q = ua / ub;
    if ((ua % ub) * 2 >= ub)
        ++q;
    return static_cast<std::int64_t>(negative ? -q : q);
}

Money Money::fromDecimal(std::int64_t value, int scale)
{
    if (scale == kScale)
        return Money(value);
    if (scale < kScale)
        return Money(value * kPow10[kScale - scale]);
    return Money(divideRounded(value, kPow10[scale - kScale]));
}

std::optional<Money> Money::parse(QStringView text)
{
    QString s = text.trimmed().toString();
    s.remove(QChar(' '));
    s.remove(QChar(0x00A0));
    if (s.isEmpty())
        return std::nullopt;
    // With both separators present the last one is the decimal point.
    const int lastDot = s.lastIndexOf('.');
    const int lastComma = s.lastIndexOf(',');
    if (lastDot >= 0 && lastComma >= 0) {
        const QChar group = lastDot > lastComma ? QChar(',') : QChar('.');
        s.remove(group);
    }
    s.replace(',', '.');

    bool negative = false;
    int pos = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        pos = 1;
    }
    __int128 whole = 0;
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == '.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        seenDigit = true;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + d;
            if (whole > std::numeric_limits<std::int64_t>::max() / kUnit)
                return std::nullopt;
        } else if (fractionDigits < 12) {
            fraction = fraction * 10 + d;
            ++fractionDigits;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    __int128 scaled = whole * kUnit;
    if (fractionDigits <= kScale)
        scaled += fraction * kPow10[kScale - fractionDigits];
    else
        scaled += divideRounded(fraction, kPow10[fractionDigits - kScale]);
    if (negative)
        scaled = -scaled;
    if (!fitsInt64(scaled))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(scaled));
}

Money Money::multiply(Money quantity, double rate, int decimals)
{
    // A unit price is a rate divided by a multiplier of up to a million, so it may
    // carry twelve decimals. Take the rate to the most decimals (12 at most, 6 at
    // least) at which it is still an exact integer in a double: a stored rate of
    // six decimals is then taken exactly, and a divided price is not cut short.
    constexpr double kExactIntegers = 4503599627370496.0; // 2^52
    int rateDecimals = 12;
    while (rateDecimals > 6 && std::fabs(rate) * static_cast<double>(kPow10[rateDecimals]) >= kExactIntegers)
        --rateDecimals;
    const __int128 rateScaled = static_cast<__int128>(std::llround(rate * static_cast<double>(kPow10[rateDecimals])));
    const __int128 product = static_cast<__int128>(quantity.m_value) * rateScaled; // 10^-(4+rateDecimals) units
    const std::int64_t atPlaces = divideRounded(product, kPow10[kScale + rateDecimals - decimals]);
    return Money(atPlaces * kPow10[kScale - decimals]);
}

Money Money::roundDouble(double value, int decimals)
{
    const long double scaled = static_cast<long double>(value) * kPow10[decimals];
    // Nudge by a relative epsilon so that 2.675 (stored as 2.67499999...) rounds up
    // as a person reading the number would expect.
    const long double nudged = scaled + (scaled >= 0 ? 1 : -1) * std::fabs(scaled) * 1e-12L;
    const long double r = std::round(nudged);
    return Money(static_cast<std::int64_t>(r) * kPow10[kScale - decimals]);
}

Money Money::rounded(int decimals) const
{
    if (decimals >= kScale)
        return *this;
    const std::int64_t step = kPow10[kScale - decimals];
    return Money(divideRounded(m_value, step) * step);
}

QString Money::toString(int decimals) const
{
    const Money r = rounded(decimals);
    const std::int64_t v = r.m_value;
    const std::uint64_t mag = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    const std::uint64_t whole = mag / kUnit;
    const std::uint64_t frac = (mag % kUnit) / kPow10[kScale - decimals];
    QString out = v < 0 ? QStringLiteral("-") : QString();
    out += QString::number(whole);
    if (decimals > 0)
        out += QChar('.') + QString::number(frac).rightJustified(decimals, QChar('0'));
    return out;
}

} // namespace wx
