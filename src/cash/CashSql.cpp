#include "src/cash/CashSql.h"

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"

namespace wx::cash {

QVariant ValueIn(core::IDatabase &database, db::Transaction &transaction, const QString &sql,
                 const core::SqlParams &params)
{
    db::Statement statement = database.NewQuery(transaction, sql);
    for (const auto &[name, value] : params)
        statement.set(name, value);
    db::ResultSet rows = statement.open(transaction);
    const QVariant value = rows.next() ? rows.value(0) : QVariant();
    rows.close();
    return value;
}

QString ErrorContext(const std::exception &error, const QString &fallback)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error); dbError && dbError->sqlCode() != 0)
        return QStringLiteral("%1 / %2").arg(dbError->sqlCode()).arg(dbError->codes().value(0));
    return fallback;
}

} // namespace wx::cash
