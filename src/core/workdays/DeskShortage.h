#pragma once
// The refusal of a booking that wants more of a currency (the local one
// included) than a desk holds, with cashier settlement on: the refusal's own
// sentence, then which desk and how much it holds (and on which day, when
// what stops it is a later day the desk carried on from the booking's day),
// and, on a desk day that started from 0 while the desk's previous day held
// money, why and what to do. Purchases, sales, KWs, outflows, transfers and
// the corrections, cancellations and withdrawals held to a desk all say it in
// this one form.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {

class IDatabase;

// The refusals of a KW and of an outflow beyond what the desk holds; the
// cancellations and corrections that would take the same from a desk say the
// same, by the currency they lack (DeskRefusalSentence).
inline const QString kNotEnoughDeskCash = QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.");
inline const QString kNotEnoughDeskCurrency = QStringLiteral("Brak wystarczającej ilości środków.");

// kNotEnoughDeskCash for the local currency, kNotEnoughDeskCurrency for any other.
QString DeskRefusalSentence(const QString &currency);

struct DeskHolding {
    int desk = 0;
    QString currency;
    Money held;
    // The desk's day started from 0 though its previous day held money.
    std::optional<QString> uncarried;
    // The day the desk holds `held`, when it is not the booking's own day.
    std::optional<QDate> day = std::nullopt;
};

// "<refusal> Do dyspozycji w kasie nr N: 1 234,00 USD." ("w kasie nr N w dniu
// 2024-03-07: …" for another day than the booking's), the amount kept on one
// line, and the uncarried notice on a line of its own.
QString DeskShortageMessage(const QString &refusal, const DeskHolding &holding);

// The holding with the uncarried notice of the desk's day on `date` read now.
// Read outside any write transaction: it is a read of its own.
DeskHolding WithUncarriedNotice(IDatabase &database, DeskHolding holding, const QDate &date);

} // namespace wx::core
