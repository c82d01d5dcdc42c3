#pragma once
// The text of a report preview saved to a file and read back ("Zapisz" and
// "Otwórz" of "Podgląd wydruku"). The files are text in the program's code page
// 1250 with CR LF after every line, as its other text files; a text with
// characters that code page cannot hold is saved as UTF-8 with a byte-order
// mark instead, so that nothing typed is lost. Reading takes a byte-order mark
// (UTF-8 or UTF-16) as the file's encoding, otherwise code page 1250. A failure
// is told through the message seam and changes nothing.

#include <QByteArray>
#include <QString>

#include <optional>

namespace wx::printing {

// The bytes of the file saved for the text (its lines separated by "\n").
QByteArray PreviewFileBytes(const QString &text);
// False (after "Nie mogę zapisać pliku " and the name) when the file cannot be written.
bool SavePreviewText(const QString &path, const QString &text);
// The file's text, its lines separated by "\n"; nothing (after the reason,
// naming the file) when it cannot be read or is larger than the program takes.
std::optional<QString> LoadPreviewText(const QString &path);

} // namespace wx::printing
