/*
 * Turns a system-tools choice into one database operation: Validate checks the recalculation's
 * inputs, AskAndRun asks for a yes before calling Run, and Run dispatches by operation. Apart from
 * removing the last day, Run puts the work between a notice shown through the hooks and a guard
 * whose destructor refreshes the cash and hides that notice.
 */
#include "src/tools/SysToolsRunner.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/hub/Interfejsy.h"
#include "src/tools/SystemToolsDb.h"
#include "src/tools/TDayRecalc2Db.h"

namespace wx::tools {

SysToolsRunner::SysToolsRunner(core::IDatabase &database, core::ISystemTools &tools, Hooks hooks)
    : m_database(database), m_tools(tools), m_hooks(std::move(hooks))
{
}

SysToolsRunner::Check SysToolsRunner::Validate(const SysToolsChoice &choice)
{
    // Only a recalculation has inputs; it always needs a date, and needs a currency only for a
    // one-currency choice that is not PLN only. For example, onlyOneCurrency with currency "  "
    // and plnOnly false gives MissingCurrency.
    if (choice.operation != SysToolsOperation::Recalculate)
        return Check::Ok;
    if (!choice.from.isValid())
        return Check::MissingDate;
    if (choice.onlyOneCurrency && !choice.plnOnly && choice.currency.trimmed().isEmpty())
        return Check::MissingCurrency;
    return Check::Ok;
}

bool SysToolsRunner::AskAndRun(const SysToolsChoice &choice)
{
    if (MsgDlg(QStringLiteral("Czy wykonać wybraną operację ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return false;
    Run(choice);
    return true;
}

void SysToolsRunner::Run(const SysToolsChoice &choice)
{
    // Returns before the notice and the guard, so removing the last day neither shows the notice
    // nor refreshes the cash.
    if (choice.operation == SysToolsOperation::RemoveLastDay) {
        m_tools.RemoveLastDay();
        return;
    }
    // The clearing asks its own question, which the window must not cover.
    const bool info = bool(m_hooks.showInfo) && choice.operation != SysToolsOperation::RemoveSettlements;
    if (info)
        m_hooks.showInfo(QStringLiteral("Aktualizacja danych. Poczekaj ..."));
    // The destructor runs on every way out of Run, an exception included, so the cash is refreshed
    // and the notice hidden whatever the operation ends with. It hides only a notice that Run
    // showed.
    struct Done {
        const Hooks &hooks;
        bool info;
        ~Done()
        {
            if (hooks.refreshCash)
                hooks.refreshCash();
            if (info && hooks.hideInfo)
                hooks.hideInfo();
        }
    } done{m_hooks, info};
    switch (choice.operation) {
    case SysToolsOperation::Recalculate: {
        TDayRecalc2Db recalc(m_database, m_hooks.today);
        bool recalculated = false;
        // plnOnly wins over a one-currency choice. A one-currency choice with a blank currency
        // recalculates every currency.
        if (choice.plnOnly)
            recalculated = recalc.RecalcCashPeriod(choice.from);
        else if (choice.onlyOneCurrency && !choice.currency.trimmed().isEmpty())
            recalculated = recalc.RecalcCurrencyPeriod(choice.currency.trimmed(), choice.from);
        else
            recalculated = recalc.RecalcPeriod(choice.from);
        // The window would otherwise close its notice as after a success.
        if (!recalculated)
            ShowErrorMsg(QStringLiteral("Aktualizacja danych nie powiodła się, dane nie zostały przeliczone.\r\n")
                         + recalc.LastError());
        break;
    }
    case SysToolsOperation::CheckGenerators:
        SystemToolsDb(m_database).RepairGenerators();
        break;
    case SysToolsOperation::RemoveSettlements:
        m_tools.ClearBankSettlements();
        break;
    // Never reached, as this operation returned above.
    case SysToolsOperation::RemoveLastDay:
        break;
    }
}

} // namespace wx::tools
