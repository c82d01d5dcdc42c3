/*
 * Recomputes an account's SALDO and CENA_SR from its opening row and each status-1 operation, in
 * date and id order. A local-currency account keeps price 1 and simply adds or subtracts amounts.
 * A foreign one averages the price on each deposit through PriceAfterDeposit and stamps the
 * running average onto each other operation whose stored price differs. All writes go into the
 * caller's transaction; the overload without one wraps the rebuild in its own committed write
 * scope.
 */
#include "src/bank/TBankAccountUpdate.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/WriteScope.h"

#include <QDateTime>

namespace wx::bank {

namespace {

const QString kOpeningSql = QStringLiteral("select saldop, cenap from konto where (IDKONTA = :IDKONTA)");
// DATA and then IDOPERACJI give same-day operations a stable order, which the running average
// depends on.
const QString kOperationsSql = QStringLiteral(
    "SELECT b.waluta, a.rodzaj, a.kwota, a.cena1, a.idoperacji FROM KONTO_OPERACJE a join konto b on "
    "(a.idkonta = b.idkonta) WHERE a.IDKONTA = :IDKONTA AND a.STATUS = 1 ORDER BY b.waluta, a.DATA, a.IDOPERACJI");
const QString kUpdateAccountSql = QStringLiteral(
    "update KONTO set SALDO = :KWOTA, CENA_SR = :CENAP, AKTUALIZACJA = current_timestamp where (IDKONTA = :IDKONTA)");
const QString kUpdatePriceSql = QStringLiteral(
    "update KONTO_OPERACJE set CENA1 = :CENA1 where (IDKONTA = :IDKONTA) and (IDOPERACJI = :IDOPERACJI)");

} // namespace

double TBankAccountUpdate::PriceAfterDeposit(Money balance, double price, Money amount, double depositPrice)
{
    // For example, 100 at 4.00 plus 50 at 4.30 gives (400 + 215) / 150 = 4.10.
    const Money after = balance + amount;
    // Guards the division: a deposit that brings the balance to exactly zero yields price 0.
    if (after.isZero())
        return 0;
    return (balance.toDouble() * price + amount.toDouble() * depositPrice) / after.toDouble();
}

AccountBalance TBankAccountUpdate::GetOpening(db::Transaction &transaction, int accountId)
{
    db::Statement query = m_database.NewQuery(transaction, kOpeningSql);
    query.set(QStringLiteral("IDKONTA"), accountId);
    db::ResultSet rows = query.open(transaction);
    AccountBalance opening;
    if (rows.next()) {
        const QVariant balance = rows.value(0);
        // A Null SALDOP reads as zero; when no row matches, both fields stay at 0.
        opening.balance = balance.isNull() ? Money() : balance.value<Money>();
        opening.price = rows.value(1).toDouble();
    }
    return opening;
}

AccountBalance TBankAccountUpdate::Recalculate(db::Transaction &transaction, int accountId)
{
    AccountBalance account = GetOpening(transaction, accountId);
    const QString local = core::TAppParams::GetLocalCurrency();
    db::Statement updatePrice = m_database.NewQuery(transaction, kUpdatePriceSql);
    db::Statement operations = m_database.NewQuery(transaction, kOperationsSql);
    operations.set(QStringLiteral("IDKONTA"), accountId);
    // The price fixes go after the walk: the cursor stays over an unchanged table.
    QList<std::pair<qint64, double>> priceFixes;
    db::ResultSet rows = operations.open(transaction);
    while (rows.next()) {
        // WALUTA is trimmed before the comparison so that padding does not make a local account
        // look foreign.
        const bool isLocal = rows.value(0).toString().trimmed() == local;
        const int kind = rows.value(1).toInt();
        const QVariant amountValue = rows.value(2);
        const Money amount = amountValue.isNull() ? Money() : amountValue.value<Money>();
        const double operationPrice = rows.value(3).toDouble();
        if (isLocal) {
            account.price = 1;
            // Kind 0 is a deposit; every other kind subtracts.
            account.balance += kind == 0 ? amount : -amount;
        } else if (kind == 0) {
            account.price = PriceAfterDeposit(account.balance, account.price, amount, operationPrice);
            account.balance += amount;
        } else {
            account.balance -= amount;
            // A Null CENA1 reads as 0.0, yet it is always listed for a fix, even when the average
            // is also 0.
            if (rows.value(3).isNull() || operationPrice != account.price)
                priceFixes.append({rows.value(4).toLongLong(), account.price});
        }
    }
    // The cursor is closed before any of the collected updates run.
    rows.close();
    for (const auto &[operationId, price] : priceFixes) {
        updatePrice.set(QStringLiteral("CENA1"), price)
            .set(QStringLiteral("IDKONTA"), accountId)
            .set(QStringLiteral("IDOPERACJI"), operationId);
        updatePrice.execute(transaction);
    }
    // An emptied account stores price 0 rather than its last average.
    if (account.balance.isZero())
        account.price = 0;
    db::Statement update = m_database.NewQuery(transaction, kUpdateAccountSql);
    update.set(QStringLiteral("KWOTA"), account.balance)
        .set(QStringLiteral("CENAP"), account.price)
        .set(QStringLiteral("IDKONTA"), accountId);
    update.execute(transaction);
    return account;
}

AccountBalance TBankAccountUpdate::Recalculate(int accountId)
{
    // Commit is reached only when the rebuild returns normally.
    core::WriteScope scope(m_database);
    const AccountBalance account = Recalculate(scope.Transaction(), accountId);
    scope.Commit();
    return account;
}

} // namespace wx::bank
