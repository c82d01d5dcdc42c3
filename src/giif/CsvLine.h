#pragma once
// One line of the semicolon-separated code lists: the fields between the
// semicolons, blanks kept. A field that starts with a double quote runs to the
// closing quote and may hold semicolons; two quotes inside stand for one.

#include <QString>
#include <QStringList>

namespace wx::giif {

// An empty line gives one empty field.
QStringList splitCsvLine(const QString &line);

} // namespace wx::giif
