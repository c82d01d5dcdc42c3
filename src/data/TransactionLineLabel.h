#pragma once
// How the cashier is told which line of the transaction table is meant where
// it is named outside its history (a cash document paid with it): its kind,
// its number as the history shows it ("desk-number/line") and the desk and day
// it was made on, "zasilenie 1-3/1 kasy nr 1 z dnia 2026-12-14"; and the
// window whose list shows it.

#include <QDate>
#include <QString>

namespace wx::data {

struct TransactionLine {
    int kind = 0;      // RODZAJ
    int desk = 0;      // NRKASY: the desk whose day numbers it
    int shownDesk = 0; // NRKASY2: the desk the history shows
    int number = 0;    // NRTRANS
    int lp = 0;        // LP; 0 shows no line
    QDate date;
};

// "1-3/1", as the history windows show the number.
QString TransactionNumberText(int shownDesk, int number, int lp);
QString TransactionLineLabel(const TransactionLine &line);
// "Historia zasileń i odprowadzeń" for a supply or an outflow, else
// "Historia kupna/sprzedaży".
QString TransactionLineWindow(int kind);

} // namespace wx::data
