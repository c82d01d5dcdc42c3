#pragma once
// The two graphic receipt layouts, registered beside the text ones:
//   4 "Wydruk graficzny A4"                               the A4 transaction voucher
//   5 "Wydruk graficzny na drukarce paragonowej 80mm"     the 72 mm transaction voucher

#include "src/core/hub/ReceiptFactoryRegistry.h"

namespace wx::trading {

struct TransactionPrinting;

// `printing` must outlive the registry's use.
void RegisterVoucherGenerators(core::ReceiptFactoryRegistry &registry, const TransactionPrinting &printing);

} // namespace wx::trading
