#pragma once
// What the operation dialog holds while it is filled in: when "Zapisz" may be
// pressed, the values it computes (PLN value, exchange value, the part onto
// the PLN account) and the operation it hands back. The dialog keeps "Zapisz"
// disabled instead of showing messages, so every rule is here.

#include "lib/base/SharedTypes.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::bank {

struct AccountView {
    int id = -1;
    QString currency;
    Money balance;
    double price = 0;
    bool isLocal() const;
};

struct BankOperationDraft {
    AccountView account;
    QDate workDate;
    std::optional<std::uint8_t> kind; // none until a radio button is chosen
    QDate date;
    QString description;
    std::optional<Money> amount;
    double depositPrice = 0; // typed for a deposit onto a currency account
    double exchangeRate = 0;
    Money cash; // the cash part of an exchange
    int plnAccount = -1; // the PLN account of an exchange's rest
    std::uint8_t paymentSource = 0; // deposit onto a currency account
    int payingAccount = -1;
    Money officeFunds; // for payment with office cash
    // With cashier settlement on, the PLN this desk may pay out from the
    // operation's day on (0 for a desk without that day's PLN row); nothing
    // with it off.
    std::optional<Money> deskCash;
    // Whether the office worked on the operation's day: money goes into or out
    // of the desk's cash only then.
    bool workDay = true;
    Money payingBalance; // SALDO of the paying account

    // The price used: typed for a deposit, the account's average otherwise, 1 for PLN.
    double Price() const;
    Money Value() const; // KWOTA × price, two places
    Money ExchangeValue() const; // KWOTA × rate, two places
    Money ToAccount() const; // exchange value − cash
    // What a payment with office cash may take, as the dialog shows it: the
    // desk's cash when it pays from the desk's till.
    Money CashShown() const { return deskCash.value_or(officeFunds); }
    bool CanSave() const;
    // The operation to save; the caller sets account id and status.
    TOperacjaBankowa Result() const;
};

} // namespace wx::bank
