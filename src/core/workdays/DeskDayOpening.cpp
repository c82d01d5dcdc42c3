/*
 * Runs the engine's desk-day opening procedure in the caller's transaction, handing it the
 * opening's date, desk and cashier and its two flags as 1 or 0.
 */
#include "src/core/workdays/DeskDayOpening.h"

#include "platform/db/ProcedureCall.h"
#include "src/core/connection/IDatabase.h"

namespace wx::core {

void OpenDeskDayIn(IDatabase &database, db::Transaction &transaction, const DeskDayOpening &opening)
{
    db::ProcedureCall call = database.NewStoredProc(QStringLiteral("UTWORZ_DZIEN_KASY"));
    call.set(QStringLiteral("DZIEN"), opening.date)
        .set(QStringLiteral("NRKASY"), opening.desk)
        .set(QStringLiteral("IDKASJERA"), opening.cashier)
        .set(QStringLiteral("ZAWSZE"), opening.always ? 1 : 0)
        .set(QStringLiteral("AKTUALIZACJA"), opening.again ? 1 : 0);
    // Nothing is committed here: the opening takes effect only when the caller's transaction,
    // which already holds the desk's row, commits.
    call.execute(transaction);
}

} // namespace wx::core
