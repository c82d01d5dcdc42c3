#include "lib/base/NumberFormat.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <limits>

using namespace wx;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Pins the current regional settings for one test and puts the old ones back.
class NumberFormatWithSettings : public ::testing::Test {
protected:
    void SetUp() override { m_saved = RegionalSettings::current(); }
    void TearDown() override { RegionalSettings::setCurrent(m_saved); }

private:
    RegionalSettings m_saved;
};

} // namespace

TEST(NumberFormat, FormatsDoublesWithMasks)
{
    struct Case { const char *mask; double value; const char *expected; };
    const Case cases[] = {
        {"#####0.######", 4.1, "4.1"},
        {"#####0.######", 0.000123, "0.000123"},
        {"#####0.######", 4.0, "4"},
        {"##0.######", 1234567.25, "1234567.25"},
        {"###,###,##0.00", 2468013.5, "2,468,013.50"},
        {"###,###,##0.00", 1234567890123.0, "1,234,567,890,123.00"},
        {"###,###,##0.00", 0.0, "0.00"},
        {"###,###,##0.00", -1234.5, "-1,234.50"},
        {"###,###,##0.00", 999.995, "1,000.00"},
        {"###,###,##0.##", 1234.5, "1,234.5"},
        {"###,###,##0.##", 1234.0, "1,234"},
        {"########0.##", 1234567.891, "1234567.89"},
        {"#0.00##", 1.5, "1.50"},
        {"#0.00##", 1.23456, "1.2346"},
        {"#0.00##", 0.1, "0.10"},
        {"0.######", 0.5, "0.5"},
        {"#0.00", 4.2995, "4.30"},
        // Half away from zero on the decimal digits, not on the binary value.
        {"0.00", 2.675, "2.68"},
        {"0.00", -2.675, "-2.68"},
        {"0.00", 1.005, "1.01"},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 2.5, "3"},
        {"0.00", -0.001, "0.00"},
        {"000", 5, "005"},
        {"000,000", 5, "000,005"},
        {"#.##", 0.5, ".5"},
        {"#.##", 0.0, ""},
        {".00", 1234.5, "1234.50"},
        {"#", 1234567, "1234567"},
        {"#,#", 1234567, "1,234,567"},
        {"00-00", 1234, "12-34"},
        {"#0.0 zł", 5.25, "5.3 zł"},
        {"\"Kurs: \"0.0000", 4.1, "Kurs: 4.1000"},
        {"'#'0", 7, "#7"},
        // Sections: positive;negative;zero.
        {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", -1, "-1.00"},
        {"0.0;-0.0;\"-\"", 0, "-"},
        {"0;\"a;b\"0", -3, "a;b3"},
        // An empty mask writes the plain value.
        {"", 1234.5, "1234.5"},
        {"", -0.25, "-0.25"},
        {"", 3, "3"},
        {"0.0", 1e20, "100000000000000000000.0"},
        {"0.00", 123456789.125, "123456789.13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloatDot(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

TEST(NumberFormat, FormatsMoneyExactly)
{
    struct Case { const char *mask; const char *value; const char *expected; };
    const Case cases[] = {
        {"###,###,##0.00", "2468013.5", "2,468,013.50"},
        {"###,###,##0.00", "0.005", "0.01"},
        {"###,###,##0.00", "-0.005", "-0.01"},
        {"###,###,##0.00", "-0.0049", "0.00"},
        {"###,###,##0.00", "922337203685477.5807", "922,337,203,685,477.58"},
        {"###,###,##0.00", "-922337203685477.5808", "-922,337,203,685,477.58"},
        // Beyond what a double holds exactly.
        {"0.0000", "123456789012345.6789", "123456789012345.6789"},
        {"0.######", "1.2345", "1.2345"},
        {"0.00####", "1.5", "1.50"},
        {"0", "99.5", "100"},
        {"", "12.3400", "12.34"},
        {"", "-7", "-7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatFloatDot(QString::fromUtf8(c.mask), money(c.value)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
    }
    const Money smallest = Money::fromScaled(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FormatFloatDot("0.0000", smallest), "-922337203685477.5808");
}

TEST(NumberFormat, AmountDot)
{
    EXPECT_EQ(FormatAmountDot(2468013.5), "2,468,013.50");
    EXPECT_EQ(FormatAmountDot(money("2468013.5")), "2,468,013.50");
    EXPECT_EQ(FormatAmountDot(money("123456789012.345")), "123,456,789,012.35");
    EXPECT_EQ(FormatAmountDot(Money()), "0.00");
}

TEST(NumberFormat, NotANumber)
{
    EXPECT_EQ(FormatFloatDot("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloatDot("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloatDot("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST_F(NumberFormatWithSettings, DotFormatsIgnoreTheRegionalSettings)
{
    RegionalSettings::setCurrent(RegionalSettings::polish());
    EXPECT_EQ(formatNumber("###,###,##0.00", 2468013.5), "2 468 013,50");
    EXPECT_EQ(formatNumber("###,###,##0.00", money("-1234.5")), "-1 234,50");
    EXPECT_EQ(FormatAmountDot(2468013.5), "2,468,013.50");

    RegionalSettings swiss = RegionalSettings::polish();
    swiss.decimalSeparator = '.';
    swiss.thousandSeparator = '\'';
    RegionalSettings::setCurrent(swiss);
    EXPECT_EQ(formatNumber("#,##0.00", 1234.5), "1'234.50");

    swiss.thousandSeparator = QChar();
    EXPECT_EQ(formatNumber("#,##0.00", 1234.5, separatorsOf(swiss)), "1234.50");
    EXPECT_EQ(FormatFloatDot("#,##0.00", 1234.5), "1,234.50");
}
