#pragma once
// The currency supply, outflow and their history windows, opened by the main
// window's "Zasilenie dewiz", "Odprowadzenie dewiz" and "Historia zasileń i
// odprowadzeń", with the report launchers and the fiscal printer they use.

#include "src/app/WindowOpeners.h"

namespace wx::core {
class IDatabase;
}

namespace wx::app {

// The history's "Fiskalizacja" on the fiscal printer: a non-fiscal confirmation
// of the link, recorded in the fiscal log (or its backlog in `supportFolder`)
// unless it is a copy; true when it printed. A printer that did not confirm the
// end and cannot tell whether it printed is told to the cashier, who is sent to
// the printout; nothing is recorded and true comes back, since a failure notice
// would invite a second print.
std::function<bool(qint64 linkId, bool copy)> SupplyFiscalConfirmation(core::IDatabase &database,
                                                                      trading::ITransactionFiscalizer &fiscalizer,
                                                                      const QString &supportFolder);

void RegisterSupplyOpeners(core::ActionOpeners &openers, core::TAppCenter &hub, core::TAppParams &params,
                           QWidget *mainWindow, const SharedDataHooks &shared);

} // namespace wx::app
