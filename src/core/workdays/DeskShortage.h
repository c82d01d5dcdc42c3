#pragma once
// The refusal of a booking that wants more of a currency (the local one
// included) than a desk holds, with cashier settlement on: the refusal's own
// sentence, then which desk and how much it holds, and, on a desk day that
// started from 0 while the desk's previous day held money, why and what to do.
// Purchases, sales, KWs, outflows, transfers and the corrections held to a
// desk all say it in this one form.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {

class IDatabase;

struct DeskHolding {
    int desk = 0;
    QString currency;
    Money held;
    // The desk's day started from 0 though its previous day held money.
    std::optional<QString> uncarried;
};

// "<refusal> Do dyspozycji w kasie nr N: 1 234,00 USD." and the uncarried
// notice on a line of its own.
QString DeskShortageMessage(const QString &refusal, const DeskHolding &holding);

// The holding with the uncarried notice of the desk's day on `date` read now.
// Read outside any write transaction: it is a read of its own.
DeskHolding WithUncarriedNotice(IDatabase &database, DeskHolding holding, const QDate &date);

} // namespace wx::core
