#pragma once
// What the text forms of the single documents (KP/KW, currency movement) share:
// the office's document header lines, the cashier's name and the blank lines
// that close a document.

#include <QString>
#include <QStringList>

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

// The office's four document header lines, each centred in `width`.
QStringList CentredOfficeLines(int width);
// The cashier's name; empty for an unknown cashier.
QString CashierName(core::IDatabase &database, int cashierId);
// `count` lines of `blank` (setting 23 after a document).
QStringList DocumentFeed(int count, const QString &blank);

} // namespace wx::reports
