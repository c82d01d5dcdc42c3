#pragma once
// Prints one saved transaction in one receipt layout.

#include <QtGlobal>

namespace wx::core {

class IReceiptManager {
public:
    virtual ~IReceiptManager() = default;
    // `copy` marks a copy printed again from the history; the link number names
    // the transaction.
    virtual void PrintTransaction(bool copy, qint64 linkId) = 0;
};

} // namespace wx::core
