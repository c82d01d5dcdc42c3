#pragma once
// The transaction voucher on 72 mm receipt paper (receipt layout "Wydruk
// graficzny na drukarce paragonowej 80mm"), 297 mm long pages. Its amount is
// summed while the lines print (sales add, purchases subtract), starting from
// 0 on every run, so a preview followed by a print shows the same sum.

#include "lib/base/Money.h"
#include "src/trading/vouchers/TransactionVoucher.h"

namespace wx::trading {

class TDowodNReport : public TransactionVoucher {
public:
    explicit TDowodNReport(const TransactionPrinting &printing);

private:
    Money m_sum;
};

} // namespace wx::trading
