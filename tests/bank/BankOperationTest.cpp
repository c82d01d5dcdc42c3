/*
 * Tests of the bank operation store and of the operation draft that feeds it. Each store test
 * saves operations through BankOperationStore, then reads account balances, the office's cash
 * funds and the link tables straight from the database to check every row the save or delete
 * wrote. The draft tests need no database: they set fields on a draft and check CanSave, the shown
 * amounts and the Result it builds. Exchange and deposit tests follow the money from the foreign
 * account to the cash documents and to a PLN account, and check that deleting the operation undoes
 * all of it.
 */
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
    // Builds an unsaved operation on a fixed day, kCashDay2, so every save lands on the fixture's
    // working day.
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
    // An exchange has price 0 and stores its PLN value rounded to 2 places, for example 100 at
    // 4.30 gives 430.00. Of that, `cash` is paid out in cash and the rest goes to `plnAccount`.
    TOperacjaBankowa exchange(int account, const char *amount, double rate, const char *cash, int plnAccount)
    {
        TOperacjaBankowa row = operation(account, kExchange, amount, 0);
        row.exchangeRate = rate;
        row.exchangeValue = QVariant::fromValue(Money::multiply(money(amount), rate, 2));
        row.cashAmount = QVariant::fromValue(money(cash));
        row.localAccountId = plnAccount;
        return row;
    }

    // Built from the fixture's service and params, so saves go through the same connection and
    // settings the BankTest helpers use.
    bank::BankOperationStore store{service, params};
};

// Selling 100 EUR at 4.30 gives 430 PLN. 130 of it is paid in cash and 300 goes to the PLN
// account. The exchange, its cash document and the PLN deposit share one link group, which gives
// three POWIAZANE_POZYCJE rows under one WIAZANIE_ID.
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

    // Deleting the exchange takes its KP and PLN deposit with it, and their links.
    ASSERT_TRUE(store.Delete(row.operationId).saved);
    // Every balance and the funds return to their values from before the save.
    EXPECT_EQ(balance(eur), money("500"));
    EXPECT_EQ(balance(pln), Money());
    EXPECT_EQ(funds(kCashDay2), fundsBefore);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    EXPECT_EQ(count("select count(*) from KASA where KWOTA = 130"), 0);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 0);
}

TEST_F(BankOperationTest, ExchangeAllInCashNeedsNoPlnAccount)
{
    const int eur = addAccount("EUR", "500", 4.2);
    // The cash part of 430 is the whole 4.30 × 100, so nothing is left for an account and -1 is
    // accepted.
    TOperacjaBankowa row = exchange(eur, "100", 4.30, "430", -1);
    ASSERT_TRUE(store.Save(row).saved);
    // Only the exchange itself is written; no PLN deposit row exists.
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 1);
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 1 and KWOTA = 430"), 1);
}

TEST_F(BankOperationTest, DepositPaidWithOfficeCashWritesItsKw)
{
    const int usd = addAccount("USD");
    // 1000 USD at 4.00 needs 4000 PLN of office cash, and the day-1 funds hold 3999.99, one grosz
    // short.
    TOperacjaBankowa short1 = operation(usd, kDeposit, "1000", 4.00);
    short1.paymentSource = 1;
    addDocument(kCashDay1, data::kKpKind, money("3999.99"));
    const bank::OperationResult refused = store.Save(short1);
    // The refusal happens before anything is stored, as the following counts show.
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message, bank::kNotEnoughOfficeCash);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    EXPECT_EQ(balance(usd), Money());

    // The extra 0.01 brings the funds to exactly 4000, which is enough.
    addDocument(kCashDay1, data::kKpKind, money("0.01"));
    TOperacjaBankowa enough = operation(usd, kDeposit, "1000", 4.00);
    enough.paymentSource = 1;
    ASSERT_TRUE(store.Save(enough).saved);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select OPIS from KASA where RODZAJ = 2")).toString(),
              QStringLiteral("Przelew - rozliczenie"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select KWOTA from KASA where RODZAJ = 2")).value<Money>(),
              money("4000"));
    // The 4000 taken for the deposit empties the funds carried into day 2.
    EXPECT_EQ(funds(kCashDay2), Money());
}

TEST_F(BankOperationTest, PaymentFromAnotherAccountAndOverdraftsAreRefused)
{
    const int usd = addAccount("USD", "10", 4.0);
    const int pln = addAccount("PLN", "400", 1.0);
    // 100 USD at 4.0 costs 400 PLN, the whole PLN balance, so the PLN account ends at 0 and USD at
    // 110.
    TOperacjaBankowa paid = operation(usd, kDeposit, "100", 4.0);
    paid.paymentSource = 2;
    paid.localAccountId = pln;
    ASSERT_TRUE(store.Save(paid).saved);
    EXPECT_EQ(balance(pln), Money());
    EXPECT_EQ(balance(usd), money("110"));

    // A copy with its id cleared is saved as a new operation. It would need another 400 PLN from
    // an empty account.
    TOperacjaBankowa again = paid;
    again.operationId = 0;
    EXPECT_EQ(store.Save(again).message, bank::kPayingAccountOverdrawn);
    // The USD balance is 110, so 110.01 is one cent over.
    TOperacjaBankowa tooMuch = operation(usd, kWithdrawal, "110.01", 0);
    EXPECT_EQ(store.Save(tooMuch).message, bank::kAccountOverdrawn);
    TOperacjaBankowa negativeCash = exchange(usd, "10", 4.0, "-1", pln);
    EXPECT_EQ(store.Save(negativeCash).message, bank::kNegativeCashPart);
    EXPECT_EQ(balance(usd), money("110"));
    // Only the first deposit and its PLN payment stay stored.
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2);

    // Deleting the deposit takes the payment from the other account with it.
    ASSERT_TRUE(store.Delete(paid.operationId).saved);
    EXPECT_EQ(balance(pln), money("400"));
    EXPECT_EQ(balance(usd), money("10"));
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
}

} // namespace
} // namespace wx::test

#include "src/bank/BankOperationDraft.h"

namespace wx::test {
namespace {

// A draft on a made-up account with id 1, a balance of 1000 and an average price of 4.2. It needs
// no database.
bank::BankOperationDraft draft(const char *currency, std::uint8_t kind, const char *amount)
{
    bank::BankOperationDraft d;
    d.account = {1, QString::fromLatin1(currency), money("1000"), 4.2};
    d.workDate = kCashDay2;
    d.kind = kind;
    d.date = kCashDay2;
    d.description = QStringLiteral("opis");
    d.amount = money(amount);
    return d;
}

TEST(BankOperationDraftTest, SaveIsAllowedOnlyForCompleteOperations)
{
    bank::BankOperationDraft none = draft("USD", bank::kDeposit, "10");
    // With no kind chosen the draft cannot be saved.
    none.kind.reset();
    EXPECT_FALSE(none.CanSave());

    bank::BankOperationDraft deposit = draft("USD", bank::kDeposit, "1000");
    EXPECT_FALSE(deposit.CanSave()) << "no price typed";
    deposit.depositPrice = 4.0;
    EXPECT_TRUE(deposit.CanSave());
    deposit.paymentSource = 1;
    // With office cash as the payment, 1000 at 4.0 needs 4000 of office funds, so 3999.99 blocks
    // the save.
    deposit.officeFunds = money("3999.99");
    EXPECT_FALSE(deposit.CanSave());
    deposit.officeFunds = money("4000");
    EXPECT_TRUE(deposit.CanSave());
    EXPECT_EQ(deposit.CashShown(), money("4000"));
    // With cashier settlement on the cash comes out of the desk's till, which holds it too.
    deposit.deskCash = money("3999.99");
    EXPECT_EQ(deposit.CashShown(), money("3999.99"));
    EXPECT_FALSE(deposit.CanSave());
    deposit.deskCash = money("4000");
    EXPECT_TRUE(deposit.CanSave());
    // A date one day past workDate is refused even though everything else is complete.
    deposit.date = kCashDay2.addDays(1);
    EXPECT_FALSE(deposit.CanSave()) << "after the working date";

    // A withdrawal always takes the average price and never more than the balance.
    bank::BankOperationDraft withdrawal = draft("USD", bank::kWithdrawal, "1000");
    withdrawal.depositPrice = 9.99;
    EXPECT_DOUBLE_EQ(withdrawal.Price(), 4.2);
    EXPECT_TRUE(withdrawal.CanSave());
    // The account's balance is 1000, so any amount above it is refused, even by a ten-thousandth.
    withdrawal.amount = money("1000.0001");
    EXPECT_FALSE(withdrawal.CanSave());

    bank::BankOperationDraft exchange = draft("EUR", bank::kExchange, "100");
    exchange.exchangeRate = 4.30;
    exchange.cash = money("130");
    // 100 at 4.30 is 430. After 130 in cash, 300 is left for an account.
    EXPECT_EQ(exchange.ToAccount(), money("300"));
    EXPECT_FALSE(exchange.CanSave()) << "no PLN account for the rest";
    exchange.plnAccount = 2;
    EXPECT_TRUE(exchange.CanSave());
    EXPECT_EQ(exchange.Result().localAccountId.toInt(), 2);
    // All 430 is taken in cash, so the PLN account may be left at -1.
    exchange.cash = money("430");
    exchange.plnAccount = -1;
    EXPECT_TRUE(exchange.CanSave());
    EXPECT_EQ(exchange.Result().localAccountId.toInt(), -1);
    // The cash part may not exceed the exchange's value of 430.
    exchange.cash = money("430.01");
    EXPECT_FALSE(exchange.CanSave());

    bank::BankOperationDraft pln = draft("PLN", bank::kDeposit, "50");
    // A PLN account's price is fixed at 1.0 without anything being typed.
    EXPECT_DOUBLE_EQ(pln.Price(), 1.0);
    EXPECT_TRUE(pln.CanSave());
}

} // namespace
} // namespace wx::test
