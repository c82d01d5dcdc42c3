#pragma once
// Money that goes into or out of a desk's cash is dated only on a day the
// office worked (DNI): on any other day there are no books to take it, and the
// office's funds would get a row for a day that never opened. The KP/KW
// window, the bank operations and the supplies refuse such a day alike.

#include <QDate>
#include <QString>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

inline const QString kNotAWorkDay = QStringLiteral("W wybranym dniu wexlor nie pracował !");

// Whether `date` is a working day, read in the caller's transaction.
bool IsWorkDay(IDatabase &database, db::Transaction &transaction, const QDate &date);

} // namespace wx::core
