/*
 * The two managers differ only in the print function they pass to PrintByIdReceiptManager: the A4
 * voucher for the wide one and the 72 mm voucher for the narrow one.
 */
#include "src/trading/vouchers/VoucherReceiptManagers.h"

#include "src/trading/vouchers/VoucherPrinting.h"

namespace wx::trading {

TQRWideReceiptManager::TQRWideReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : PrintByIdReceiptManager(printing, database, &PrintTransactionVoucherB5)
{
}

TQRNarrowReceiptManager::TQRNarrowReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : PrintByIdReceiptManager(printing, database, &PrintTransactionVoucherN)
{
}

} // namespace wx::trading
