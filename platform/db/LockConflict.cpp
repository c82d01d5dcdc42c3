#include "platform/db/LockConflict.h"

#include "platform/db/DbError.h"

#include <QStringList>

namespace wx::db {

namespace {

constexpr int kSqlCodeDeadlock = -913;

} // namespace

bool IsLockConflict(const DbError &error)
{
    if (error.hasCode(kIscLockConflict))
        return true;
    return error.sqlCode() == kSqlCodeDeadlock && error.hasCode(kIscDeadlock)
        && (error.hasCode(kIscUpdateConflict) || error.hasCode(kIscReadConflict));
}

bool IsLockConflict(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const DbError *>(&error);
    return dbError && IsLockConflict(*dbError);
}

QString errorCodesText(const DbError &error)
{
    QStringList parts;
    parts << QStringLiteral("SQLCODE %1").arg(error.sqlCode());
    if (!error.sqlState().isEmpty())
        parts << QStringLiteral("SQLSTATE %1").arg(error.sqlState());
    QStringList codes;
    for (qint64 code : error.codes())
        codes << QString::number(code);
    parts << QStringLiteral("ISC %1").arg(codes.isEmpty() ? QStringLiteral("-") : codes.join(QChar(' ')));
    return parts.join(QStringLiteral(", "));
}

} // namespace wx::db
