#pragma once
// A PLN cash document written beside a bank operation or a settlement, booked
// as the KP/KW window books one: into the office's funds, and into the desk's
// PLN row while cashier settlement is on; with it off an existing desk row is
// rebuilt from the stored rows, so it never disagrees with the recalculation.
// Either way the engine moves a count of the row, never this code.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

// Returns the document's id.
std::int64_t WriteCashDocument(core::IDatabase &database, db::Transaction &transaction,
                               const core::TAppParams &params, std::int16_t kind, const QDate &date, Money amount,
                               const QString &description, const QVariant &transactionId = {});

} // namespace wx::bank
