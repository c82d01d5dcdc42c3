/*
 * Answers INBPImport's two questions straight from CURRENCYFIXING. GetTable reads one date's rows
 * in a transaction of its own, and GetLastFixingDate asks for a single max() value through the SQL
 * helper.
 */
#include "src/trading/rates/nbp/TNBPHelper.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

#include "platform/db/ResultSet.h"

namespace wx::trading {

QList<core::TNBPData> TNBPHelper::GetTable(const QDate &date)
{
    db::Transaction transaction = m_database.NewTransaction(true);
    db::Statement query = m_database.NewQuery(
        transaction, QStringLiteral("select * from CURRENCYFIXING where FIXINGDATE = :D1 order by currency"));
    // The date is bound as its midnight, so only rows whose FIXINGDATE is exactly 00:00 of that
    // day are read.
    query.set(QStringLiteral("D1"), QDateTime(date, QTime(0, 0)));
    db::ResultSet rows = query.open(transaction);
    QList<core::TNBPData> table;
    while (rows.next())
        table.append({rows.value(QStringLiteral("FIXINGDATE")).toDateTime(),
                      rows.value(QStringLiteral("CURRENCY")).toString(),
                      rows.value(QStringLiteral("RATEA")).toDouble()});
    // The transaction is committed only after the loop has read every row.
    transaction.commit();
    return table;
}

QDate TNBPHelper::GetLastFixingDate(const QDate &date)
{
    const QVariant newest = m_database.GetSqlHelper().SelectValue(
        QStringLiteral("select max(fixingdate) from currencyfixing where fixingdate <= :data"),
        {{QStringLiteral("data"), QDateTime(date, QTime(0, 0))}});
    // With no row at or before the date, max() gives a null value, which becomes an invalid date
    // time and so a null QDate.
    return newest.toDateTime().date();
}

} // namespace wx::trading
