#pragma once
// Reading the bank tables' values and building their operation records.

#include "lib/base/SharedTypes.h"
#include "src/data/NullAsZero.h"

namespace wx::bank {

// A money column or record field; Null reads as 0.
inline Money MoneyOf(const QVariant &value)
{
    return data::MoneyOrZero(value, QStringLiteral("kwota"));
}

// A valid operation of an account, with no exchange and no related transaction.
inline TOperacjaBankowa NewOperation(int accountId, std::uint8_t kind, Money amount, double price, const QDate &date,
                                     const QString &description)
{
    TOperacjaBankowa operation;
    operation.accountId = accountId;
    operation.kind = kind;
    operation.amount = amount;
    operation.price = price;
    operation.date = date;
    operation.description = description;
    operation.status = 1;
    return operation;
}

} // namespace wx::bank
