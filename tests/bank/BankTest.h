/*
 * Fixture helpers that write bank accounts and operations through the bank classes. They read the
 * results back from KONTO and KONTO_OPERACJE with plain SQL, so tests compare the database against
 * the expected numbers rather than against the classes' own reading. AccountsAsRebuilt checks an
 * invariant: the stored balance and average price of every account match a recalculation from its
 * opening values and operations.
 */
#pragma once
// The cash fixture with bank accounts: a USD account, a PLN account, and
// readings of what the database holds for them.

#include "cash/CashTest.h"

#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TOperacjeBankoweDb.h"

#include <gtest/gtest.h>

namespace wx::test {

// A new account named after its currency, stored; its id.
inline int SaveAccount(core::IDatabase &database, const char *currency, const char *opening = "0", double price = 0)
{
    bank::BankAccount account;
    account.currency = QString::fromLatin1(currency);
    account.name = QStringLiteral("Konto ") + account.currency;
    account.openingBalance = money(opening);
    account.openingPrice = price;
    // The account's id is read back after this call, so Save has to fill it in.
    bank::TKontaBankoweDb(database).Save(account);
    return account.id;
}

// Every account's balance and price equal their rebuild from its opening
// values and operations.
inline ::testing::AssertionResult AccountsAsRebuilt(core::IDatabase &database)
{
    // Stops at the first account whose stored balance or price differs from its rebuild, and
    // reports both pairs.
    for (const bank::BankAccount &account : bank::TKontaBankoweDb(database).GetAccounts()) {
        const bank::AccountBalance rebuilt = bank::TBankAccountUpdate(database).Recalculate(account.id);
        if (rebuilt.balance != account.balance || rebuilt.price != account.price)
            return ::testing::AssertionFailure()
                << "account " << account.id << " holds " << account.balance.toString().toStdString() << " at "
                << account.price << ", its rebuild " << rebuilt.balance.toString().toStdString() << " at "
                << rebuilt.price;
    }
    return ::testing::AssertionSuccess();
}

class BankTest : public CashTest {
protected:
    int addAccount(const char *currency, const char *opening = "0", double price = 0)
    {
        // Goes through the fixture's service connection, the same one the stores under test use.
        return SaveAccount(service, currency, opening, price);
    }

    // A plain operation written and its account recalculated, committed.
    std::int64_t addOperation(int account, std::uint8_t kind, const char *amount, double price, const QDate &day,
                              std::int16_t status = 1)
    {
        TOperacjaBankowa operation;
        operation.accountId = account;
        operation.kind = kind;
        operation.amount = money(amount);
        operation.price = price;
        operation.date = day;
        operation.status = status;
        operation.description = QStringLiteral("operacja");
        // The operation is written in its own transaction and committed at once, so later reads
        // and stores see it.
        db::Transaction transaction = service.NewTransaction(false);
        bank::TOperacjeBankoweDb(service).Insert(transaction, operation);
        transaction.commit();
        // This id is read after Insert, which fills it in.
        return operation.operationId;
    }

    Money balance(int account)
    {
        // The balance is taken from the KONTO row, not recomputed, so it shows what the last save
        // actually stored.
        return queryValue(attachment, QStringLiteral("select SALDO from KONTO where IDKONTA = :K"), {{"K", account}})
            .value<Money>();
    }
    double price(int account)
    {
        return queryValue(attachment, QStringLiteral("select CENA_SR from KONTO where IDKONTA = :K"), {{"K", account}})
            .toDouble();
    }
    double operationPrice(std::int64_t id)
    {
        return queryValue(attachment, QStringLiteral("select CENA1 from KONTO_OPERACJE where IDOPERACJI = :ID"),
                          {{"ID", qint64(id)}})
            .toDouble();
    }
    qint64 count(const char *sql)
    {
        // Runs any SQL text as given and returns its first value as an integer. Callers pass count
        // queries.
        return queryValue(attachment, QString::fromLatin1(sql)).toLongLong();
    }
};

} // namespace wx::test
