/*
 * Computes the draft's values and its save rule. Price feeds Value, CanSave and Result, and
 * ExchangeValue feeds ToAccount. Each amount is taken at four places before it is multiplied and
 * rounded to two by RoundAmount.
 */
#include "src/bank/BankOperationDraft.h"

#include "src/bank/TOperacjeBankoweDb.h"
#include "src/core/helpers/AmountRounding.h"
#include "src/core/settings/TAppParams.h"

namespace wx::bank {

bool AccountView::isLocal() const
{
    return currency == core::TAppParams::GetLocalCurrency();
}

double BankOperationDraft::Price() const
{
    // A PLN account always prices at 1, whatever the kind or the typed price, so its Value equals
    // its quantity.
    if (account.isLocal())
        return 1;
    return kind == kDeposit ? depositPrice : account.price;
}

Money BankOperationDraft::Value() const
{
    // An empty amount counts as zero; 100 at price 4.2567 gives 425.67.
    return core::RoundAmount(amount.value_or(Money()).rounded(4).toDouble() * Price());
}

Money BankOperationDraft::ExchangeValue() const
{
    return core::RoundAmount(amount.value_or(Money()).rounded(4).toDouble() * exchangeRate);
}

Money BankOperationDraft::ToAccount() const
{
    // Negative when the cash part exceeds the exchange value, which CanSave refuses.
    return ExchangeValue() - cash;
}

bool BankOperationDraft::CanSave() const
{
    if (!kind || description.trimmed().isEmpty() || !date.isValid() || date > workDate || account.currency.isEmpty())
        return false;
    const Money quantity = amount.value_or(Money()).rounded(4);
    // Written as a negation so that a NaN price is refused too.
    if (quantity <= Money() || !(Price() > 0))
        return false;
    switch (*kind) {
    case kDeposit:
        if (account.isLocal() || paymentSource == 0)
            return true;
        // On a day the office did not work "Zapisz" says so rather than
        // staying disabled for want of cash.
        if (paymentSource == 1)
            return !workDay || (officeFunds >= Value() && (!deskCash || *deskCash >= Value()));
        // Any other source pays from an account: one must be chosen and its balance must cover the
        // PLN value.
        return payingAccount > 0 && payingBalance >= Value();
    case kWithdrawal:
        return quantity <= account.balance;
    default:
        // An exchange at rate 4 of 100 units with 150 in cash sends 250 to the PLN account, so
        // plnAccount is needed; with 400 in cash the rest is zero and it is not.
        return !account.isLocal() && exchangeRate > 0 && quantity <= account.balance && !cash.isNegative()
            && !ToAccount().isNegative() && (ToAccount().isZero() || plnAccount > 0);
    }
}

TOperacjaBankowa BankOperationDraft::Result() const
{
    TOperacjaBankowa operation;
    // Falls back to a deposit when no kind was chosen, although CanSave refuses that case.
    operation.kind = kind.value_or(kDeposit);
    operation.date = date;
    operation.amount = amount.value_or(Money()).rounded(4);
    operation.description = description;
    operation.price = Price();
    if (account.isLocal()) {
        operation.exchangeRate = 1.0;
        operation.exchangeValue = QVariant::fromValue(operation.amount);
        operation.localAccountId = -1;
        return operation;
    }
    if (operation.kind == kExchange) {
        operation.exchangeRate = exchangeRate;
        operation.exchangeValue = QVariant::fromValue(ExchangeValue());
        operation.cashAmount = QVariant::fromValue(cash);
        // With everything paid in cash no PLN deposit is written, so no account is named.
        operation.localAccountId = ToAccount().isZero() ? -1 : plnAccount;
    } else if (operation.kind == kDeposit) {
        operation.paymentSource = paymentSource;
        operation.localAccountId = paymentSource == 2 ? payingAccount : -1;
    }
    return operation;
}

} // namespace wx::bank
