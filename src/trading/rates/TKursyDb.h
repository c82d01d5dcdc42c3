#pragma once
// The reads of the day's rate table (KURSY) that other parts of the program
// share: the current rates for the boards and the rate page, a day's rates for
// the transaction lines, and a day's rates for the printout. Only reads.
//
// Every read joins the currency (WALUTY) and leaves out the local currency
// (coalesce(LOKALNA, 0) = 0), which never has rates; a Null DPE or DPT reads as 0.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>

namespace wx::trading {

class TKursyDb : public core::TSqlDataHelper {
public:
    using core::TSqlDataHelper::TSqlDataHelper;

    // Every KURSY column with GOLD, NAZWA, MNOZNIK, TABLICA, DPE, DPT and PANSTWO
    // of the newest working day (the latest DATA of DNI), for the currencies with
    // a board position (TABLICA > 0) valid on that day, currencies ("N") before gold ("T"), each kind
    // by board position.
    void LoadCurrentRates(db::RowSet &rates);

    // Calls the callback for each rate row of the day with WALUTA, NAZWA, KURSZ,
    // KURSS, MNOZNIK, GOLD and TABELA, in board position order.
    void ForEachRateOfDay(const QDate &date, const core::RowCallback &callback);

    // Every KURSY column with GOLD, NAZWA, MNOZNIK, TABLICA, DPE, DPT and PANSTWO
    // of the day, for the currencies valid on it (ODDNIA <= day < DODNIA, no DODNIA
    // being open-ended), currencies before gold, each kind in rate-table order
    // (TABELA).
    void LoadRatesOfDay(db::RowSet &rates, const QDate &date);
};

} // namespace wx::trading
