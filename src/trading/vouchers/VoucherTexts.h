#pragma once
// Texts the vouchers share: the office block, what the balance means for the
// customer and the amount written in figures and in words.

#include "lib/base/Money.h"

#include <QStringList>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

// The office's identification lines 1 to 4, empty ones too; with `params`, the
// document header lines of settings 121 to 124 that are not empty after them.
QStringList VoucherOfficeBlock(const core::TAppParams *params = nullptr);
// "Klient wpłaci do kasy:" above 0, "Nie ma nic do zapłaty" at 0, "Do wypłaty dla klienta:" below.
QString VoucherPaymentLabel(Money balance);
// The absolute balance as "###,###,##0.00" with "." and ",".
QString VoucherAmount(Money balance);
// The absolute balance in words.
QString VoucherAmountInWords(Money balance);

} // namespace wx::trading
