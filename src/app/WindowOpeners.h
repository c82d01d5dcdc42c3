#pragma once
// The windows the main window's actions open, registered by action name. An
// action whose window is not registered here stays disabled.

#include "src/cash/ui/CashWindowContext.h"
#include "src/trading/rates/nbp/INbpDownloads.h"
#include "src/trading/retail/ui/TWyborWalutyForm.h"

#include <functional>

namespace wx::trading {
class ITransactionFiscalizer;
}

namespace wx::cash {
struct CashWindowContext;
}

namespace wx::core {
class ActionOpeners;
class TAppCenter;
class TAppParams;
} // namespace wx::core

class QWidget;

namespace wx::app {

// What the windows take from the shared data module; each may be left empty.
struct SharedDataHooks {
    // Runs after the retail window has closed, so that the floating cash window
    // shows the cash the transaction moved.
    std::function<void()> refreshCashDisplay;
    // The flag picture of a currency for the line dialog and its picker.
    trading::TWyborWalutyForm::FlagLookup currencyFlag;
    // The quick change of cashier (F1 while it needs no password); true when the
    // cashier changed. The action stays with the full login when empty.
    std::function<bool()> switchToNextCashier;
    // The NBP table downloads (not owned): the NBP windows' buttons and the
    // value-threshold rule's download. Without them the tables window stays
    // closed and nothing is downloaded.
    trading::INbpDownloads *nbpDownloads = nullptr;
    // Sends saved transactions to the fiscal printer; none: the receipt layouts alone.
    trading::ITransactionFiscalizer *fiscalizer = nullptr;
    // The day's transaction register of the history's "Rejestr"; none: the
    // action stays disabled.
    std::function<void(const QDate &)> printDayRegister;
    // The reports' printouts the cash windows offer.
    cash::CashPrintouts cashPrintouts;
};

// Opens a cash window over the hub's services; false without them.
bool openCashWindow(core::TAppCenter &hub, core::TAppParams &params, const SharedDataHooks &shared,
                    const std::function<void(const cash::CashWindowContext &)> &open);

void RegisterWindowOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, SharedDataHooks shared);

} // namespace wx::app
