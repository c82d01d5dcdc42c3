#pragma once
// The name of a database backup: "wexlor_2019_<YYYYMMDD_HHMMSS>" with the
// extension of Firebird's backup format, stamped with the local time.

#include <QDateTime>
#include <QString>

namespace wx::tools {

inline constexpr auto kBackupExtension = ".fbk";

QString BackupFileName(const QDateTime &now);
// The same stamp for a database restored from it (".fdb").
QString RestoredDatabaseName(const QDateTime &now);

} // namespace wx::tools
