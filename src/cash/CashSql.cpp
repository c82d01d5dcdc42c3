/*
 * Two helpers the cash classes share: SelectRowSet copies a query's rows into memory through the
 * service's helper, and ErrorContext formats a database error for the log.
 */
#include "src/cash/CashSql.h"

#include "platform/db/DbError.h"

namespace wx::cash {

db::RowSet SelectRowSet(core::IDatabase &database, const QString &sql, const core::SqlParams &params)
{
    db::RowSet rows;
    database.GetSqlHelper().SelectToMemData(sql, params, rows);
    return rows;
}

QString ErrorContext(const std::exception &error, const QString &fallback)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error); dbError && dbError->sqlCode() != 0)
        return QStringLiteral("%1 / %2").arg(dbError->sqlCode()).arg(dbError->codes().value(0));
    return fallback;
}

} // namespace wx::cash
