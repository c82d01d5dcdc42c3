#pragma once
// Packing one file into a 7z archive.

#include <QString>

namespace wx {

// Writes a new 7z archive at `archivePath` (which must not exist yet) holding the file `sourcePath` as its one
// entry `entryName`. The archive is complete on disk when the call returns. Throws
// InOutError on any failure and then leaves no archive behind.
void packFileTo7z(const QString &sourcePath, const QString &archivePath, const QString &entryName);

} // namespace wx
