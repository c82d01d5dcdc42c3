// The typed lines of a transaction: the value and PLN balance each line derives
// from its price and quantity, the list's balance, and line ids that are never
// reused.
#include "lib/base/Exceptions.h"
#include "src/trading/retail/TransLineList.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

// One row of the value test. The quantity and expected amounts are decimal strings that go through
// Money::parse, so the expectations are exact; the kind alone decides the sign of the balance.
struct ValueCase {
    const char *name;
    LineKind kind;
    double price;
    const char *quantity;
    const char *value;   // rounded half away from zero to the grosz
    const char *balance; // what the office receives (+) or pays out (−)
};

class TransLineValueTest : public ::testing::TestWithParam<ValueCase> {};

// The line computes Value from price × quantity, rounded to the grosz. PlnBalance is that value,
// negated for a purchase. The first case is the tie: 4.0005 × 10 = 40.005, which becomes 40.01 and
// is paid out as -40.01.
TEST_P(TransLineValueTest, ValueAndBalanceFollowPriceAndQuantity)
{
    const ValueCase &c = GetParam();
    TransLine line;
    line.kind = c.kind;
    line.price = c.price;
    line.quantity = *Money::parse(QString::fromLatin1(c.quantity));
    EXPECT_EQ(line.Value(), *Money::parse(QString::fromLatin1(c.value)));
    EXPECT_EQ(line.PlnBalance(), *Money::parse(QString::fromLatin1(c.balance)));
}

// Worked fractional case: 4.3333 × 33.5 = 145.16555, which rounds to 145.17. A line of kind None
// keeps the positive sign of a sale. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransLineValueTest,
    ::testing::Values(ValueCase{"PurchaseTieRoundsUp", LineKind::Purchase, 4.0005, "10", "40.01", "-40.01"},
                      ValueCase{"SaleIsReceived", LineKind::Sale, 4.5, "3", "13.5", "13.5"},
                      ValueCase{"FractionalQuantity", LineKind::Sale, 4.3333, "33.5", "145.17", "145.17"},
                      ValueCase{"NoKindCountsAsReceived", LineKind::None, 2, "1", "2", "2"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TransLineListTest, ChangesKeepTheBalanceAndIdsAreNeverReused)
{
    TransLineList lines;
    const int buy = lines.Append(LineKind::Purchase, QStringLiteral("USD"), 4, Money::fromUnits(10));
    const int sell = lines.Append(LineKind::Sale, QStringLiteral("EUR"), 4.5, Money::fromUnits(3), true);
    EXPECT_EQ(lines.Balance(), *Money::parse(u"-26.5"));
    EXPECT_TRUE(lines.At(sell).gold);

    lines.SetQuantity(sell, Money::fromUnits(10));
    EXPECT_EQ(lines.Balance(), Money::fromUnits(5));

    lines.Remove(buy);
    EXPECT_EQ(lines.Balance(), Money::fromUnits(45));
    EXPECT_EQ(lines.RowOfLine(2), 0);
    EXPECT_EQ(lines.RowOfLine(1), -1);
    const int next = lines.Append(LineKind::Purchase, QStringLiteral("USD"), 4, Money::fromUnits(1));
    EXPECT_EQ(lines.At(next).lineId, 3);
    EXPECT_EQ(lines.Count(), 2);
}

// With one line, only row 0 is valid. Out-of-range rows, including negative ones, throw
// AssertionFailed and leave the list unchanged.
TEST(TransLineListTest, ARowOutsideTheListIsAnError)
{
    TransLineList lines;
    lines.Append(LineKind::Sale, QStringLiteral("USD"), 4, Money::fromUnits(1));
    EXPECT_THROW(lines.At(1), AssertionFailed);
    EXPECT_THROW(lines.At(-1), AssertionFailed);
    EXPECT_THROW(lines.Remove(1), AssertionFailed);
    EXPECT_THROW(lines.SetQuantity(2, Money()), AssertionFailed);
    EXPECT_EQ(lines.Count(), 1);
}

} // namespace
