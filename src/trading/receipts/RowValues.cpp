#include "src/trading/receipts/RowValues.h"

namespace wx::trading {

Money moneyValue(const QVariant &value)
{
    if (value.isNull())
        return Money();
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>();
    return Money::parse(value.toString()).value_or(Money());
}

double rateValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toDouble();
    return value.toDouble();
}

} // namespace wx::trading
