// The office's currency stocks with their values and average rates, and the
// desks' states, read as the database's bookings leave them.
#include "CashDataTest.h"

#include "src/data/TStanyDb.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace wx;
using namespace wx::test;

namespace {

const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");
const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 5);

class StanyDbTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        openDay(kDay1);
        openDay(kDay2);
    }

    // USD on the first day: desk 1 buys 100 for 400.00 and sells 30 for 126.00,
    // desk 2 buys 50 for 210.00. The 150 held cost 610.00; the 120 left keep
    // 120/150 of that value.
    void bookUsd()
    {
        office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, money("100"), money("400.00")}});
        office.saveTransaction(kDay1, 2, {{kPurchase, kUsd, money("50"), money("210.00")}});
        office.saveTransaction(kDay1, 1, {{kSale, kUsd, money("30"), money("126.00")}});
    }

    data::TStanyDb stany{service, params};
};

} // namespace

TEST_F(StanyDbTest, MissingRowsReadAsZeros)
{
    const QDate noDay(2024, 3, 1);
    EXPECT_EQ(stany.GetBalance(kUsd, noDay), Money());
    EXPECT_EQ(stany.GetDeskBalance(kUsd, 1, noDay), Money());

    // CHF was never added as a currency, yet the result carries the symbol asked for, with zeros.
    const data::TBalanceAndAvgRate rate = stany.GetBalanceAndAvgRate(QStringLiteral("CHF"), kDay1);
    EXPECT_EQ(rate.Waluta, "CHF");
    EXPECT_EQ(rate.Balance, Money());
    EXPECT_EQ(rate.Value, Money());
    EXPECT_EQ(rate.AvgRate, 0.0);

    // Both the office reading and the desk reading fall back to zeros while keeping the currency
    // asked for.
    for (const data::TTransactionInfo &info :
         {stany.GetTransactionInfo(kUsd, noDay), stany.GetDeskTransactionInfo(kUsd, noDay)}) {
        EXPECT_EQ(info.Waluta, kUsd);
        EXPECT_EQ(info.Zak, Money());
        EXPECT_EQ(info.Spr, Money());
        EXPECT_EQ(info.Balance, Money());
        EXPECT_EQ(info.Value, Money());
        EXPECT_EQ(info.AvgRate, 0.0);
    }
    EXPECT_TRUE(stany.GetBalancesAndAvgRates(noDay).isEmpty());
    // Rates keeps what the last GetBalancesAndAvgRates returned, so here it is empty as well.
    EXPECT_TRUE(stany.Rates().isEmpty());
}

TEST_F(StanyDbTest, OfficeStockHasTheAverageRateOfTheDay)
{
    bookUsd();
    const Money value = money("488.00"); // 120 x 610.00 / 150
    // The average rate is value over balance: 488 / 120 ≈ 4.0667.
    const double averageRate = 488.0 / 120.0;

    EXPECT_EQ(stany.GetBalance(kUsd, kDay1), money("120"));
    const data::TBalanceAndAvgRate rate = stany.GetBalanceAndAvgRate(kUsd, kDay1);
    EXPECT_EQ(rate.Waluta, kUsd);
    EXPECT_EQ(rate.Balance, money("120"));
    EXPECT_EQ(rate.Value, value);
    EXPECT_DOUBLE_EQ(rate.AvgRate, averageRate);

    const data::TTransactionInfo info = stany.GetTransactionInfo(kUsd, kDay1);
    EXPECT_EQ(info.Zak, money("150"));
    EXPECT_EQ(info.Spr, money("30"));
    EXPECT_EQ(info.Balance, money("120"));
    EXPECT_EQ(info.Value, value);
    EXPECT_DOUBLE_EQ(info.AvgRate, averageRate);

    // The next day opens with the closing and has no movements.
    const data::TTransactionInfo next = stany.GetTransactionInfo(kUsd, kDay2);
    EXPECT_EQ(next.Zak, Money());
    EXPECT_EQ(next.Balance, money("120"));
    EXPECT_EQ(next.Value, value);
    EXPECT_DOUBLE_EQ(next.AvgRate, averageRate);
}

TEST_F(StanyDbTest, StockValuesStayExactToTheLastPlace)
{
    // 3 EUR for 13.0001, one sold: the 2 left keep 2 x 13.0001 / 3 = 8.66673..., rounded to 8.6667.
    office.saveTransaction(kDay1, 1, {{kPurchase, kEur, money("3"), money("13.0001")}});
    office.saveTransaction(kDay1, 1, {{kSale, kEur, money("1"), money("4.50")}});
    const data::TBalanceAndAvgRate rate = stany.GetBalanceAndAvgRate(kEur, kDay1);
    EXPECT_EQ(rate.Balance, money("2"));
    EXPECT_EQ(rate.Value, money("8.6667"));
    // The average rate is taken from the rounded value: 8.6667 / 2 = 86667 / 20000, not 13.0001 /
    // 3.
    EXPECT_DOUBLE_EQ(rate.AvgRate, 86667.0 / 20000.0);
}

TEST_F(StanyDbTest, AllCurrenciesOfADay)
{
    bookUsd();
    office.saveTransaction(kDay1, 1, {{kPurchase, kEur, money("10"), money("43.3333")}});

    const data::TBalanceAndAvgRates rates = stany.GetBalancesAndAvgRates(kDay1);
    std::map<QString, data::TBalanceAndAvgRate> byCurrency;
    for (const data::TBalanceAndAvgRate &rate : rates)
        byCurrency[rate.Waluta] = rate;
    ASSERT_EQ(rates.size(), 2) << "every currency but the local one has its day's row";
    ASSERT_EQ(byCurrency.size(), 2u);
    EXPECT_EQ(byCurrency[kUsd].Balance, money("120"));
    EXPECT_EQ(byCurrency[kUsd].Value, money("488"));
    EXPECT_DOUBLE_EQ(byCurrency[kUsd].AvgRate, 488.0 / 120.0);
    EXPECT_EQ(byCurrency[kEur].Balance, money("10"));
    EXPECT_EQ(byCurrency[kEur].Value, money("43.3333"));
    // 43.3333 / 10, so four decimal places survive into the rate.
    EXPECT_DOUBLE_EQ(byCurrency[kEur].AvgRate, 433333.0 / 100000.0);

    // Rates holds the same entries as the last result, in the same order.
    ASSERT_EQ(stany.Rates().size(), rates.size());
    for (int i = 0; i < rates.size(); ++i)
        EXPECT_EQ(stany.Rates()[i].Waluta, rates[i].Waluta);

    // A later read replaces what an earlier one kept.
    EXPECT_TRUE(stany.GetBalancesAndAvgRates(QDate(2024, 3, 1)).isEmpty());
    EXPECT_TRUE(stany.Rates().isEmpty());
}

TEST_F(StanyDbTest, DeskFiguresAreThoseOfTheDesk)
{
    bookUsd();
    struct Case {
        int desk;
        Money zak, spr, balance;
    };
    const Case cases[] = {{1, money("100"), money("30"), money("70")}, {2, money("50"), Money(), money("50")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desk);
        // GetDeskBalance takes the desk as an argument, but GetDeskTransactionInfo uses the
        // login's desk, so the desk number is set between the two calls.
        EXPECT_EQ(stany.GetDeskBalance(kUsd, c.desk, kDay1), c.balance);
        params.Login().SetDeskNo(c.desk);
        const data::TTransactionInfo info = stany.GetDeskTransactionInfo(kUsd, kDay1);
        EXPECT_EQ(info.Waluta, kUsd);
        EXPECT_EQ(info.Zak, c.zak);
        EXPECT_EQ(info.Spr, c.spr);
        EXPECT_EQ(info.Balance, c.balance);
        EXPECT_EQ(info.Value, Money()) << "a desk keeps no value";
        EXPECT_EQ(info.AvgRate, 0.0);
    }
}

TEST_F(StanyDbTest, BackDatedPurchaseMovesTheLaterDaysStock)
{
    bookUsd();
    office.saveTransaction(kDay1, 2, {{kPurchase, kUsd, money("30"), money("122.00")}});
    // 180 held cost 732.00; the 150 left keep 150/180 of it.
    const data::TBalanceAndAvgRate rate = stany.GetBalanceAndAvgRate(kUsd, kDay2);
    EXPECT_EQ(rate.Balance, money("150"));
    EXPECT_EQ(rate.Value, money("610.00"));
    // 610 / 150 ≈ 4.0667.
    EXPECT_DOUBLE_EQ(rate.AvgRate, 610.0 / 150.0);
}
