#pragma once
// The database list "multidb.ini" in the client folder: one section per
// database, in file order; the section "default" is skipped. Keys, all plain
// text: host, path, user (default: the server user of the machine settings),
// passwrod (so spelled; default: the server password), text (default: the
// section name) and readonly (0 or 1, default 0). Every section name is
// accepted; it becomes the database's name. A section without a path is not
// offered.

#include "lib/base/DamagedFileNotice.h"
#include "src/core/connection/TDatabaseInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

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
// a zero byte) go to `unread`. A section without a database path (its "path"
// line missing, empty or not read) names nothing that could be opened: it is
// left out of the list, its name going to `withoutPath`.
DatabaseList readDatabaseList(const QString &path, const registry::MachineSettings &settings,
                              QList<UnreadLine> *unread = nullptr, QStringList *withoutPath = nullptr);

// What the user is told of a list read in part: the lines not read and the
// sections left out for want of a path; empty when the list was read whole.
QString databaseListNotice(const QString &path, const QList<UnreadLine> &unread, const QStringList &withoutPath);

// A list file that exists but names no database (damaged or emptied) is not
// passed over in silence: the user is asked, with this text, whether to open
// `fallback` (the connection file's database) or to stop.
QString emptyDatabaseListQuestion(const QString &path, const TDatabaseInfo &fallback);

} // namespace wx::core
