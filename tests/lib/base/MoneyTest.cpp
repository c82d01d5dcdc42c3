/*
 * Checks wx::Money, an amount kept to four decimals, as it reads text with blank, comma or dot
 * separators, prints with four or fewer decimals, rounds half away from zero and multiplies by a
 * double rate to a chosen number of decimals. Every expectation pins an exact string, so any
 * change in rounding or separator handling fails a named case.
 */
#include "lib/base/Money.h"

#include <gtest/gtest.h>

using wx::Money;

TEST(Money, ParsesAndPrintsExactly)
{
    struct Case { const char *in; const char *out; };
    // A fifth decimal is rounded half away from zero when the text is read, so 0.00005 becomes
    // 0.0001 and 0.00004 becomes 0. The last case is the largest 64-bit integer read as
    // ten-thousandths.
    const Case cases[] = {
        {"0", "0.0000"},       {"1234.5", "1234.5000"}, {"-0,05", "-0.0500"},
        {"1 234.50", "1234.5000"}, {"1,234.50", "1234.5000"}, {"1.234,50", "1234.5000"},
        {"0.00005", "0.0001"},  {"-0.00005", "-0.0001"}, {"0.00004", "0.0000"},
        {"922337203685477.5807", "922337203685477.5807"},
    };
    for (const auto &c : cases) {
        const auto m = Money::parse(QString::fromLatin1(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->toString(), QString::fromLatin1(c.out)) << c.in;
    }
    // These are rejected: empty text, letters, a second point, a lone sign, and a number past the
    // 64-bit range.
    for (const char *bad : {"", "abc", "1.2.3", "-", "12a", "9223372036854775808"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(Money::parse(u"2.675")->toString(2), "2.68");
    EXPECT_EQ(Money::parse(u"-2.675")->toString(2), "-2.68");
    EXPECT_EQ(Money::parse(u"2.674")->toString(2), "2.67");
    EXPECT_EQ(Money::parse(u"0.5")->toString(0), "1");
    EXPECT_EQ(Money::parse(u"-0.5")->rounded(0), Money::fromUnits(-1));
    // fromDecimal(123456, 6) is 0.123456, which rounds to 0.1235 at four decimals.
    EXPECT_EQ(Money::fromDecimal(123456, 6).toString(), "0.1235");
    EXPECT_EQ(Money::fromDecimal(-5, 5).toString(), "-0.0001");
}

TEST(Money, MultipliesByRateExactly)
{
    // 100.55 EUR at 4.2995 = 432.314725 -> 432.31
    EXPECT_EQ(Money::multiply(*Money::parse(u"100.55"), 4.2995, 2).toString(), "432.3100");
    // 0.5 * 0.01 = 0.005 -> 0.01 (half away from zero, not banker's)
    EXPECT_EQ(Money::multiply(*Money::parse(u"0.5"), 0.01, 2).toString(2), "0.01");
    EXPECT_EQ(Money::multiply(*Money::parse(u"-0.5"), 0.01, 2).toString(2), "-0.01");
    // A rate carried as 4.2999999999 in a double still gives the amount of 4.3.
    EXPECT_EQ(Money::multiply(Money::fromUnits(1000), 4.2999999999, 2).toString(2), "4300.00");
    // Unit prices of a rate divided by its multiplier keep their decimals.
    struct Case {
        const char16_t *quantity;
        double unitPrice;
        const char *expected;
    };
    // Each unit price is a rate divided by its multiplier. For example 2.6543 / 10000 for 1000000
    // units must give 265.43, even though the quotient is not exact in a double.
    for (const Case &c : {Case{u"1000000", 2.6543 / 10000, "265.43"}, Case{u"10000000", 1.5432 / 10000, "1543.20"},
                          Case{u"1000000", 2.654321 / 100, "26543.21"}, Case{u"3", 9100.5, "27301.50"},
                          Case{u"250", 1.0875 / 100, "2.72"}, Case{u"1000000000", 0.000001, "1000.00"}})
        EXPECT_EQ(Money::multiply(*Money::parse(c.quantity), c.unitPrice, 2).toString(2), c.expected) << c.expected;
    EXPECT_EQ(Money::roundDouble(2.675, 2).toString(2), "2.68");
}
