/*
 * Tests of the year-opening stocktaking: TRemanentDb loads the previous year's closing stock into
 * rows per currency, and those rows can be stored, applied as the opening funds of a day, or
 * removed. Loading is refused when there is no earlier period, or when the earlier period has no
 * work days.
 */
#include "bank/BankTest.h"

#include "src/bank/TRemanentDb.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

class RemanentTest : public BankTest {
protected:
    bank::TRemanentDb reman{service};
};

TEST_F(RemanentTest, PreviousYearRefusals)
{
    // With 2024 as the only period there is no previous year to load from.
    EXPECT_EQ(reman.LoadPreviousYear({2024}, 2024).message, bank::kOnlyPeriod);
    // 2023 is the oldest period listed, so nothing comes before it.
    EXPECT_EQ(reman.LoadPreviousYear({2024, 2023}, 2023).message, bank::kOldestPeriod);
    // 2023 exists but has no opened days, and the message ends with that year.
    EXPECT_EQ(reman.LoadPreviousYear({2024, 2023}, 2024).message, bank::kNoWorkDays + QStringLiteral("2023"));
    EXPECT_TRUE(reman.Rows(2024).isEmpty());
}

TEST_F(RemanentTest, LoadsTheClosingStockOnceAndAppliesIt)
{
    const QDate lastOf2023(2023, 12, 29);
    // A day in 2023 with a 1000 PLN KP gives the previous year a closing stock.
    openDay(lastOf2023);
    addDocument(lastOf2023, data::kKpKind, money("1000"));
    // Loading twice still leaves one row per currency, as the count below shows.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_TRUE(reman.LoadPreviousYear({2024, 2023}, 2024).loaded);
    // One row per currency, PLN first in the currency table's order.
    QList<bank::RemanentRow> rows = reman.Rows(2024);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.first().currency, QStringLiteral("PLN"));
    EXPECT_EQ(rows.first().quantity, money("1000"));
    EXPECT_EQ(rows.first().value, money("1000"));

    // Applied, the stocktaking is the year's opening.
    reman.Store(2024, {QStringLiteral("PLN"), money("250"), money("250")});
    // After PLN is overwritten with 250, applying it makes that the funds of kCashDay2.
    reman.Apply(2024, kCashDay2);
    EXPECT_EQ(funds(kCashDay2), money("250"));
    reman.Remove(2024, QStringLiteral("PLN"));
    EXPECT_EQ(reman.Rows(2024).size(), 2);
}

TEST_F(RemanentTest, UnknownCurrenciesAreSkipped)
{
    // Only USD is stored. XYZ, a currency not in the table, is skipped, and the call returns the
    // count of stored rows.
    EXPECT_EQ(reman.StoreKnown(2024, {{QStringLiteral("USD"), money("5"), money("20")},
                                      {QStringLiteral("XYZ"), money("1"), money("1")}}),
              1);
    EXPECT_EQ(reman.Rows(2024).size(), 1);
}

} // namespace
} // namespace wx::test
