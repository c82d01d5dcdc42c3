/*
 * Checks TdmTransLines totals: kind 1 lines feed the purchase totals and kind 2 lines the sale
 * totals. A line index given at construction drops that one line, but only from the totals of its
 * own currency. The first test fills the lines directly; the second builds them from the trans
 * object.
 */
#include "src/trading/TPozTransLine.h"
#include "src/trading/TdmTransLines.h"

#include "TransTest.h"

using namespace wx;
using namespace wx::test;

namespace {

// Adds nothing to TransTest, which supplies the trans object used below.
class TdmTransLinesTest : public TransTest {};

TEST_F(TdmTransLinesTest, TotalsCoverEveryLineOfTheirKind)
{
    trading::TdmTransLines lines(trans);
    lines.AppendLine({1, "USD", Money::fromUnits(10), 4.0, false});
    lines.AppendLine({1, "EUR", Money::fromUnits(2), 4.5, false});
    lines.AppendLine({2, "USD", Money::fromUnits(3), 4.1, false});
    lines.AppendLine({2, "USD", Money::fromUnits(4), 4.1, false});
    lines.AppendLine({2, "EUR", Money::fromUnits(1), 4.6, false});
    // Purchase value is quantity times rate summed over every kind 1 line, whatever currency is
    // asked: 10 × 4.0 + 2 × 4.5 = 49, so GBP, with no lines of its own, still gets 49.
    EXPECT_EQ(lines.PurchaseValueTotal("GBP"), Money::fromUnits(49));
    // Sale quantity sums only the kind 2 lines of the named currency: 3 + 4 = 7 for USD.
    EXPECT_EQ(lines.SaleQuantityTotal("USD"), Money::fromUnits(7));
    EXPECT_EQ(lines.SaleQuantityTotal("EUR"), Money::fromUnits(1));
    EXPECT_EQ(lines.SaleQuantityTotal("GBP"), Money());
}

TEST_F(TdmTransLinesTest, TheLineANewOneReplacesIsLeftOutOfItsCurrencysTotals)
{
    trans.AppendLine(1, "USD", 4.0, Money::fromUnits(10));
    trans.AppendLine(1, "EUR", 4.5, Money::fromUnits(2));
    trans.AppendLine(2, "GBP", 5.0, Money::fromUnits(3));
    // Index 0 is the USD purchase of 10 at 4.0, so USD's purchase value loses its 40: 49 − 40 = 9.
    const trading::TdmTransLines replacingUsd(trans, 0);
    EXPECT_EQ(replacingUsd.PurchaseValueTotal("USD"), Money::fromUnits(9)); // only the EUR line stays
    EXPECT_EQ(replacingUsd.PurchaseValueTotal("EUR"), Money::fromUnits(49)); // a EUR line replaces nothing
    // Index 2 is the GBP sale of 3; without an index it counts again.
    const trading::TdmTransLines replacingGbp(trans, 2);
    EXPECT_EQ(replacingGbp.SaleQuantityTotal("GBP"), Money());
    EXPECT_EQ(trading::TdmTransLines(trans).SaleQuantityTotal("GBP"), Money::fromUnits(3));
}

} // namespace
