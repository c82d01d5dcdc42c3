/*
 * Names backups and restored databases with one stamp: the fixed prefix, then the local time down
 * to the second, then the extension.
 */
#include "src/tools/BackupFileName.h"

namespace wx::tools {

namespace {
QString stamped(const QDateTime &now, const char *extension)
{
    // Two names taken within the same second are equal.
    return QStringLiteral("wexlor_2019_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
           + QLatin1StringView(extension);
}
} // namespace

QString BackupFileName(const QDateTime &now)
{
    return stamped(now, kBackupExtension);
}

QString RestoredDatabaseName(const QDateTime &now)
{
    return stamped(now, ".fdb");
}

} // namespace wx::tools
