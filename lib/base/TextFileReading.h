#pragma once
// Reading text files that people edit on Windows (templates, ini files and the
// like) the way a Windows string list loads them: a byte-order mark selects
// UTF-8 or UTF-16 (either byte order), a file without one is code page 1250;
// lines end at CR LF, LF or CR, and a line break at the very end starts no
// further line. A file written back keeps the encoding it was read in, so an
// editor that saved it with a mark finds it as it left it.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wx {

// How a text file's bytes hold its text.
enum class TextFileEncoding { CodePage1250, Utf8WithMark, Utf16LeWithMark, Utf16BeWithMark };

// The encoding the bytes' byte-order mark names; code page 1250 without one.
TextFileEncoding textFileEncoding(const QByteArray &bytes);
// The text of the bytes, the byte-order mark removed.
QString decodeTextFile(const QByteArray &bytes);
// The text in the encoding, its byte-order mark in front.
QByteArray encodeTextFile(const QString &text, TextFileEncoding encoding);
// The bytes without a UTF-8 byte-order mark in front, for a reader that takes
// them as they are.
QByteArray withoutUtf8Mark(const QByteArray &bytes);
// The lines of the text.
QStringList splitTextLines(const QString &text);

} // namespace wx
