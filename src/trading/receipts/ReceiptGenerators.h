#pragma once
// The receipt layouts the office chooses among in the printer settings (setting
// 158 keeps the chosen id):
//   0 "Wydruk domyślny"                                  the text document of setting 34
//   1 "Wydruk o szerokości 60 znaków"                    text receipt, 60 columns
//   2 "Wydruk tekstowy o szerokości 80 znaków"           text receipt, 80 columns
//   3 "Wydruk tekstowy na drukarce paragonowej 58mm"     text receipt, 32 columns
// The graphic vouchers (ids 4 and 5) register with the voucher forms
// (RegisterVoucherGenerators).

#include "src/core/hub/ReceiptFactoryRegistry.h"

namespace wx::trading {

struct TransactionPrinting;

// Registers the four text layouts; `printing` must outlive the registry's use.
void RegisterReceiptGenerators(core::ReceiptFactoryRegistry &registry, const TransactionPrinting &printing);

} // namespace wx::trading
