// The numbers of a day's documents, as printed on them.
#include "src/printing/DocumentNumbers.h"

#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// Formats under the Polish regional settings unless a test changes them.
class DocumentNumbersTest : public ::testing::Test {
protected:
    PinnedRegionalSettings regional;
};

TEST_F(DocumentNumbersTest, NumbersOfADay)
{
    const QDate day(2024, 3, 1);
    EXPECT_EQ(FormatDayDocNumber(17, day), "240301/17");
    EXPECT_EQ(FormatDayDocNumber2(17, 99, 2, day), "240301/2-17");
    EXPECT_EQ(FormatDayDocNumber2(5, 0, 12, QDate(2009, 11, 30)), "091130/12-5");
    // The second number first; the date's "/" is the regional date separator.
    EXPECT_EQ(FormatNumberOfDay(23, 1, day), "1/23 z dnia 2024-03-01");
    RegionalSettings slashed = RegionalSettings::polish();
    slashed.dateSeparator = QLatin1Char('/');
    RegionalSettings::setCurrent(slashed);
    EXPECT_EQ(FormatNumberOfDay(23, 1, day), "1/23 z dnia 2024/03/01");
}

} // namespace
