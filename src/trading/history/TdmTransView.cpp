#include "src/trading/history/TdmTransView.h"

#include "lib/base/AppLog.h"
#include "src/core/sql/LockRetry.h"
#include "src/trading/retail/ErrorContext.h"

namespace wx::trading {

TdmTransView::TdmTransView(core::IDatabase &database, QObject *parent) : QObject(parent), TSqlDataHelper(database) {}

void TdmTransView::Cancel(bool &conflict)
{
    runProcedure(QStringLiteral("N_ANULUJ_TRANS"),
                 {{QStringLiteral("LINKID"), m_linkId}, {QStringLiteral("LOKALNA"), QStringLiteral("PLN")}},
                 QStringLiteral("Anuluj()"), conflict);
}

void TdmTransView::Delete(bool &conflict)
{
    runProcedure(QStringLiteral("N_USUN_TRANS"), {{QStringLiteral("LINKID"), m_linkId}}, QStringLiteral("Usun()"),
                 conflict);
}

void TdmTransView::runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                                bool &conflict)
{
    conflict = false;
    if (HasOwnTransaction())
        Commit();
    StartTransaction();
    try {
        ExecProc(OwnTransaction(), procedure, params);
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
