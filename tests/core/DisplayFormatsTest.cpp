#include "src/core/helpers/DisplayFormats.h"

#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Formats under the Polish regional settings unless a test changes them.
class FormatsTest : public ::testing::Test {
protected:
    PinnedRegionalSettings regional;
};

TEST_F(FormatsTest, DotFormatsIgnoreTheRegionalSeparators)
{
    EXPECT_EQ(FormatQtyDot(4.0123), "4.0123");
    EXPECT_EQ(FormatQtyDot(1234.5), "1234.5");
    EXPECT_EQ(FormatQtyDot(0.0000005), "0.000001");
    EXPECT_EQ(FormatQtyDot(12), "12");

    EXPECT_EQ(FormatMoneyDot(money("1234567.891")), "1,234,567.89");
    EXPECT_EQ(FormatMoneyDot(money("-0.5")), "-0.50");
    EXPECT_EQ(FormatMoneyDot(5.25), "5.25");

    const struct {
        const char *value;
        const char *expected;
    } shortCases[] = {
        {"12", "12"},
        {"12.5", "12.50"},
        {"1234", "1,234"},
        {"0", "0"},
        {"12.0001", "12.00"},
        {"-3", "-3"},
    };
    for (const auto &c : shortCases)
        EXPECT_EQ(FormatMoneyDotShort(money(c.value)), QString::fromLatin1(c.expected)) << c.value;
}

TEST_F(FormatsTest, FormatMinDecimalsKeepsAtLeastTheDecimalsAndAtMostSix)
{
    const struct {
        int decimals;
        double value;
        const char *expected;
    } cases[] = {
        {0, 4.5, "4,5"},
        {0, 4.0, "4"},
        {2, 4.5, "4,50"},
        {2, 4.123456789, "4,123457"},
        {4, 3.9, "3,9000"},
        {6, 1, "1,000000"},
        {7, 4.5, "4,5"}, // past the table: as 0
        {-1, 4.0, "4"},
        {2, 1234.5, "1234,50"}, // no grouping
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatMinDecimals(c.decimals, c.value), QString::fromUtf8(c.expected)) << c.decimals << " " << c.value;

    RegionalSettings dotted = RegionalSettings::polish();
    dotted.decimalSeparator = QLatin1Char('.');
    RegionalSettings::setCurrent(dotted);
    EXPECT_EQ(FormatMinDecimals(2, 4.5), "4.50");
}

TEST_F(FormatsTest, ExchangeTextOfASettlement)
{
    RozliczenieSettlement settlement;
    settlement.quantity = money("1000");
    settlement.currency = QStringLiteral("USD");
    settlement.price = 4.0123;
    settlement.value = money("4012.30");
    EXPECT_EQ(FormatExchangeText(settlement), "Wymiana 1,000.00 USD x 4.0123 = 4,012.30");
}

} // namespace
