/*
 * Reads the fixing tables stored in CURRENCYFIXING for the NBP windows. Each public read hands its
 * query to read, which binds the date, if one is given, as midnight of that day and returns the
 * rows loaded into a RowSet.
 */
#include "src/trading/rates/nbp/NbpFixingTables.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <QDateTime>

namespace wx::trading {

db::RowSet NbpFixingTables::TableDates()
{
    return read(QStringLiteral("select distinct FIXINGDATE from CURRENCYFIXING order by FIXINGDATE desc"), {});
}

db::RowSet NbpFixingTables::TableOfDate(const QDate &date)
{
    return read(QStringLiteral("select CURRENCY, PRICEDIV, RATEA from CURRENCYFIXING where FIXINGDATE = :D"
                               " order by CURRENCY"),
                date);
}

db::RowSet NbpFixingTables::NbpTableOfDate(const QDate &date)
{
    return read(QStringLiteral("select IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEB, RATES, RATEA"
                               " from CURRENCYFIXING where IDSOURCE = 2 and FIXINGDATE = :D order by CURRENCY"),
                date);
}

db::RowSet NbpFixingTables::read(const QString &sql, const QDate &date)
{
    db::RowSet rows;
    core::SqlParams params;
    // TableDates passes an empty QDate, which is invalid, so its query gets no parameter. The
    // other reads bind :D to 00:00 of the date, so only rows stored at midnight match.
    if (date.isValid())
        params.append({QStringLiteral("D"), QDateTime(date, QTime(0, 0))});
    m_database.GetSqlHelper().SelectToMemData(sql, params, rows);
    return rows;
}

} // namespace wx::trading
