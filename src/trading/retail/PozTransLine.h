#pragma once
// One line accepted by the line dialog, as it goes into the transaction's
// in-memory lines.

#include "lib/base/Money.h"
#include "src/trading/retail/TransLine.h"

#include <QString>

namespace wx::trading {

struct PozTransLine {
    LineKind kind = LineKind::None;
    QString currency;      // WALUTA
    Money quantity;        // ILOSC as typed
    double unitPrice = 0;  // CENA1: the typed price divided by the multiplier
    bool gold = false;     // GOLD: the currency's gold flag is "T"
};

} // namespace wx::trading
