#pragma once
// The database list "multidb.ini" in the client folder: one section per
// database, in file order; the section "default" is skipped. Keys, all plain
// text: host, path, user (default: the server user of the machine settings),
// passwrod (so spelled; default: the server password), text (default: the
// section name) and readonly (0 or 1, default 0). Every section name is
// accepted; it becomes the database's name.

#include "lib/base/DamagedFileNotice.h"
#include "src/core/connection/TDatabaseInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace wx::registry {
class MachineSettings;
}

namespace wx::core {

using DatabaseList = QList<std::shared_ptr<TDatabaseInfo>>;

// "multidb.ini"
QString databaseListFileName();
// The databases the file lists; empty for a missing file. A file that exists but
// cannot be read or is refused as too large throws InOutError naming it: opening
// some other database instead would mislead the user. The lines that could not
// be read (a section header without its "]" with the lines under it, a line with
// a zero byte) go to `unread`.
DatabaseList readDatabaseList(const QString &path, const registry::MachineSettings &settings,
                              QList<UnreadLine> *unread = nullptr);

// A list file that exists but names no database (damaged or emptied) is not
// passed over in silence: the user is asked, with this text, whether to open
// `fallback` (the connection file's database) or to stop.
QString emptyDatabaseListQuestion(const QString &path, const TDatabaseInfo &fallback);

} // namespace wx::core
