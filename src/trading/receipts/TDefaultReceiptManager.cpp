#include "src/trading/receipts/TDefaultReceiptManager.h"

#include "src/trading/receipts/TextDocuments.h"
#include "src/trading/receipts/TransactionPrinting.h"

namespace wx::trading {

TDefaultReceiptManager::TDefaultReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : m_printing(printing), m_database(database)
{
}

void TDefaultReceiptManager::PrintTransaction(bool, qint64 linkId)
{
    PrintTransactionDocument(linkId, m_printing, &m_database);
}

} // namespace wx::trading
