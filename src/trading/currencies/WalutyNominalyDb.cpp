#include "src/trading/currencies/WalutyNominalyDb.h"

#include "lib/base/Exceptions.h"
#include "platform/db/ResultSet.h"

namespace wx::trading {

namespace {

const QString kSelectSql = QStringLiteral(
    "select WALUTA, BILON, NOMINAL from WALUTY_NOMINALY where WALUTA = :WALUTA order by BILON, NOMINAL");
const QString kInsertSql =
    QStringLiteral("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values (:WALUTA, :BILON, :NOMINAL)");
const QString kDeleteSql =
    QStringLiteral("delete from WALUTY_NOMINALY where WALUTA = :WALUTA and BILON = :BILON and NOMINAL = :NOMINAL");

} // namespace

db::Transaction &WalutyNominalyDb::openTransaction()
{
    if (!HasOwnTransaction())
        throw AssertionFailed(QStringLiteral("TWalutyNominalyDb: the denominations are not open"));
    return OwnTransaction();
}

WalutyNominalyDb::WalutyNominalyDb(core::IDatabase &database) : TSqlDataHelper(database) {}

void WalutyNominalyDb::Open(const QString &currency, db::RowSet &rows)
{
    // Another currency drops what the previous one left uncommitted.
    if (HasOwnTransaction() && OwnTransaction().isActive())
        Rollback();
    StartTransaction();
    db::Statement select = Database().NewQuery(OwnTransaction(), kSelectSql);
    select.set(QStringLiteral("WALUTA"), currency);
    db::ResultSet cursor = select.open(OwnTransaction());
    rows.load(cursor);
}

void WalutyNominalyDb::Add(const QString &currency, int bilon, Money nominal)
{
    // Firebird undoes a failed statement alone, so the transaction goes on.
    ExecSQL(openTransaction(), kInsertSql,
            {{QStringLiteral("WALUTA"), currency},
             {QStringLiteral("BILON"), bilon},
             {QStringLiteral("NOMINAL"), QVariant::fromValue(nominal)}});
}

void WalutyNominalyDb::Remove(const QString &currency, int bilon, Money nominal)
{
    ExecSQL(openTransaction(), kDeleteSql,
            {{QStringLiteral("WALUTA"), currency},
             {QStringLiteral("BILON"), bilon},
             {QStringLiteral("NOMINAL"), QVariant::fromValue(nominal)}});
}

} // namespace wx::trading
