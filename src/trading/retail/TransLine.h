#pragma once
// One line of a retail transaction while it is being entered, and the kind of
// a line as RODZAJ stores it.

#include "lib/base/Money.h"

#include <QString>
#include <QtGlobal>

namespace wx::trading {

// Retail lines are purchases and sales; the other kinds are the cash
// operations of the same table.
enum class LineKind {
    None = 0,
    Purchase = 1,
    Sale = 2,
    Income = 3,
    Expense = 4,
    CurrencyDeposit = 5,
    CurrencyWithdrawal = 6,
};

struct TransLine {
    qint64 lineId = 0; // TRID inside the module: 1, 2, ... never reused
    LineKind kind = LineKind::None;
    QString currency;
    double price = 0; // CENA1: the price of one unit
    Money quantity;
    bool gold = false;

    // WARTOSC: price times quantity, rounded half away from zero to the grosz.
    Money Value() const { return Money::multiply(quantity, price, 2); }
    // SALDO: what the office receives (+) or pays out (−) in PLN.
    Money PlnBalance() const { return kind == LineKind::Purchase ? -Value() : Value(); }
};

} // namespace wx::trading
