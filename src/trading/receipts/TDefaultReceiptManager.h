#pragma once
// "Wydruk domyślny": the transaction as the text document of setting 34's width.

#include "src/core/hub/IReceiptManager.h"

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

struct TransactionPrinting;

class TDefaultReceiptManager : public core::IReceiptManager {
public:
    TDefaultReceiptManager(const TransactionPrinting &printing, core::IDatabase &database);
    void PrintTransaction(bool copy, qint64 linkId) override;

private:
    const TransactionPrinting &m_printing;
    core::IDatabase &m_database;
};

} // namespace wx::trading
