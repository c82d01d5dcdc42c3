#pragma once
// The font reports and report forms print in.

#include <QFont>
#include <QString>

namespace wx::core {

// The font to print `family` in. A monospaced family the system lacks
// ("Courier New" is not on Debian) becomes "DejaVu Sans Mono", so the columns
// of a report still line up.
QFont reportFont(const QString &family, qreal pointSize);

} // namespace wx::core
