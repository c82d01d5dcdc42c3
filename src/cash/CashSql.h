#pragma once
// Small routines the cash classes share around their statements.

#include "src/core/connection/IDatabase.h"
#include "platform/db/RowSet.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::cash {

// The rows of a query in a short read transaction of the service's helper.
db::RowSet SelectRowSet(core::IDatabase &database, const QString &sql, const core::SqlParams &params);

// The server's SQL code and first error number joined by " / " for a database
// error, else `fallback`: the context the log records with an error.
QString ErrorContext(const std::exception &error, const QString &fallback);

} // namespace wx::cash
