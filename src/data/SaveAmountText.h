#pragma once
// What a save moves, as the note of a save in doubt names it (core::SaveLabel,
// UncertainSave): the amounts with their currencies, so that the cashier can
// tell the operation from another of its kind saved in the same minute before
// entering it again. The local currency is written "zł", as a KP names it.
//
//     "1 717,00 USD"                                  an amount
//     "1 717,00 USD za 6 782,15 zł"                   a quantity and its value
//     "kupno 1 717,00 USD za 6 782,15 zł; sprzedaż 100,00 EUR za 430,00 zł"
//                                                     the lines of a mixed transaction

#include "lib/base/Money.h"

#include <QList>
#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::data {

// One line of a transaction (TRANSAKCJE): its kind (RODZAJ), currency,
// quantity and PLN value.
struct SavedLine {
    int kind = 0;
    QString currency;
    Money quantity;
    std::optional<Money> value; // none where it is not known yet
};

// "1 717,00 USD", "600,00 zł".
QString SaveAmountText(Money amount, const QString &currency);
// "1 717,00 USD za 6 782,15 zł"; without a value the amount alone.
QString SaveAmountText(const SavedLine &line);
// The lines, one after another, "; " between them; when purchases and sales
// mix, each says which it is ("kupno", "sprzedaż").
QString SaveLinesText(const QList<SavedLine> &lines);
// "transakcja kupna", "transakcja sprzedaży", or "transakcja
// kupna/sprzedaży" for one of both, as the transaction's voucher is titled.
QString RetailSaveKind(const QList<SavedLine> &lines);

// Read from the database before a change of stored rows, to name what the
// change is about; empty when nothing is found.
// The lines of a link number (a transaction, a supply or an outflow).
QString StoredLinkText(core::IDatabase &database, qint64 linkId);
// One line by its TRID.
QString StoredLineText(core::IDatabase &database, qint64 trid);

} // namespace wx::data
