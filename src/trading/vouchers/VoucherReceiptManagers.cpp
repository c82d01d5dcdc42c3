#include "src/trading/vouchers/VoucherReceiptManagers.h"

#include "src/trading/vouchers/VoucherPrinting.h"

namespace wx::trading {

TQRWideReceiptManager::TQRWideReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : m_printing(printing), m_database(database)
{
}

void TQRWideReceiptManager::PrintTransaction(bool, qint64 linkId)
{
    PrintTransactionVoucherB5(linkId, m_printing, &m_database);
}

TQRNarrowReceiptManager::TQRNarrowReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : m_printing(printing), m_database(database)
{
}

void TQRNarrowReceiptManager::PrintTransaction(bool, qint64 linkId)
{
    PrintTransactionVoucherN(linkId, m_printing, &m_database);
}

} // namespace wx::trading
