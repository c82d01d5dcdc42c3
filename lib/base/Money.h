#pragma once
// Exact fixed-point amount with four decimal places: quantities, prices and PLN
// values. The value is kept as a 64-bit count of ten-thousandths and never passes
// through double; every change of precision names its rounding, which is half
// away from zero.

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace wx {

class Money {
public:
    static constexpr int kScale = 4;
    static constexpr std::int64_t kUnit = 10000; // 10^kScale

    constexpr Money() = default;

    // From a count of ten-thousandths (what the database's NUMERIC(18,4) holds).
    static constexpr Money fromScaled(std::int64_t tenThousandths) { return Money(tenThousandths); }
    // From a whole number of units.
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * kUnit); }
    // From a value with another number of decimals (a NUMERIC of another scale);
    // extra decimals are rounded half away from zero.
    static Money fromDecimal(std::int64_t value, int scale);
    // Parses "1234.5", "-0,05", "1 234.50", "1,234.50" (grouping by blanks or by ","
    // when "." is the decimal point). More than four decimals are rounded half away
    // from zero. Returns nothing for text that is not a number or does not fit.
    static std::optional<Money> parse(QStringView text);
    // The product of a quantity and a rate or unit price, rounded half away from
    // zero to `decimals` places (0..4). The rate is taken to twelve decimals (fewer
    // for rates too large for that, six at least), so a stored six-decimal rate
    // counts exactly and a price divided by its multiplier is not cut short.
    static Money multiply(Money quantity, double rate, int decimals);
    // Conversion of a computed double into an amount, rounded to `decimals` places.
    // Only for values that are doubles by nature (average rates times quantities
    // read from floating columns); amounts read or typed never go this way.
    static Money roundDouble(double value, int decimals);

    constexpr std::int64_t scaled() const { return m_value; }
    // The value as a double, for display arithmetic with rates only.
    double toDouble() const { return static_cast<double>(m_value) / kUnit; }
    // Whole units, truncated toward zero.
    constexpr std::int64_t units() const { return m_value / kUnit; }

    // Rounded to `decimals` places (0..4), half away from zero.
    Money rounded(int decimals) const;
    // Plain text with "." and exactly `decimals` places (0..4), rounding half away
    // from zero; no grouping. "-" in front of negative values.
    QString toString(int decimals = kScale) const;

    constexpr bool isZero() const { return m_value == 0; }
    constexpr bool isNegative() const { return m_value < 0; }
    constexpr Money abs() const { return Money(m_value < 0 ? -m_value : m_value); }

    constexpr Money operator-() const { return Money(-m_value); }
    constexpr Money operator+(Money o) const { return Money(m_value + o.m_value); }
    constexpr Money operator-(Money o) const { return Money(m_value - o.m_value); }
    constexpr Money &operator+=(Money o) { m_value += o.m_value; return *this; }
    constexpr Money &operator-=(Money o) { m_value -= o.m_value; return *this; }
    constexpr Money operator*(std::int64_t n) const { return Money(m_value * n); }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t v) : m_value(v) {}
    std::int64_t m_value = 0;
};

// Divides a by b rounding half away from zero (b != 0).
std::int64_t divideRounded(__int128 a, __int128 b);

} // namespace wx

Q_DECLARE_METATYPE(wx::Money)
