/*
 * Reads and writes the REMAN rows of a year, one for each currency, and hands the year to the
 * database procedure that recomputes it. Rows and Currencies open their own transaction and commit
 * it after reading. The writes go through a WriteScope, and each of them, except LoadPreviousYear
 * and Apply, first sets a SaveLabel naming what is being saved. Every stored row goes through
 * store, an update-or-insert matched on year and currency, so storing a currency twice replaces
 * its values instead of adding a row. LoadPreviousYear takes a closing stock from N_RAP_REMANENT
 * as the opening stock, and Apply runs N_AKTUALIZUJ_OKRES.
 */
#include "src/bank/TRemanentDb.h"

#include "lib/base/AppLog.h"
#include "src/bank/BankValues.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/SaveLabel.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/data/SaveAmountText.h"

#include <QStringList>

namespace wx::bank {

namespace {

// The left join keeps a row whose currency is missing from WALUTY. Its TABELA is then null, so
// within that null group it sorts by its code.
const QString kRowsSql = QStringLiteral(
    "select r.WALUTA, r.ILOSC, r.WARTOSC from REMAN r left join WALUTY w on (w.WALUTA = r.WALUTA) "
    "where r.ROK = :ROK order by w.TABELA, r.WALUTA");
// NRKASY is written as 0 for every row. Matching on ROK and WALUTA alone makes a second store of a
// currency in the same year overwrite the first.
const QString kStoreSql = QStringLiteral(
    "update or insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (:ROK, :WALUTA, 0, :ILOSC, :WARTOSC) "
    "matching (ROK, WALUTA)");
// Takes the last day recorded in DNI for the year, which need not be the year's last calendar day.
// A year with no such day gives null, which LoadPreviousYear turns into kNoWorkDays.
const QString kLastDaySql = QStringLiteral("select max(data) as odz from dni where extract(year from data)=:rok");
// Both dates are bound to that one day, and the caller reads BZ as the quantity and BZW as the
// value of each currency's stock.
const QString kClosingSql =
    QStringLiteral("select WALUTA, BZ, BZW from N_RAP_REMANENT(:DATA1, :DATA2) order by WALUTA");

void store(core::IDatabase &database, db::Transaction &transaction, int year, const RemanentRow &row)
{
    db::Statement statement = database.NewQuery(transaction, kStoreSql);
    statement.set(QStringLiteral("ROK"), year)
        .set(QStringLiteral("WALUTA"), row.currency)
        .set(QStringLiteral("ILOSC"), row.quantity)
        .set(QStringLiteral("WARTOSC"), row.value);
    statement.execute(transaction);
}

// A row as the note of a save in doubt names it: "1 000,00 USD za 4 000,00 zł".
QString stockText(const RemanentRow &row)
{
    return data::SaveAmountText({0, row.currency, row.quantity, row.value});
}

} // namespace

QList<RemanentRow> TRemanentDb::Rows(int year)
{
    // This transaction is opened for this read alone and committed once the cursor is closed.
    db::Transaction transaction = m_database.NewTransaction(true);
    db::Statement query = m_database.NewQuery(transaction, kRowsSql);
    query.set(QStringLiteral("ROK"), year);
    db::ResultSet rows = query.open(transaction);
    QList<RemanentRow> result;
    while (rows.next())
        result.append({rows.value(0).toString().trimmed(), MoneyOf(rows.value(1)), MoneyOf(rows.value(2))});
    rows.close();
    transaction.commit();
    return result;
}

QStringList TRemanentDb::Currencies()
{
    db::Transaction transaction = m_database.NewTransaction(true);
    db::Statement query =
        m_database.NewQuery(transaction, QStringLiteral("select WALUTA from WALUTY order by TABELA, WALUTA"));
    db::ResultSet rows = query.open(transaction);
    QStringList codes;
    while (rows.next())
        codes.append(rows.value(0).toString().trimmed());
    rows.close();
    transaction.commit();
    return codes;
}

void TRemanentDb::Store(int year, const RemanentRow &row)
{
    // The label names the row's quantity, currency and value as stockText formats them.
    const core::SaveLabel saving(QStringLiteral("remanent"), QStringLiteral("Remanent"), stockText(row));
    core::WriteScope scope(m_database);
    store(m_database, scope.Transaction(), year, row);
    scope.Commit();
}

void TRemanentDb::Remove(int year, const QString &currency)
{
    const core::SaveLabel saving(QStringLiteral("usunięcie remanentu"), QStringLiteral("Remanent"), currency);
    core::WriteScope scope(m_database);
    db::Statement statement =
        m_database.NewQuery(scope.Transaction(), QStringLiteral("delete from REMAN where ROK = :ROK and WALUTA = :WALUTA"));
    statement.set(QStringLiteral("ROK"), year).set(QStringLiteral("WALUTA"), currency);
    statement.execute(scope.Transaction());
    scope.Commit();
}

LoadOutcome TRemanentDb::LoadPreviousYear(const QList<int> &yearsNewestFirst, int year)
{
    // In the newest-first list, the entry after `year` is the earlier year. For example, a year at
    // index 1 of three entries takes the entry at index 2. A list of one or none gives
    // kOnlyPeriod, and a year that is missing or last gives kOldestPeriod; both return before any
    // write.
    if (yearsNewestFirst.size() <= 1)
        return {false, kOnlyPeriod, 0};
    const qsizetype index = yearsNewestFirst.indexOf(year);
    if (index < 0 || index + 1 >= yearsNewestFirst.size())
        return {false, kOldestPeriod, 0};
    const int previous = yearsNewestFirst.at(index + 1);
    core::WriteScope scope(m_database);
    db::Transaction &transaction = scope.Transaction();
    const QVariant lastDay =
        core::FirstValueIn(m_database, transaction, kLastDaySql, {{QStringLiteral("rok"), previous}});
    // A previous year without working days returns before any row is written, so nothing has
    // changed.
    if (lastDay.isNull())
        return {false, kNoWorkDays + QString::number(previous), 0};
    db::Statement closing = m_database.NewQuery(transaction, kClosingSql);
    closing.set(QStringLiteral("DATA1"), lastDay.toDate()).set(QStringLiteral("DATA2"), lastDay.toDate());
    db::ResultSet rows = closing.open(transaction);
    QList<RemanentRow> stocks;
    // Every row is read and the cursor closed before the stores run in the same transaction.
    while (rows.next())
        stocks.append({rows.value(0).toString().trimmed(), MoneyOf(rows.value(1)), MoneyOf(rows.value(2))});
    rows.close();
    // Each row is logged and then stored over the year's existing row for that currency.
    // Currencies that have no closing row keep whatever the year already had.
    for (const RemanentRow &row : stocks) {
        LogText(row.currency + QStringLiteral(" / ") + row.quantity.toString(2) + QStringLiteral(" / ")
               + row.value.toString(2));
        store(m_database, transaction, year, row);
    }
    scope.Commit();
    // The count is the number of closing rows read, which is also the number stored.
    return {true, {}, int(stocks.size())};
}

int TRemanentDb::StoreKnown(int year, const QList<RemanentRow> &rows)
{
    // Currencies is read in its own transaction before the write scope opens. A row whose code is
    // not listed there is neither named in the label nor stored, so the label names exactly the
    // rows written.
    const QStringList known = Currencies();
    QStringList amounts;
    for (const RemanentRow &row : rows)
        if (known.contains(row.currency))
            amounts << stockText(row);
    const core::SaveLabel saving(QStringLiteral("remanent"), QStringLiteral("Remanent"), amounts.join(QStringLiteral("; ")));
    core::WriteScope scope(m_database);
    int stored = 0;
    for (const RemanentRow &row : rows) {
        if (!known.contains(row.currency))
            continue;
        store(m_database, scope.Transaction(), year, row);
        ++stored;
    }
    scope.Commit();
    // For example, three rows of which one has an unknown code store two and return 2.
    return stored;
}

void TRemanentDb::Apply(int year, const QDate &today)
{
    core::WriteScope scope(m_database);
    // Any failure is logged, the scope is rolled back and the exception is rethrown. So the caller
    // sees the error, and none of a partial recomputation is committed.
    try {
        db::Statement call = m_database.NewQuery(
            scope.Transaction(), QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:DATA1, :DATA2, :LOKALNA)"));
        call.set(QStringLiteral("DATA1"), QDate(year, 1, 1))
            .set(QStringLiteral("DATA2"), today)
            .set(QStringLiteral("LOKALNA"), core::TAppParams::GetLocalCurrency());
        call.execute(scope.Transaction());
        scope.Commit();
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("Recalculate"));
        scope.Rollback();
        throw;
    }
}

} // namespace wx::bank
