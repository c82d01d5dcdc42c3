#pragma once
// The engine's procedures that work on one desk row of STANY_KASY (a desk, a
// day, a currency): making sure it exists, recounting it.

#include <QDate>
#include <QString>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

// Runs `procedure` (N_KASA_ZAPEWNIJ, N_KASA_PRZELICZ_WIERSZ) for the row of
// `desk` on `day` in `currency`, inside `transaction`.
void RunDeskRowProcedure(IDatabase &database, db::Transaction &transaction, const QString &procedure, int desk,
                         const QDate &day, const QString &currency);

} // namespace wx::core
