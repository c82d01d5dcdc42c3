#include "src/core/helpers/AmountRounding.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace wx;
using namespace wx::core;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

TEST(AmountRounding, RoundAmountRoundsTiesAwayFromZeroEvenWhereTheDoubleLiesBelowTheTie)
{
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {2.675, "2.68"},   // stored as 2.67499999999999982...
        {-2.675, "-2.68"},
        {2.665, "2.67"},   // stored as 2.66500000000000003...
        {1.005, "1.01"},   // stored as 1.00499999999999989...
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {2.674, "2.67"},
        {-2.6749, "-2.67"},
        {0.0, "0"},
        {4.0123 * 1000, "4012.30"},
        {123456789.995, "123456790.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundAmount(c.value), money(c.expected)) << c.value;
}

TEST(AmountRounding, OnlyValuesWithinTheNarrowWindowCountAsTheTie)
{
    // 1.9e-13 below the tie lies far outside the window of 5.48e-16: it rounds down.
    EXPECT_EQ(RoundAmount(2.6749999999995), money("2.67"));
    EXPECT_DOUBLE_EQ(RoundHalfUp(2, 2.6749999999995), 2.67);
    // One step of the double below 2.675 is still the tie.
    EXPECT_EQ(RoundAmount(std::nextafter(2.675, 0.0)), money("2.68"));
}

TEST(AmountRounding, RoundHalfUpRoundsToTheGivenDecimals)
{
    const struct {
        int decimals;
        double value;
        double expected;
    } cases[] = {
        {0, 2.5, 3.0},
        {0, -2.5, -3.0},
        {0, 2.4999, 2.0},
        {2, 2.675, 2.68},
        {4, 1.00005, 1.0001},
        {6, 4.1234565, 4.123457},
        {2, 1e20, 1e20}, // no fraction left at that size
        // Large values whose units a double still holds: a whole number of
        // units is no tie and stays as it is.
        {6, 999999999.0, 999999999.0},
        {6, 999999999.5, 999999999.5},
        {4, 500000000000.25, 500000000000.25},
        {2, 9000000000000.0, 9000000000000.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    EXPECT_TRUE(std::isnan(RoundHalfUp(2, std::numeric_limits<double>::quiet_NaN())));
}

TEST(AmountRounding, RefusesWhatCannotBeRounded)
{
    EXPECT_THROW(RoundHalfUp(-1, 1.0), std::out_of_range);
    EXPECT_THROW(RoundHalfUp(10, 1.0), std::out_of_range);
    EXPECT_THROW(RoundAmount(std::numeric_limits<double>::infinity()), std::out_of_range);
    EXPECT_THROW(RoundAmount(1e18), std::out_of_range);
}

} // namespace
