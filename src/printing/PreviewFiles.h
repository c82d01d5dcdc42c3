#pragma once
// The text of a report preview saved to a file and read back ("Zapisz" and
// "Otwórz" of "Podgląd wydruku"). The files are UTF-8 text; a failure is told
// through the message seam and changes nothing.

#include <QString>

#include <optional>

namespace wx::printing {

// False (after "Nie mogę zapisać pliku " and the name) when the file cannot be written.
bool SavePreviewText(const QString &path, const QString &text);
// The file's text; nothing (after the reason, naming the file) when it cannot be
// read or is larger than the program takes.
std::optional<QString> LoadPreviewText(const QString &path);

} // namespace wx::printing
