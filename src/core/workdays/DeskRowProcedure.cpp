/*
 * Runs a named engine procedure on one desk row. The procedure name is spliced into the SQL text,
 * and the desk, the day, the currency and the session's local currency are bound as parameters;
 * the statement runs in the caller's transaction.
 */
#include "src/core/workdays/DeskRowProcedure.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

void RunDeskRowProcedure(IDatabase &database, db::Transaction &transaction, const QString &procedure, int desk,
                         const QDate &day, const QString &currency)
{
    // The name is placed into the text by string argument because a procedure name cannot be a
    // bound parameter.
    db::Statement call = database.NewQuery(
        transaction, QStringLiteral("execute procedure %1(:NRKASY, :DZIEN, :WALUTA, :LOKALNA)").arg(procedure));
    call.set(QStringLiteral("NRKASY"), desk)
        .set(QStringLiteral("DZIEN"), day)
        .set(QStringLiteral("WALUTA"), currency)
        .set(QStringLiteral("LOKALNA"), TAppParams::GetLocalCurrency());
    call.execute(transaction);
}

} // namespace wx::core
