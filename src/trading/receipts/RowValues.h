#pragma once
// Amounts and rates of a row read back for printing: an exact NUMERIC arrives
// as Money and stays Money; anything else is parsed from its text.

#include "lib/base/Money.h"

#include <QVariant>

namespace wx::trading {

Money moneyValue(const QVariant &value);
double rateValue(const QVariant &value);

} // namespace wx::trading
