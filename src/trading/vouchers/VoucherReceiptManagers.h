#pragma once
// The receipt managers of the two graphic layouts: each prints the saved
// transaction as its voucher form by the link number (the copy flag changes
// nothing on a voucher).

#include "src/core/hub/IReceiptManager.h"

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

struct TransactionPrinting;

class TQRWideReceiptManager : public core::IReceiptManager {
public:
    TQRWideReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
    void PrintTransaction(bool copy, qint64 linkId) override;

private:
    const TransactionPrinting &m_printing;
    core::IDatabase &m_database;
};

class TQRNarrowReceiptManager : public core::IReceiptManager {
public:
    TQRNarrowReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
    void PrintTransaction(bool copy, qint64 linkId) override;

private:
    const TransactionPrinting &m_printing;
    core::IDatabase &m_database;
};

} // namespace wx::trading
