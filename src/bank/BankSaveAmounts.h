#pragma once
// What a bank operation or a settlement moves, as the note of a save in doubt
// names it (data/SaveAmountText.h): "1 000,00 USD", "500,00 USD za 2 000,00 zł".

#include "lib/base/SharedTypes.h"

#include <QString>

#include <cstdint>

namespace wx::core {
class IDatabase;
}

namespace wx::bank {

// The operation's amount in its account's currency (read from the account);
// an exchange adds its PLN value.
QString OperationAmountText(core::IDatabase &database, const TOperacjaBankowa &operation);
// A stored operation's; empty for one not found.
QString StoredOperationAmountText(core::IDatabase &database, std::int64_t operationId);
// The settled quantity and its value.
QString SettlementAmountText(const RozliczenieSettlement &settlement);
// A stored settlement's; empty for one not found.
QString StoredSettlementAmountText(core::IDatabase &database, std::int64_t settlementId);

} // namespace wx::bank
