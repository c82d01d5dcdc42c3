/*
 * Runs the engine's cancel and delete procedures for the link number held in m_linkId.
 * runProcedure clears the last refusal, commits any transaction the helper has open, and passes
 * runOnce to SaveRetryingAnotherDesksWork. runOnce opens a fresh transaction, lists the desk days
 * the link touches, and rolls back with a refusal on a closed work day or a till check that fails;
 * otherwise it commits.
 */
#include "src/trading/history/TdmTransView.h"

#include "lib/base/AppLog.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/trading/retail/ErrorContext.h"

namespace wx::trading {

TdmTransView::TdmTransView(core::IDatabase &database, const core::TAppParams &params, QObject *parent)
    : QObject(parent), TSqlDataHelper(database), m_params(params)
{
}

void TdmTransView::Cancel(bool &conflict)
{
    // The guard lives on Cancel's stack through every retry, so each try passes the same guard to
    // runOnce.
    core::DeskHoldingGuard till(Database(), m_params);
    runProcedure(QStringLiteral("N_ANULUJ_TRANS"),
                 {{QStringLiteral("LINKID"), m_linkId}, {QStringLiteral("LOKALNA"), QStringLiteral("PLN")}},
                 QStringLiteral("Anuluj()"), true, conflict, &till);
}

void TdmTransView::Delete(bool &conflict)
{
    // Delete passes no till guard, so only the closed-day check applies to it.
    runProcedure(QStringLiteral("N_USUN_TRANS"), {{QStringLiteral("LINKID"), m_linkId}}, QStringLiteral("Usun()"),
                 false, conflict);
}

void TdmTransView::runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                                bool cancelling, bool &conflict, core::DeskHoldingGuard *till)
{
    // Both outputs are cleared first, so nothing left from an earlier call carries into this one.
    conflict = false;
    m_refusal.reset();
    if (HasOwnTransaction())
        Commit();
    try {
        // Another desk holding the desks' rows, the day's stock or funds for
        // a moment: the whole operation again at once, as a save runs again.
        core::SaveRetryingAnotherDesksWork([&] { runOnce(procedure, params, cancelling, till); });
    } catch (const std::exception &e) {
        LogException(this, e, DbErrorContext(e, operation));
        // Only another desk's hold becomes `conflict`; every other error has been logged above and
        // is thrown on.
        if (!core::IsAnotherDesksWork(e))
            throw;
        conflict = true;
    }
}

void TdmTransView::runOnce(const QString &procedure, const core::SqlParams &params, bool cancelling,
                           core::DeskHoldingGuard *till)
{
    // Cleared on every try, so only the last try's outcome counts.
    m_refusal.reset();
    StartTransaction();
    try {
        const QList<core::DeskHoldingGuard::DeskDay> desks =
            cancelling ? core::DeskDaysOfLink(Database(), OwnTransaction(), m_linkId)
                       : core::DeskDaysOfAnyLine(Database(), OwnTransaction(), m_linkId);
        // A closed desk day rolls back before the procedure runs and returns normally; a refusal
        // is not an error, so no retry follows.
        if (const auto closed = core::ClosedWorkDayGuard(Database(), m_params.Login().WorkDate())
                                    .CheckDeskDays(OwnTransaction(), desks)) {
            Rollback();
            m_refusal = core::ClosedWorkDayRefusal(*closed);
            return;
        }
        // The till state is remembered before the procedure and checked after it in the same
        // transaction; a failed check undoes the procedure by rollback.
        if (till)
            till->Remember(OwnTransaction(), desks);
        ExecProc(OwnTransaction(), procedure, params);
        if (till && !till->Holds(OwnTransaction())) {
            Rollback();
            m_refusal = till->Refusal();
            return;
        }
        Commit();
    } catch (const std::exception &) {
        // Rolling back before the rethrow lets the next try's StartTransaction begin without an
        // open transaction.
        if (HasOwnTransaction())
            Rollback();
        throw;
    }
}

} // namespace wx::trading
