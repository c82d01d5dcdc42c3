/*
 * Runs the start-of-work steps in a fixed order, each step that is set in Steps and skipped when
 * it is not. The first five are bracketed by log lines. Run turns a SilentAbort into false with no
 * message. It logs and shows any other std::exception before returning false, so the first failing
 * step ends the sequence.
 */
#include "src/core/workdays/StartOfWork.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

StartOfWork::StartOfWork(const TAppParams &params, Steps steps) : m_params(params), m_steps(std::move(steps))
{
}

bool StartOfWork::RatesShownAsHtml(const TAppParams &params)
{
    // Exact text match on the setting: any other spelling or case counts as not HTML.
    return params.Param(param::kRateBoardKind).GetAsString() == QStringLiteral("Monitor (HTML)");
}

void StartOfWork::logged(const QString &name, const std::function<void()> &step)
{
    LogMsg(QStringLiteral("Before -> ") + name);
    // The After line is written only when the step returns, so a throwing step leaves just its
    // Before line in the log.
    step();
    LogMsg(QStringLiteral("After -> ") + name);
}

bool StartOfWork::Run()
{
    try {
        // Order matters: CheckOpenDay follows the year that CheckOpenPeriod settled on.
        logged(QStringLiteral("DM.CheckOpenPeriod"), [this] {
            if (m_steps.dayStartup)
                m_steps.dayStartup->CheckOpenPeriod();
        });
        logged(QStringLiteral("DM.CheckOpenDay"), [this] {
            if (m_steps.dayStartup)
                m_steps.dayStartup->CheckOpenDay(m_steps.forceNewDay);
        });
        logged(QStringLiteral("DM.SetLoginCashierId(true)"), [this] {
            if (m_steps.bindCashierToDesk)
                m_steps.bindCashierToDesk();
        });
        logged(QStringLiteral("DM.PokazStanPLN"), [this] {
            if (m_steps.showPlnCash)
                m_steps.showPlnCash();
        });
        logged(QStringLiteral("DM.PodgladOstatniej"), [this] {
            if (m_steps.lastTransaction)
                m_steps.lastTransaction->Refresh();
        });
        // The HTML and cache steps write no log lines, but a throw from them is still caught
        // below.
        if (m_steps.regenerateRatesHtml && RatesShownAsHtml(m_params))
            m_steps.regenerateRatesHtml();
        if (m_steps.cachedData) {
            // The cached days reload after the day steps, so a day created just now is among them.
            if (ICachedData *cached = m_steps.cachedData())
                cached->RefreshDays();
        }
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TStartOfWork"));
        ShowErrorMsg(QStringLiteral("Błąd rozpoczęcia pracy.\r\n") + exceptionMessage(e));
        return false;
    }
}

} // namespace wx::core
