#pragma once
// The line dialog the retail window opens for each new line: the real dialog
// over the transaction's lines, with the value-threshold rule of the settings
// and the currencies' flag pictures; the rule fetches a missing NBP table with
// `nbpDownload`.

#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/trading/retail/TransakcjeAdapter.h"
#include "src/trading/retail/ui/TWyborWalutyForm.h"

namespace wx::core {
class IDatabase;
class TAppParams;
class TIniOptions;
} // namespace wx::core

namespace wx::trading {

TransakcjeAdapter::LineDialog MakeLineDialog(core::IDatabase &database, core::TAppParams &params,
                                              core::TIniOptions *ini, TWyborWalutyForm::FlagLookup flags = {},
                                              NbpTableDownload nbpDownload = NoNbpTableDownload);

} // namespace wx::trading
