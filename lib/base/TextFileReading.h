#pragma once
// Reading text files that people edit on Windows (templates and the like) the way
// a Windows string list loads them: a byte-order mark selects UTF-8 or UTF-16
// (either byte order), a file without one is code page 1250; lines end at CR LF,
// LF or CR, and a line break at the very end starts no further line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wx {

// The text of the bytes, the byte-order mark removed.
QString decodeTextFile(const QByteArray &bytes);
// The lines of the text.
QStringList splitTextLines(const QString &text);

} // namespace wx
