#pragma once
// The full-page voucher of a buy/sell transaction (receipt layout "Wydruk
// graficzny A4"): office block, title and customer, one row per line, the
// amount to pay in figures and words, desk and cashier, the footer text and,
// for a named customer, the GDPR clause once at the end.

#include "src/trading/vouchers/TransactionVoucher.h"

namespace wx::trading {

class TDowodB5Report : public TransactionVoucher {
public:
    explicit TDowodB5Report(const TransactionPrinting &printing);
};

} // namespace wx::trading
