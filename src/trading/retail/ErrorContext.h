#pragma once
// The context a failed database operation is logged with: "SQL code / server
// error" for an error the server reported, else the name of the operation.

#include "platform/db/DbError.h"

#include <QString>

#include <exception>

namespace wx::trading {

inline QString DbErrorContext(const std::exception &error, const QString &operation)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error); dbError && dbError->sqlCode() != 0)
        return QStringLiteral("%1 / %2").arg(dbError->sqlCode()).arg(dbError->codes().value(0));
    return operation;
}

} // namespace wx::trading
