/*
 * Reads and writes KONTO rows. Every read goes through readAccounts, which runs one query in its
 * own transaction and maps the columns into BankAccount, reading Null money as 0 and trimming the
 * currency. Save does not call Check. It zeroes the opening price of a zero balance, labels the
 * save for the save-in-doubt note and runs saveOnce through the retry on another desk's work.
 * saveOnce picks the next id for a new account, seeds its current balance and price from the
 * opening ones and writes the row in one committed write scope.
 */
#include "src/bank/TKontaBankoweDb.h"

#include "lib/base/AppLog.h"
#include "src/bank/BankValues.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/SaveLabel.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/data/SaveAmountText.h"

namespace wx::bank {

namespace {

// The column order here fixes the indexes 0 to 9 that readAccounts reads.
const QString kColumns = QStringLiteral(
    "select IDKONTA, WALUTA, NAZWA, NUMER, BANK, SALDOP, CENAP, SALDO, CENA_SR, AKTUALIZACJA from KONTO");
const QString kInsertSql = QStringLiteral(
    "insert into KONTO (IDKONTA, WALUTA, NAZWA, NUMER, BANK, SALDOP, CENAP, SALDO, CENA_SR) "
    "values (:IDKONTA, :WALUTA, :NAZWA, :NUMER, :BANK, :SALDOP, :CENAP, :SALDO, :CENA_SR)");
const QString kUpdateSql = QStringLiteral(
    "update KONTO set WALUTA = :WALUTA, NAZWA = :NAZWA, NUMER = :NUMER, BANK = :BANK, SALDOP = :SALDOP, "
    "CENAP = :CENAP where IDKONTA = :IDKONTA");

QList<BankAccount> readAccounts(core::IDatabase &database, const QString &sql, const QString &name,
                                const QVariant &value)
{
    // Each read opens and commits a transaction of its own.
    db::Transaction transaction = database.NewTransaction(true);
    db::Statement query = database.NewQuery(transaction, sql);
    // An empty parameter name means there is nothing to bind.
    if (!name.isEmpty())
        query.set(name, value);
    db::ResultSet rows = query.open(transaction);
    QList<BankAccount> accounts;
    while (rows.next()) {
        BankAccount account;
        account.id = rows.value(0).toInt();
        account.currency = rows.value(1).toString().trimmed();
        account.name = rows.value(2).toString();
        account.number = rows.value(3).toString();
        account.bank = rows.value(4).toString();
        account.openingBalance = MoneyOf(rows.value(5));
        account.openingPrice = rows.value(6).toDouble();
        account.balance = MoneyOf(rows.value(7));
        account.price = rows.value(8).toDouble();
        account.updated = rows.value(9).toDateTime();
        accounts.append(account);
    }
    rows.close();
    transaction.commit();
    return accounts;
}

} // namespace

QList<BankAccount> TKontaBankoweDb::GetAccounts(const QString &currency)
{
    // An empty currency lists every account.
    if (currency.isEmpty())
        return readAccounts(m_database, kColumns + QStringLiteral(" order by IDKONTA"), {}, {});
    // The currency goes in bound, never spliced into the text; no code is longer than its column.
    if (currency.size() > 3)
        return {};
    // Reached only for codes of at most three characters; a longer one returns an empty list
    // without querying.
    return readAccounts(m_database, kColumns + QStringLiteral(" where WALUTA = :WALUTA order by IDKONTA"),
                        QStringLiteral("WALUTA"), currency);
}

std::optional<BankAccount> TKontaBankoweDb::GetAccount(int id)
{
    const QList<BankAccount> accounts =
        readAccounts(m_database, kColumns + QStringLiteral(" where IDKONTA = :IDKONTA"), QStringLiteral("IDKONTA"), id);
    // No row gives nullopt; otherwise only the first matching row is returned.
    if (accounts.isEmpty())
        return std::nullopt;
    return accounts.first();
}

QString TKontaBankoweDb::GetCurrency(int id)
{
    const std::optional<BankAccount> account = GetAccount(id);
    // An unknown account yields an empty currency rather than an error.
    return account ? account->currency : QString();
}

int TKontaBankoweDb::NextId(db::Transaction &transaction)
{
    const QVariant maximum =
        core::FirstValueIn(m_database, transaction, QStringLiteral("select max(idkonta) from konto"), {});
    // An empty table makes max Null, so the first id is 1; otherwise the id is one past the
    // highest, e.g. ids 1, 2 and 5 give 6.
    return maximum.isNull() ? 1 : maximum.toInt() + 1;
}

std::optional<AccountFailure> TKontaBankoweDb::Check(const BankAccount &account)
{
    using Field = AccountFailure::Field;
    // A name made only of spaces counts as empty, matching the trimmed name that saveOnce stores.
    if (account.name.trimmed().isEmpty())
        return AccountFailure{QStringLiteral("Podaj nazwę konta."), Field::Name};
    if (account.openingBalance.isNegative())
        return AccountFailure{QStringLiteral("Saldo może być zerem lub liczbą dodatnią."), Field::OpeningBalance};
    // The price must be positive only when the balance is; the negated test also rejects a NaN
    // price.
    if (account.openingBalance > Money() && !(account.openingPrice > 0))
        return AccountFailure{
            QStringLiteral("Cena średnia środków musi byc większa od zera jeśli saldo jest większe od 0."),
            Field::OpeningPrice};
    return std::nullopt;
}

bool TKontaBankoweDb::Save(BankAccount &account)
{
    // With a zero balance the stored opening price is 0, whatever was entered.
    if (account.openingBalance.isZero())
        account.openingPrice = 0;
    // A new account saved twice would be two accounts: its name and opening
    // balance tell the cashier which one to look for.
    const core::SaveLabel saving(
        (account.id == 0 ? QStringLiteral("nowe konto bankowe „%1”") : QStringLiteral("zmiana konta bankowego „%1”"))
            .arg(account.name.trimmed()),
        QStringLiteral("Konta bankowe"), data::SaveAmountText(account.openingBalance, account.currency));
    try {
        // Another desk adding an account at the same moment: stored again under the next id.
        core::SaveRetryingAnotherDesksWork([&] {
            // Each attempt works on a copy, so one that throws leaves account with the id and
            // balances it came in with; only a successful attempt is copied back.
            BankAccount attempt = account;
            saveOnce(attempt);
            account = attempt;
        });
    } catch (const std::exception &e) {
        // Every exception is logged first. Another desk's work that reaches here returns false,
        // and any other exception is rethrown.
        LogException(nullptr, e, QStringLiteral("TKontaBankoweDb.Save"));
        if (core::IsAnotherDesksWork(e))
            return false;
        throw;
    }
    return true;
}

void TKontaBankoweDb::saveOnce(BankAccount &account)
{
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    const bool isNew = account.id == 0;
    if (isNew) {
        // The id is read as max plus one inside this same write transaction.
        account.id = NextId(transaction);
        // A new account starts with its current balance and price equal to the opening ones.
        account.balance = account.openingBalance;
        account.price = account.openingPrice;
    }
    // The update statement writes neither SALDO nor CENA_SR, so changing the opening values here
    // leaves the stored current balance as it was.
    db::Statement statement = m_database.NewQuery(transaction, isNew ? kInsertSql : kUpdateSql);
    statement.set(QStringLiteral("IDKONTA"), account.id)
        .set(QStringLiteral("WALUTA"), account.currency)
        .set(QStringLiteral("NAZWA"), account.name.trimmed())
        .set(QStringLiteral("NUMER"), account.number)
        .set(QStringLiteral("BANK"), account.bank)
        .set(QStringLiteral("SALDOP"), account.openingBalance)
        .set(QStringLiteral("CENAP"), account.openingPrice);
    // Only the insert binds SALDO and CENA_SR; the update has no such parameters.
    if (isNew)
        statement.set(QStringLiteral("SALDO"), account.balance).set(QStringLiteral("CENA_SR"), account.price);
    statement.execute(transaction);
    // Commit is reached only after the statement executes without throwing.
    scope.Commit();
}

} // namespace wx::bank
