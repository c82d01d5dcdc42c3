#include "src/trading/TPozTransLine.h"
#include "src/trading/TdmTransLines.h"

#include "TransTest.h"

using namespace wx;
using namespace wx::test;

namespace {

class TdmTransLinesTest : public TransTest {};

TEST_F(TdmTransLinesTest, TotalsCoverEveryLineOfTheirKind)
{
    trading::TdmTransLines lines(trans);
    lines.AppendLine({1, "USD", Money::fromUnits(10), 4.0, false});
    lines.AppendLine({1, "EUR", Money::fromUnits(2), 4.5, false});
    lines.AppendLine({2, "USD", Money::fromUnits(3), 4.1, false});
    lines.AppendLine({2, "USD", Money::fromUnits(4), 4.1, false});
    lines.AppendLine({2, "EUR", Money::fromUnits(1), 4.6, false});
    EXPECT_EQ(lines.PurchaseValueTotal(), Money::fromUnits(49));
    EXPECT_EQ(lines.SaleQuantityTotal("USD"), Money::fromUnits(7));
    EXPECT_EQ(lines.SaleQuantityTotal("EUR"), Money::fromUnits(1));
    EXPECT_EQ(lines.SaleQuantityTotal("GBP"), Money());
}

} // namespace
