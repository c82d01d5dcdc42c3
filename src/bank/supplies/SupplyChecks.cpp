/*
 * Checks the supply and outflow windows' input one field at a time and returns the first failure
 * together with the field it concerns, or nothing when every check passes. Because the checks run
 * in a fixed order, a later fault is shown only once the earlier ones are gone. The outflow check
 * adds a per-desk test after the office-wide stock test. The supply check tests the payment
 * source's balances and, for a typed value, its distance from amount times rate.
 */
#include "src/bank/supplies/SupplyChecks.h"

#include "src/core/helpers/AmountRounding.h"

namespace wx::bank {

namespace {

// An id counts only when it is present and positive. Null, 0, negative ids and text that toInt
// cannot read (it gives 0) all count as nothing chosen.
bool hasId(const QVariant &id)
{
    return !id.isNull() && id.toInt() > 0;
}

} // namespace

// Multiplies in double and then rounds through RoundAmount. For example, 100.00 at 4.1234 gives
// 412.34.
Money SupplyValue(Money amount, double rate)
{
    return core::RoundAmount(amount.toDouble() * rate);
}

bool ValueWithinRounding(Money typed, Money computed)
{
    // The sign is dropped first, so a typed value above the computed one and one below it are
    // judged alike. The bound is inclusive: a difference equal to fromScaled(100) still passes.
    Money difference = typed - computed;
    if (difference.isNegative())
        difference = -difference;
    return difference <= Money::fromScaled(100);
}

QString NotEnoughDeskCurrencyMessage(const core::DeskHolding &holding)
{
    return core::DeskShortageMessage(kNotEnoughStock, holding);
}

std::optional<SupplyFailure> CheckOutflow(const TWyplataDewiz &input, Money stock,
                                          const std::optional<core::DeskHolding> &desk)
{
    using Field = SupplyFailure::Field;
    if (input.currency.trimmed().isEmpty())
        return SupplyFailure{kNoCurrency, Field::Currency};
    // Written as a negated comparison, so zero and negative amounts are both refused.
    if (!(input.amount > Money()))
        return SupplyFailure{QStringLiteral("Podana kwota jest nieprawidłowa."), Field::Amount};
    // The office's stock is tested before the desk's, so a shortfall of the whole office gets the
    // plain stock message. The desk message appears only when the office could bear the amount and
    // the desk cannot.
    if (stock < input.amount)
        return SupplyFailure{kNotEnoughStock, Field::Amount};
    // Runs only when a desk holding is given, that is with cashier settlement on.
    if (desk && desk->held < input.amount)
        return SupplyFailure{NotEnoughDeskCurrencyMessage(*desk), Field::Amount};
    if (input.description.trimmed().isEmpty())
        return SupplyFailure{QStringLiteral("Nie podano opisu wypłaty."), Field::Description};
    if (input.description.size() > kDescriptionLength)
        return SupplyFailure{kDescriptionTooLong, Field::Description};
    if (input.toBank && !hasId(input.customerId))
        return SupplyFailure{QStringLiteral("Nie wybrano banku."), Field::Customer};
    if (input.toAccount && !hasId(input.accountId))
        return SupplyFailure{kNoAccount, Field::Amount};
    return std::nullopt;
}

std::optional<SupplyFailure> CheckSupply(const TWplataDewiz &input, const SupplyBalances &balances)
{
    using Field = SupplyFailure::Field;
    if (input.currency.trimmed().isEmpty())
        return SupplyFailure{kNoCurrency, Field::Currency};
    if (!(input.amount > Money()))
        return SupplyFailure{QStringLiteral("Nie podano prawidłowej ilości kwoty."), Field::Amount};
    // The negated comparison also refuses a NaN rate, since NaN > 0 is false.
    if (!(input.averageRate > 0))
        return SupplyFailure{QStringLiteral("Nie podano prawidłowej ceny."), Field::Rate};
    // Sources 1 and 2 both need a chosen account, but only source 1 is tested against that
    // account's balance.
    if ((input.currencySource == 1 || input.currencySource == 2) && !hasId(input.accountId))
        return SupplyFailure{kNoAccount, Field::Amount};
    if (input.currencySource == 1 && balances.currencyAccount < input.amount)
        return SupplyFailure{kSupplyAccountShort, Field::Amount};
    // Example: amount 100.00 at rate 4.1234 computes 412.34. A typed 412.35 passes and 412.36 is
    // refused.
    if (input.manualValue && !ValueWithinRounding(input.value, SupplyValue(input.amount, input.averageRate)))
        return SupplyFailure{kValueDiffers, Field::Amount};
    if (input.description.size() > kDescriptionLength)
        return SupplyFailure{kDescriptionTooLong, Field::Description};
    // Payment 2 needs a chosen PLN account whose balance covers the whole value.
    if (input.payment == 2) {
        if (!hasId(input.plnAccountId))
            return SupplyFailure{kNoPlnAccount, Field::PlnAccount};
        if (balances.plnAccount < input.value)
            return SupplyFailure{kPlnAccountShort, Field::PlnAccount};
    }
    // For payment 1, the office's cash is tested first and the desk's cash second; both are
    // compared with the value, not the amount.
    if (input.payment == 1 && balances.officeCash < input.value)
        return SupplyFailure{kNoCashInDesk, Field::Amount};
    if (input.payment == 1 && balances.deskCash && balances.deskCash->held < input.value)
        return SupplyFailure{core::DeskShortageMessage(core::kNotEnoughDeskCash, *balances.deskCash), Field::Amount};
    return std::nullopt;
}

} // namespace wx::bank
