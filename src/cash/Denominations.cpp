/*
 * Builds the lists of denominations a count is made by: a fixed PLN list computed in code and a
 * currency's list read from the database, each entry marked as coin or note.
 */
#include "src/cash/Denominations.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::cash {

QList<Denomination> PlnDenominations()
{
    QList<Denomination> list;
    // In grosze: the coins below 10 zł, then the notes up to 500 zł.
    for (const std::int64_t grosze : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000})
        list.append({Money::fromScaled(grosze * 100), grosze < 1000});
    return list;
}

QList<Denomination> CurrencyDenominations(core::IDatabase &database, const QString &currency)
{
    QList<Denomination> list;
    for (const db::Row &row : database.GetSqlHelper().SelectRows(
             QStringLiteral("select BILON, NOMINAL from WALUTY_NOMINALY where WALUTA = :WALUTA order by NOMINAL"),
             {{QStringLiteral("WALUTA"), currency}}))
        list.append({row.value(1).value<Money>(), row.value(0).toInt() != 0});
    return list;
}

} // namespace wx::cash
