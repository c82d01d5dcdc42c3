#pragma once
// A receipt layout that prints by the link number through one print-by-id
// routine (the text document, the graphic vouchers); the copy flag changes
// nothing there.

#include "src/core/hub/IReceiptManager.h"

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

struct TransactionPrinting;

class PrintByIdReceiptManager : public core::IReceiptManager {
public:
    using PrintById = void (*)(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database);

    PrintByIdReceiptManager(const TransactionPrinting &printing, core::IDatabase &database, PrintById print)
        : m_printing(printing), m_database(database), m_print(print)
    {
    }
    void PrintTransaction(bool, qint64 linkId) override { m_print(linkId, m_printing, &m_database); }

private:
    const TransactionPrinting &m_printing;
    core::IDatabase &m_database;
    PrintById m_print;
};

} // namespace wx::trading
