#pragma once
// The files by which the downloader tells the program how it went, in a folder
// the program names: "last_download.json", an array of the stored tables with
// their "no", "effectiveDate" and "table"; "error.txt" after a failure, its
// text. A failure after some tables were stored leaves both: the error says what
// was not stored, the array what was. Each run removes both first.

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

} // namespace wx::nbp
