/*
 * Maps the four customer kind constants to the captions the customer chooser shows, giving an
 * empty string for any other value.
 */
#include "src/trading/customers/CustomerChoice.h"

namespace wx::trading {

QString CustomerKindCaption(int kind)
{
    switch (kind) {
    case kOrdinaryCustomer:
        return QStringLiteral("Zwykły klient");
    case kBankCustomer:
        return QStringLiteral("Bank lub wexlor");
    case kNonResidentCustomer:
        return QStringLiteral("Nie rezydent");
    case kPepCustomer:
        return QStringLiteral("PEP");
    default:
        return QString();
    }
}

} // namespace wx::trading
