#pragma once
// The checks of the supply ("Zasilenie dewiz") and outflow ("Odprowadzenie
// dewiz") windows in the order the windows show them, and the value a supply's
// amount and rate give. Amounts are compared in fixed point; the balances the
// checks take are read again inside the saving transaction.

#include "lib/base/SharedTypes.h"
#include "src/core/workdays/DeskShortage.h"

#include <optional>

namespace wx::bank {

struct SupplyFailure {
    enum class Field { Currency, Amount, Rate, Account, Value, PlnAccount, Description, Customer };
    QString message;
    Field field;
};

inline const QString kNoCurrency = QStringLiteral("Nie wybrano waluty!");
inline const QString kNotEnoughStock = core::kNotEnoughDeskCurrency;
inline const QString kNoAccount = QStringLiteral("Nie wybrano konta bankowego.");
inline const QString kNoPlnAccount = QStringLiteral("Nie wybrano konta do rozliczenia zapłaty.");
inline const QString kPlnAccountShort = QStringLiteral("Na wybranym koncie PLN brak środków.");
inline const QString kNoCashInDesk = QStringLiteral("Brak środków w kasie.");
inline const QString kSupplyAccountShort = QStringLiteral("Brak wystarczających środków na koncie bankowym.");
inline const QString kValueDiffers = QStringLiteral("Różnica w wartości jest zbyt duża.");
// NAZWA of TRANSAKCJA_KLIENT.
inline constexpr int kDescriptionLength = 512;
inline const QString kDescriptionTooLong =
    QStringLiteral("Opis jest zbyt długi: najwyżej 512 znaków.");

// Amount times rate, two places, ties away from zero.
Money SupplyValue(Money amount, double rate);
// A typed value at most 0.01 away from the computed one.
bool ValueWithinRounding(Money typed, Money computed);

// The refusal of an outflow (or of a correction or cancellation) that the
// office could bear but the desk's till cannot: what the desk holds of the
// currency (its closing state of the day).
QString NotEnoughDeskCurrencyMessage(const core::DeskHolding &holding);

// `stock`: the office's closing quantity of the currency on the working date;
// `desk`: what this desk holds of it, with cashier settlement on.
std::optional<SupplyFailure> CheckOutflow(const TWyplataDewiz &input, Money stock,
                                          const std::optional<core::DeskHolding> &desk = std::nullopt);

struct SupplyBalances {
    Money currencyAccount; // SALDO of the chosen currency account
    Money plnAccount;      // SALDO of the chosen PLN account
    Money officeCash;      // the office's PLN funds on the working date
    // With cashier settlement on, the PLN this desk may pay out from the working
    // date on (0 for a desk without the day's PLN row); nothing with it off.
    std::optional<core::DeskHolding> deskCash = std::nullopt;

    // What a payment "Gotówką z kasy" may take, as the window shows it.
    Money shownCash() const { return deskCash ? deskCash->held : officeCash; }
};
std::optional<SupplyFailure> CheckSupply(const TWplataDewiz &input, const SupplyBalances &balances);

} // namespace wx::bank
