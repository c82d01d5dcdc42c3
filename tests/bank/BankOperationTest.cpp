#include "bank/BankTest.h"

#include "src/bank/BankOperationStore.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

using bank::kDeposit;
using bank::kExchange;
using bank::kWithdrawal;

class BankOperationTest : public BankTest {
protected:
    TOperacjaBankowa operation(int account, std::uint8_t kind, const char *amount, double price)
    {
        TOperacjaBankowa row;
        row.accountId = account;
        row.kind = kind;
        row.amount = money(amount);
        row.price = price;
        row.date = kCashDay2;
        row.description = QStringLiteral("Przelew");
        return row;
    }
    TOperacjaBankowa exchange(int account, const char *amount, double rate, const char *cash, int plnAccount)
    {
        TOperacjaBankowa row = operation(account, kExchange, amount, 0);
        row.exchangeRate = rate;
        row.exchangeValue = QVariant::fromValue(Money::multiply(money(amount), rate, 2));
        row.cashAmount = QVariant::fromValue(money(cash));
        row.localAccountId = plnAccount;
        return row;
    }

    bank::BankOperationStore store{service, params};
};

TEST_F(BankOperationTest, ExchangeWritesItsCashPartAndDepositInOneGroup)
{
    const int eur = addAccount("EUR", "500", 4.2);
    const int pln = addAccount("PLN");
    const Money fundsBefore = funds(kCashDay2);
    TOperacjaBankowa row = exchange(eur, "100", 4.30, "130", pln);
    ASSERT_TRUE(store.Save(row).saved);
    EXPECT_EQ(balance(eur), money("400"));
    EXPECT_EQ(balance(pln), money("300"));
    EXPECT_EQ(funds(kCashDay2), fundsBefore + money("130"));
    EXPECT_EQ(count("select count(distinct WIAZANIE_ID) from POWIAZANE_POZYCJE"), 1);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 3);

    // Deleting the exchange takes its KP and its PLN deposit along.
    ASSERT_TRUE(store.Delete(row.operationId).saved);
    EXPECT_EQ(balance(eur), money("500"));
    EXPECT_EQ(balance(pln), Money());
    EXPECT_EQ(funds(kCashDay2), fundsBefore);
    EXPECT_EQ(count("select count(*) from KASA"), 0);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 0);
}

TEST_F(BankOperationTest, ExchangeAllInCashNeedsNoPlnAccount)
{
    const int eur = addAccount("EUR", "500", 4.2);
    TOperacjaBankowa row = exchange(eur, "100", 4.30, "430", -1);
    ASSERT_TRUE(store.Save(row).saved);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 1);
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 1 and KWOTA = 430"), 1);
}

TEST_F(BankOperationTest, DepositPaidWithOfficeCashWritesItsKw)
{
    const int usd = addAccount("USD");
    TOperacjaBankowa short1 = operation(usd, kDeposit, "1000", 4.00);
    short1.paymentSource = 1;
    addDocument(kCashDay1, data::kKpKind, money("3999.99"));
    const bank::OperationResult refused = store.Save(short1);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message, bank::kNotEnoughOfficeCash);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    EXPECT_EQ(balance(usd), Money());

    addDocument(kCashDay1, data::kKpKind, money("0.01"));
    TOperacjaBankowa enough = operation(usd, kDeposit, "1000", 4.00);
    enough.paymentSource = 1;
    ASSERT_TRUE(store.Save(enough).saved);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select OPIS from KASA where RODZAJ = 2")).toString(),
              QStringLiteral("Przelew - rozliczenie"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select KWOTA from KASA where RODZAJ = 2")).value<Money>(),
              money("4000"));
    EXPECT_EQ(funds(kCashDay2), Money());
}

TEST_F(BankOperationTest, PaymentFromAnotherAccountAndOverdraftsAreRefused)
{
    const int usd = addAccount("USD", "10", 4.0);
    const int pln = addAccount("PLN", "400", 1.0);
    TOperacjaBankowa paid = operation(usd, kDeposit, "100", 4.0);
    paid.paymentSource = 2;
    paid.localAccountId = pln;
    ASSERT_TRUE(store.Save(paid).saved);
    EXPECT_EQ(balance(pln), Money());
    EXPECT_EQ(balance(usd), money("110"));

    TOperacjaBankowa again = paid;
    again.operationId = 0;
    EXPECT_EQ(store.Save(again).message, bank::kPayingAccountOverdrawn);
    TOperacjaBankowa tooMuch = operation(usd, kWithdrawal, "110.01", 0);
    EXPECT_EQ(store.Save(tooMuch).message, bank::kAccountOverdrawn);
    TOperacjaBankowa negativeCash = exchange(usd, "10", 4.0, "-1", pln);
    EXPECT_EQ(store.Save(negativeCash).message, bank::kNegativeCashPart);
    EXPECT_EQ(balance(usd), money("110"));
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2);

    // Deleting the deposit gives the paying account its money back.
    ASSERT_TRUE(store.Delete(paid.operationId).saved);
    EXPECT_EQ(balance(pln), money("400"));
    EXPECT_EQ(balance(usd), money("10"));
}

} // namespace
} // namespace wx::test
