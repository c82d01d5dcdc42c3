#pragma once
// The rules of the settlement window: how much of an outflow may still be
// settled, the value a quantity and rate give, the split of the PLN value
// between cash and the account (TTwoAmountsWithBalance's arithmetic) and the
// checks of "Gotowe" in the order the window shows them. Amounts are compared
// in fixed point.

#include "lib/base/SharedTypes.h"

#include <optional>

namespace wx::bank {

struct SettlementFailure {
    enum class Field { Date, Quantity, Rate, Value, PlnAccount, CurrencyAccount, Cash };
    QString message;
    Field field;
};

inline const QString kQuantityTooLarge = QStringLiteral("Kwota rozliczana jest większa niż dopuszczalna.");
inline const QString kCurrencyAccountShort = QStringLiteral("Brak wystarczających środków na koncie walutowym");

inline const QString kRateQuestion =
    QStringLiteral("Wprowadzony kurs różni się zbytnio od kursu rozliczanej transakcji.\r\n\r\nCzy kontynuować ?");

struct CashSplit {
    Money cash;
    Money toAccount;
};

// The cash part kept within [0, total]; the rest goes to the account.
CashSplit SplitTotal(Money total, Money cash);
// The outflow's quantity less what is settled, plus the settlement being edited.
Money AllowedQuantity(Money transactionQuantity, Money settled, Money edited);
// Quantity times rate, two places, ties away from zero.
Money ComputeValue(Money quantity, double rate);
// Within 10 % of the settled transaction's rate either way, bounds included.
bool RateInTolerance(double rate, double transactionRate);

// The checks before the rate question.
std::optional<SettlementFailure> CheckSettlement(const TRozliczenieTransData &data, Money allowed);
// The checks after it; `currencyBalance` is the chosen currency account's SALDO.
std::optional<SettlementFailure> CheckMoney(const TRozliczenieTransData &data, Money currencyBalance);

} // namespace wx::bank
