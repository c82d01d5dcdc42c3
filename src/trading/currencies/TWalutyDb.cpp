#include "src/trading/currencies/TWalutyDb.h"

#include "platform/db/SqlIdentifier.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/data/NullAsZero.h"

namespace wx::trading {

namespace {

const QString kWaluta = QStringLiteral("WALUTA");
const QString kOdDnia = QStringLiteral("ODDNIA");

const QString kListSql = QStringLiteral("select * from WALUTY where coalesce(LOKALNA, 0) = 0 order by WALUTA");
const QString kUpdateSql = QStringLiteral(
    "update WALUTY set KODWALUTY = :KODWALUTY, NAZWA = :NAZWA, PANSTWO = :PANSTWO, MNOZNIK = :MNOZNIK,"
    " TABLICA = :TABLICA, TABELA = :TABELA, GOLD = :GOLD, DPT = :DPT, DPE = :DPE where WALUTA = :WALUTA");
const QString kBoardDecimalsSql = QStringLiteral("update WALUTY set DPT = :WARTOSC where WALUTA = :WALUTA");
const QString kScreenDecimalsSql = QStringLiteral("update WALUTY set DPE = :WARTOSC where WALUTA = :WALUTA");
const QString kStockMovementSql =
    QStringLiteral("select cast(BO + ZAK + SPR + PRZ + ROZ as numeric(18,4)) as TEST from STANY"
                   " where DATA = :DATA and WALUTA = :WALUTA");
const QString kUseCountSql = QStringLiteral("select count(*) from TRANSAKCJE where WALUTA = :WALUTA");
const QString kExistsSql = QStringLiteral("select count(*) from WALUTY where WALUTA = :WALUTA");
// The rows that go with an unused currency, the currency's own row last.
const QStringList kDeleteSql = {
    QStringLiteral("delete from STANY where WALUTA = :WALUTA"),
    QStringLiteral("delete from KURSY where WALUTA = :WALUTA"),
    QStringLiteral("delete from WALUTY_NOMINALY where WALUTA = :WALUTA"),
    QStringLiteral("delete from WALUTY where WALUTA = :WALUTA"),
};
const QString kFlagSql = QStringLiteral("update WALUTY set USUNIETA = 1, DODNIA = :DODNIA where WALUTA = :WALUTA");
const QString kRestoreSql =
    QStringLiteral("update WALUTY set USUNIETA = 0, DODNIA = null, ODDNIA = :ODDNIA where WALUTA = :WALUTA");

} // namespace

const QStringList &TWalutyDb::ModelColumns()
{
    static const QStringList columns = {kWaluta,
                                        QStringLiteral("KODWALUTY"),
                                        QStringLiteral("NAZWA"),
                                        QStringLiteral("PANSTWO"),
                                        QStringLiteral("MNOZNIK"),
                                        QStringLiteral("TABLICA"),
                                        QStringLiteral("TABELA"),
                                        QStringLiteral("GOLD"),
                                        QStringLiteral("DPT"),
                                        QStringLiteral("DPE")};
    return columns;
}

TWalutyDb::TWalutyDb(core::IDatabase &database) : TSqlDataHelper(database) {}

void TWalutyDb::LoadList(db::RowSet &list)
{
    LoadMemData(kListSql, list);
}

void TWalutyDb::insertRow(db::Transaction &transaction, const db::Row &row, const QStringList &columns)
{
    QStringList names;
    QStringList parameters;
    for (const QString &column : columns) {
        const QString name = db::checkedIdentifier(column, QStringLiteral("WALUTY column"));
        names << name;
        parameters << QLatin1Char(':') + name;
    }
    db::Statement insert = Database().NewQuery(
        transaction, QStringLiteral("insert into WALUTY (%1) values (%2)").arg(names.join(", "), parameters.join(", ")));
    core::CopyMatchingFields(row, insert);
    insert.execute(transaction);
}

qint64 TWalutyDb::countIn(db::Transaction &transaction, const QString &sql, const QString &currency)
{
    db::Statement count = Database().NewQuery(transaction, sql);
    count.set(kWaluta, currency);
    db::ResultSet rows = count.open(transaction);
    return rows.next() ? rows.row().value(0).toLongLong() : 0;
}

void TWalutyDb::InsertCurrency(const db::Row &row)
{
    TransactionLease lease(Database().NewTransaction(false));
    insertRow(lease.get(), row, ModelColumns() + QStringList{kOdDnia});
    lease.finish();
}

void TWalutyDb::UpdateCurrency(const db::Row &row)
{
    TransactionLease lease(Database().NewTransaction(false));
    db::Statement update = Database().NewQuery(lease.get(), kUpdateSql);
    core::CopyMatchingFields(row, update);
    update.execute(lease.get());
    lease.finish();
}

void TWalutyDb::SetDecimals(const QString &currency, Decimals which, int value)
{
    Execute(which == Decimals::Board ? kBoardDecimalsSql : kScreenDecimalsSql,
            {{QStringLiteral("WARTOSC"), value}, {kWaluta, currency}});
}

Money TWalutyDb::StockMovement(const QString &currency, const QDate &date)
{
    return data::MoneyOrZero(SelectValue(kStockMovementSql, {{QStringLiteral("DATA"), date}, {kWaluta, currency}}),
                             QStringLiteral("TEST"));
}

TWalutyDb::RemoveResult TWalutyDb::DeleteOrFlag(const QString &currency, const QDate &today)
{
    TransactionLease lease(Database().NewTransaction(false));
    RemoveResult result = RemoveResult::Flagged;
    if (countIn(lease.get(), kUseCountSql, currency) == 0) {
        for (const QString &sql : kDeleteSql)
            ExecSQL(lease.get(), sql, {{kWaluta, currency}});
        result = RemoveResult::Deleted;
    } else {
        ExecSQL(lease.get(), kFlagSql, {{QStringLiteral("DODNIA"), today}, {kWaluta, currency}});
    }
    lease.finish();
    return result;
}

void TWalutyDb::Restore(const QString &currency, const QDate &workDate)
{
    Execute(kRestoreSql, {{kOdDnia, workDate}, {kWaluta, currency}});
}

bool TWalutyDb::InsertIfMissing(const db::Row &row, const QStringList &columns)
{
    TransactionLease lease(Database().NewTransaction(false));
    const QString currency = row.value(kWaluta).toString();
    if (countIn(lease.get(), kExistsSql, currency) > 0)
        return false;
    insertRow(lease.get(), row, columns);
    lease.finish();
    return true;
}

} // namespace wx::trading
