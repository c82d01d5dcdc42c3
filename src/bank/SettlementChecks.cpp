/*
 * Arithmetic and validation for settling an outflow. The allowed quantity, the computed value, the
 * cash/account split and the rate tolerance feed the window. CheckSettlement and CheckMoney each
 * return the first failure they find, with the field to focus, or nothing when every check passes.
 */
#include "src/bank/SettlementChecks.h"

#include "src/core/settings/RateTolerance.h"

namespace wx::bank {

namespace {

// The largest difference CheckSettlement accepts between the entered value and the computed one.
constexpr Money kOneGrosz = Money::fromScaled(100);

} // namespace

CashSplit SplitTotal(Money total, Money cash)
{
    // The cash part is rounded to four places and then clamped. For example, total 100 with cash
    // 120 gives cash 100 and account 0, and cash -5 gives cash 0 and account 100.
    Money part = cash.rounded(4);
    if (part.isNegative())
        part = Money();
    if (part > total)
        part = total;
    return {part, total - part};
}

Money AllowedQuantity(Money transactionQuantity, Money settled, Money edited)
{
    // A negative or zero edited amount adds nothing; for example, quantity 1000, settled 600 and
    // edited 200 allow 600.
    return transactionQuantity - settled + (edited > Money() ? edited : Money());
}

Money ComputeValue(Money quantity, double rate)
{
    return Money::multiply(quantity, rate, 2);
}

bool RateInTolerance(double rate, double transactionRate)
{
    return core::InTolerance(rate, transactionRate, 10, 10);
}

std::optional<SettlementFailure> CheckSettlement(const TRozliczenieTransData &data, Money allowed)
{
    using Field = SettlementFailure::Field;
    const RozliczenieSettlement &part = data.settlement;
    // The checks run in a fixed order and return at the first failure, so a bad date hides every
    // later problem.
    if (part.settlementDate < data.transaction.date)
        return SettlementFailure{QStringLiteral("Data rozliczenia nie może być starsza niż data transakcji."), Field::Date};
    if (part.quantity > allowed)
        return SettlementFailure{kQuantityTooLarge, Field::Quantity};
    if (part.quantity <= Money())
        return SettlementFailure{QStringLiteral("Ilość rozliczenia jest nieprawidłowa."), Field::Quantity};
    // Written as a negation so that a NaN price also fails.
    if (!(part.price > 0))
        return SettlementFailure{QStringLiteral("Cena rozliczenia jest nieprawidłowa."), Field::Rate};
    if (part.value <= Money())
        return SettlementFailure{QStringLiteral("Wartość rozliczenia jest nieprawidłowa."), Field::Value};
    // For example, quantity 100 at rate 4.2 computes 420.00. An entered 420.01 passes, but 420.02
    // is more than one grosz off and fails.
    if ((part.value - ComputeValue(part.quantity, part.price)).abs() > kOneGrosz)
        return SettlementFailure{QStringLiteral("Wprowadzona wartość zbyt różni się od wartości wyliczonej."),
                                 Field::Value};
    return std::nullopt;
}

std::optional<SettlementFailure> CheckMoney(const TRozliczenieTransData &data, Money currencyBalance)
{
    using Field = SettlementFailure::Field;
    const RozliczenieSettlement &part = data.settlement;
    // A PLN account is required only when money goes to an account and the settlement is not
    // marked as settlement only.
    if (!part.onlySettlement && part.toAccountAmount > Money() && part.plnAccountId <= 0)
        return SettlementFailure{QStringLiteral("Nie wybrano konto do przelewu."), Field::PlnAccount};
    // Zero means no currency account was chosen; only a positive id is then tested against the
    // balance.
    if (part.currencyAccountId == 0)
        return SettlementFailure{QStringLiteral("Nie wybrano konta do pobrania waluty."), Field::CurrencyAccount};
    if (part.currencyAccountId > 0 && currencyBalance < part.quantity)
        return SettlementFailure{kCurrencyAccountShort, Field::CurrencyAccount};
    return std::nullopt;
}

} // namespace wx::bank
