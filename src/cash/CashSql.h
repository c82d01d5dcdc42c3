#pragma once
// Single values read inside a transaction the caller holds, for the checks
// that must see the transaction's own, not yet committed, bookings.

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::cash {

// The first column of the first row; a Null variant when there is no row.
QVariant ValueIn(core::IDatabase &database, db::Transaction &transaction, const QString &sql,
                 const core::SqlParams &params);

// The server's SQL code and first error number joined by " / " for a database
// error, else `fallback`: the context the log records with an error.
QString ErrorContext(const std::exception &error, const QString &fallback);

} // namespace wx::cash
