/*
 * Runs one of the engine's recalculation procedures for the period from a date to m_today(), and
 * reports the outcome as true or false with LastError set.
 */
#include "src/tools/TDayRecalc2Db.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"

namespace wx::tools {

TDayRecalc2Db::TDayRecalc2Db(core::IDatabase &database, std::function<QDate()> today)
    : TSqlDataHelper(database), m_today(std::move(today))
{
    if (!m_today)
        m_today = &QDate::currentDate;
}

bool TDayRecalc2Db::RecalcPeriod(const QDate &from)
{
    return run(QStringLiteral("N_AKTUALIZUJ_OKRES"), {{QStringLiteral("DATA1"), from}});
}

bool TDayRecalc2Db::RecalcCurrencyPeriod(const QString &currency, const QDate &from)
{
    return run(QStringLiteral("N_AKTUALIZUJ_OKRES_WALUTY"),
               {{QStringLiteral("DATA1"), from}, {QStringLiteral("WALUTA"), currency}});
}

bool TDayRecalc2Db::RecalcCashPeriod(const QDate &from)
{
    return run(QStringLiteral("N_AKTUALIZUJ_KASE_OKRES"), {{QStringLiteral("DATA1"), from}});
}

bool TDayRecalc2Db::run(const QString &procedure, core::SqlParams params)
{
    // Every procedure gets the period's end and the local currency, so the three public calls pass
    // only their own parameters.
    params.append({QStringLiteral("DATA2"), m_today()});
    params.append({QStringLiteral("LOKALNA"), core::TAppParams::GetLocalCurrency()});
    try {
        // Each try opens a new write scope and holds every desk and day before the procedure
        // rewrites anything. An exception escaping here ends the retries.
        core::SaveRetryingAnotherDesksWork([&] {
            core::WriteScope scope(Database());
            core::HoldEveryDeskAndDay(Database(), scope.Transaction());
            ExecProc(scope.Transaction(), procedure, params);
            scope.Commit();
        });
        return true;
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("Recalculate"));
        // A lock conflict becomes a fixed message; other errors keep their own text. A success
        // leaves m_lastError as it was.
        if (core::IsAnotherDesksWork(e)) {
            core::ShowDeadlockWait();
            m_lastError = kAnotherDeskRecalculating;
        } else {
            m_lastError = exceptionMessage(e);
        }
        return false;
    }
}

} // namespace wx::tools
