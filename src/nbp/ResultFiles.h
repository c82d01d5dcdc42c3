#pragma once
// The files by which the downloader tells the program how it went, in a folder
// the program names: "last_download.json", an array of the stored tables with
// their "no", "effectiveDate" and "table"; "error.txt" after a failure, its
// text. A failure after some tables were stored leaves both: the error says what
// was not stored, the array what was. Each run removes both first, then says in
// "error.txt" that it has not finished until it has: a run stopped from outside
// (or ended by a fault) never reads as a success, and its array still lists the
// tables stored before it stopped.

#include "src/nbp/NbpTable.h"

#include <QList>
#include <QString>

namespace wx::nbp {

inline constexpr auto kResultJsonName = "last_download.json";
inline constexpr auto kErrorFileName = "error.txt";

// Removes both files; false when one stays.
bool RemoveResultFiles(const QString &folder);
void WriteStoredTablesFile(const QString &folder, const QList<NbpTable> &tables);
void WriteErrorFile(const QString &folder, const QString &text);
// What "error.txt" says while the run has not finished.
QString UnfinishedRunText();
// Ends the unfinished run's error; false when the file stays.
bool RemoveErrorFile(const QString &folder);

} // namespace wx::nbp
