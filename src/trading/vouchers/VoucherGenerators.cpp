/*
 * Registers the A4 and 72 mm voucher receipt managers under layout codes 4 and 5 with their names,
 * both bound to the same printing context.
 */
#include "src/trading/vouchers/VoucherGenerators.h"

#include "src/trading/receipts/ReceiptGeneratorFactory.h"
#include "src/trading/vouchers/VoucherReceiptManagers.h"

namespace wx::trading {

void RegisterVoucherGenerators(core::ReceiptFactoryRegistry &registry, const TransactionPrinting &printing)
{
    RegisterReceiptGenerator<TQRWideReceiptManager>(registry, 4, "Wydruk graficzny A4", printing);
    RegisterReceiptGenerator<TQRNarrowReceiptManager>(registry, 5, "Wydruk graficzny na drukarce paragonowej 80mm",
                                                      printing);
}

} // namespace wx::trading
