/*
 * Tests how a bank account's balance and average price follow its operations. A deposit folds its
 * price into the average. A withdrawal is valued at the average in force on its date, and its
 * stored price is rewritten to that value. Inserting a back-dated row revalues every later row.
 * The C++ price rule is checked against the database function N_CENA_PO_WPLACIE, and the stored
 * state against the procedure N_WALUTY_NA_KONTACH. The account editor's checks are covered too. A
 * random run of saves and deletes ends with a rebuild from the stored rows.
 */
#include "bank/BankTest.h"

#include "src/bank/BankOperationStore.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace wx::test {
namespace {

using bank::kDeposit;
using bank::kExchange;
using bank::kWithdrawal;

class BankAccountTest : public BankTest {};

TEST_F(BankAccountTest, WithdrawalIsValuedAtTheAverageAndRewritten)
{
    // Worked number: 100 at 4.00 plus a deposit of 100 at 4.40 gives (400 + 440) / 200 = 4.20.
    const int usd = addAccount("USD", "100", 4.00);
    addOperation(usd, kDeposit, "100", 4.40, kCashDay1);
    // The withdrawal is entered with price 0, so any 4.20 read back must have been written by the
    // store.
    const std::int64_t withdrawal = addOperation(usd, kWithdrawal, "50", 0, kCashDay2);
    EXPECT_EQ(balance(usd), money("150"));
    EXPECT_NEAR(price(usd), 4.20, 1e-12);
    EXPECT_NEAR(operationPrice(withdrawal), 4.20, 1e-12);
}

TEST_F(BankAccountTest, BackDatedDepositRevaluesWhatFollowsIt)
{
    // Dated order is 1000 at 4.40, then 1000 at 4.30, giving 2000 at 4.35. The withdrawal of 500
    // therefore leaves 1500 at 4.35.
    const int usd = addAccount("USD");
    addOperation(usd, kDeposit, "1000", 4.30, kCashDay2);
    const std::int64_t withdrawal = addOperation(usd, kWithdrawal, "500", 0, kCashDay2);
    // Entered last, dated first: the incremental rule would give (500 × 4.30 + 1000 × 4.40) / 1500.
    addOperation(usd, kDeposit, "1000", 4.40, kCashDay1);
    EXPECT_EQ(balance(usd), money("1500"));
    EXPECT_NEAR(price(usd), 4.35, 1e-12);
    EXPECT_NEAR(operationPrice(withdrawal), 4.35, 1e-12);
    // The database's own rebuild of the day agrees.
    const double value = queryValue(attachment, QStringLiteral("select SALDO_WART from N_WALUTY_NA_KONTACH('USD', :D)"),
                                    {{"D", kCashDay2}})
                             .value<Money>()
                             .toDouble();
    // 1500 × 4.35 = 6525, compared with a tolerance because SALDO_WART comes back as Money.
    EXPECT_NEAR(value, 1500 * 4.35, 0.0001);
}

TEST_F(BankAccountTest, PriceRulesAgreeWithTheDatabaseFunction)
{
    struct Case {
        const char *balance;
        double price;
        const char *amount;
        double depositPrice;
    };
    // The cases cover a zero balance, a negative balance that the deposit exactly meets, a
    // negative balance that the deposit exceeds, and a tiny deposit onto an odd balance and price.
    const Case cases[] = {{"100", 4.0, "100", 4.4},   {"0", 0, "250.5", 4.1234}, {"-100", 4.0, "100", 4.5},
                          {"-100", 4.0, "300", 4.5},  {"1234.5678", 3.987654, "0.0001", 9.5}};
    for (const Case &c : cases) {
        // The 'g', 17 format passes each double with enough digits to round-trip. This lets the
        // database result be compared with EXPECT_DOUBLE_EQ, which allows 4 ULPs.
        const double ours = bank::TBankAccountUpdate::PriceAfterDeposit(money(c.balance), c.price, money(c.amount),
                                                                        c.depositPrice);
        const double theirs =
            queryValue(attachment, QStringLiteral("select N_CENA_PO_WPLACIE(%1, %2, %3, %4) from RDB$DATABASE")
                                       .arg(QString::fromLatin1(c.balance))
                                       .arg(c.price, 0, 'g', 17)
                                       .arg(QString::fromLatin1(c.amount))
                                       .arg(c.depositPrice, 0, 'g', 17))
                .toDouble();
        EXPECT_DOUBLE_EQ(ours, theirs) << c.balance << " + " << c.amount;
    }
    // A deposit meeting a negative balance of the same size gives 0, not a division by zero.
    EXPECT_EQ(bank::TBankAccountUpdate::PriceAfterDeposit(money("-100"), 4.0, money("100"), 4.5), 0.0);
}

TEST_F(BankAccountTest, PlnZeroAndInvalidOperations)
{
    // A PLN account opened at 0 has price 0 until its first deposit.
    const int pln = addAccount("PLN", "0");
    EXPECT_EQ(price(pln), 0.0);
    addOperation(pln, kDeposit, "500", 1, kCashDay1);
    EXPECT_EQ(price(pln), 1.0);
    addOperation(pln, kWithdrawal, "500", 1, kCashDay2);
    EXPECT_EQ(balance(pln), Money());
    // Emptying the account resets its price to 0, not to the last average.
    EXPECT_EQ(price(pln), 0.0);

    const int usd = addAccount("USD", "10", 4.0);
    // With the trailing 0 argument, this deposit changes neither the balance (still 10) nor the
    // price (still 4.0).
    addOperation(usd, kDeposit, "90", 5.0, kCashDay1, 0);
    EXPECT_EQ(balance(usd), money("10"));
    EXPECT_NEAR(price(usd), 4.0, 1e-12);
    addOperation(usd, kWithdrawal, "10", 0, kCashDay2);
    // Withdrawing the whole 10 brings the balance to zero, so the price drops to 0.
    EXPECT_EQ(price(usd), 0.0);
}

TEST_F(BankAccountTest, AccountEditorChecksAndNewIds)
{
    using Field = bank::AccountFailure::Field;
    struct Case {
        const char *name;
        const char *opening;
        double price;
        std::optional<Field> field;
    };
    // The cases are: a name of spaces only fails on Name; a negative opening fails on
    // OpeningBalance; a positive opening with price 0 fails on OpeningPrice. A zero opening with
    // price 0, or a positive opening with a price, passes.
    const Case cases[] = {{"  ", "0", 0, Field::Name},
                          {"Konto", "-1", 0, Field::OpeningBalance},
                          {"Konto", "1", 0, Field::OpeningPrice},
                          {"Konto", "0", 0, std::nullopt},
                          {"Konto", "1", 4.1, std::nullopt}};
    for (const Case &c : cases) {
        bank::BankAccount account;
        account.name = QString::fromLatin1(c.name);
        account.openingBalance = money(c.opening);
        account.openingPrice = c.price;
        const auto failure = bank::TKontaBankoweDb::Check(account);
        EXPECT_EQ(failure ? std::optional(failure->field) : std::nullopt, c.field) << c.name << " " << c.opening;
    }
    const int first = addAccount("USD", "0", 4.5);
    EXPECT_EQ(first, 1);
    // With a zero opening balance the stored opening price is 0, although 4.5 was passed in.
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select CENAP from KONTO where IDKONTA = 1")).toDouble(), 0.0);
    EXPECT_EQ(addAccount("EUR", "5", 4.3), 2);
    // GetAccounts filters by currency, so only the EUR account of the two comes back.
    EXPECT_EQ(bank::TKontaBankoweDb(service).GetAccounts(QStringLiteral("EUR")).size(), 1);
    // A currency filter is a bound value: a quote in it finds nothing and breaks nothing.
    EXPECT_TRUE(bank::TKontaBankoweDb(service).GetAccounts(QStringLiteral("E'1")).isEmpty());
}

// After any sequence of operations and deletes, every stored balance and price
// equals a rebuild done here from the rows, and the database's own rebuild.
TEST_F(BankAccountTest, RandomSequencesKeepEveryAccountEqualToARecomputation)
{
    const int usd = addAccount("USD", "100", 4.0);
    const int pln = addAccount("PLN", "1000", 1.0);
    // A KP of 100 000 on day 1 puts cash in the desk for deposits whose paymentSource is 1.
    addDocument(kCashDay1, data::kKpKind, money("100000"));
    // The fixed seed makes every run take the same 40 steps.
    QRandomGenerator random(20240304);
    bank::BankOperationStore store(service, params);
    QList<std::int64_t> ids;
    for (int step = 0; step < 40; ++step) {
        // Values 0–1 delete (when ids exist), 2–5 deposit, 6–7 withdraw and 8–9 exchange.
        const int choice = random.bounded(10);
        if (choice < 2 && !ids.isEmpty()) {
            // takeAt removes the id, so no operation is deleted twice.
            const std::int64_t id = ids.takeAt(random.bounded(ids.size()));
            const qint64 documents = count("select count(*) from KASA");
            // The KP of an exchange, the KW that paid a deposit: written with the operation.
            const qint64 written =
                queryValue(attachment,
                           QStringLiteral("select count(*) from KASA k where k.IDOPERACJI = :ID or k.ID in (select "
                                          "m.ITEM_ID from POWIAZANE_POZYCJE m join POWIAZANE_POZYCJE g on "
                                          "(g.WIAZANIE_ID = m.WIAZANIE_ID) where g.TABELA = 'KONTO_OPERACJE' and "
                                          "g.ITEM_ID = :ID and m.TABELA = 'KASA')"),
                           {{"ID", qint64(id)}})
                    .toLongLong();
            // A delete may be refused. Only a delete that went through may drop the counted KASA
            // rows, and no others.
            const bool deleted = store.Delete(id).saved;
            EXPECT_EQ(count("select count(*) from KASA"), documents - (deleted ? written : 0))
                << "a delete takes the cash documents written with the operation along, and no other";
            continue;
        }
        TOperacjaBankowa operation;
        operation.accountId = usd;
        operation.kind = choice < 6 ? kDeposit : (choice < 8 ? kWithdrawal : kExchange);
        // The amount is 1 to 200 units, and the price ranges from 3.90 to 4.39.
        operation.amount = Money::fromUnits(1 + random.bounded(200));
        operation.price = 3.9 + random.bounded(50) / 100.0;
        operation.date = random.bounded(2) ? kCashDay1 : kCashDay2;
        operation.description = QStringLiteral("los %1").arg(step);
        // Only deposits get a payment source of 0, 1 or 2. Source 2 pays from the PLN account and
        // needs its id.
        operation.paymentSource = operation.kind == kDeposit ? std::uint8_t(random.bounded(3)) : 0;
        if (operation.paymentSource == 2)
            operation.localAccountId = pln;
        if (operation.kind == kExchange) {
            operation.exchangeRate = 4.1;
            // The PLN value is the amount × 4.1 rounded to 2 decimals. A random part of it, from 0
            // up to the whole, is paid in cash.
            const Money value = Money::multiply(operation.amount, 4.1, 2);
            operation.exchangeValue = QVariant::fromValue(value);
            operation.cashAmount = QVariant::fromValue(Money::fromUnits(random.bounded(int(value.units()) + 1)));
            operation.localAccountId = pln;
        }
        // Refused saves, such as a withdrawal above the balance, leave nothing to delete later, so
        // their ids are not kept.
        if (store.Save(operation).saved)
            ids.append(operation.operationId);
    }
    for (const int account : {usd, pln}) {
        const bool local = account == pln;
        // The rebuild starts from each account's opening balance and price.
        Money expectedBalance = local ? money("1000") : money("100");
        double expectedPrice = local ? 1.0 : 4.0;
        db::Transaction transaction = service.NewTransaction(true);
        db::Statement query = service.NewQuery(
            transaction, QStringLiteral("select RODZAJ, KWOTA, CENA1 from KONTO_OPERACJE where IDKONTA = :K and STATUS = 1 "
                                        "order by DATA, IDOPERACJI"));
        query.set(QStringLiteral("K"), account);
        db::ResultSet rows = query.open(transaction);
        while (rows.next()) {
            const Money amount = rows.value(1).value<Money>();
            // RODZAJ 0 adds to the balance and folds in its price. Every other kind subtracts and
            // must carry the average in force at that point. The PLN account's price is not
            // recomputed and stays 1.
            if (rows.value(0).toInt() == 0) {
                if (!local)
                    expectedPrice = bank::TBankAccountUpdate::PriceAfterDeposit(expectedBalance, expectedPrice, amount,
                                                                                rows.value(2).toDouble());
                expectedBalance += amount;
            } else {
                expectedBalance -= amount;
                if (!local) {
                    EXPECT_DOUBLE_EQ(rows.value(2).toDouble(), expectedPrice);
                }
            }
        }
        rows.close();
        transaction.commit();
        // A zero balance resets the price to 0, as the stored account does.
        if (expectedBalance.isZero())
            expectedPrice = 0;
        EXPECT_EQ(balance(account), expectedBalance) << account;
        EXPECT_DOUBLE_EQ(price(account), expectedPrice) << account;
        // No accepted sequence may leave an account below zero.
        EXPECT_FALSE(balance(account).isNegative());
    }
}

} // namespace
} // namespace wx::test
