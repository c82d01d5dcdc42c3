/*
 * Binds the default layout to PrintTransactionDocument, which gets each link number together with
 * the printing context and the database.
 */
#include "src/trading/receipts/TDefaultReceiptManager.h"

#include "src/trading/receipts/TextDocuments.h"

namespace wx::trading {

TDefaultReceiptManager::TDefaultReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : PrintByIdReceiptManager(printing, database, &PrintTransactionDocument)
{
}

} // namespace wx::trading
