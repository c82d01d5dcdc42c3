#pragma once
// Balances read from the database: a missing row and a Null column both mean
// nothing is there, so both read as zero. Amounts stay exact on the way.

#include "lib/base/Money.h"
#include "platform/db/ValueConversion.h"

#include <QVariant>

namespace wx::data {

inline Money MoneyOrZero(const QVariant &value, const QString &what)
{
    if (db::isNullValue(value))
        return {};
    return Money::fromScaled(db::toScaledInteger(value, Money::kScale, what));
}

inline double DoubleOrZero(const QVariant &value, const QString &what)
{
    return db::isNullValue(value) ? 0.0 : db::toDouble(value, what);
}

} // namespace wx::data
