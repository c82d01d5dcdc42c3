#pragma once
// The GDPR clause for needle printers ("rodo.txt" in the client folder), written
// back as the office edits it: code page 1250, lines ending in CR LF, replaced
// in one step. Text that code page 1250 cannot hold is refused rather than
// written with question marks.

#include <QString>

namespace wx::core {

// The file's path in the client folder.
QString GdprPlainTextPath(const QString &clientFolder);
// Empty when written; otherwise why not (nothing was changed).
QString WriteGdprPlainText(const QString &clientFolder, const QString &editorText);

} // namespace wx::core
