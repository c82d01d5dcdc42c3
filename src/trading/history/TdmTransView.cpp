#include "src/trading/history/TdmTransView.h"

#include "lib/base/AppLog.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/trading/retail/ErrorContext.h"

namespace wx::trading {

TdmTransView::TdmTransView(core::IDatabase &database, const core::TAppParams &params, QObject *parent)
    : QObject(parent), TSqlDataHelper(database), m_params(params)
{
}

void TdmTransView::Cancel(bool &conflict)
{
    core::DeskHoldingGuard till(Database(), m_params);
    runProcedure(QStringLiteral("N_ANULUJ_TRANS"),
                 {{QStringLiteral("LINKID"), m_linkId}, {QStringLiteral("LOKALNA"), QStringLiteral("PLN")}},
                 QStringLiteral("Anuluj()"), conflict, &till);
}

void TdmTransView::Delete(bool &conflict)
{
    runProcedure(QStringLiteral("N_USUN_TRANS"), {{QStringLiteral("LINKID"), m_linkId}}, QStringLiteral("Usun()"),
                 conflict);
}

void TdmTransView::runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                                bool &conflict, core::DeskHoldingGuard *till)
{
    conflict = false;
    m_refusal.reset();
    if (HasOwnTransaction())
        Commit();
    StartTransaction();
    try {
        if (till)
            till->Remember(OwnTransaction(), core::DeskDaysOfLink(Database(), OwnTransaction(), m_linkId));
        ExecProc(OwnTransaction(), procedure, params);
        if (till && !till->Holds(OwnTransaction())) {
            Rollback();
            m_refusal = till->Refusal();
            return;
        }
        Commit();
    } catch (const std::exception &e) {
        LogException(this, e, DbErrorContext(e, operation));
        Rollback();
        if (!core::IsLockConflict(e))
            throw;
        conflict = true;
    }
}

} // namespace wx::trading
