#pragma once
// The rates that leave the program for boards and the rate page: those of the
// newest working day, for the foreign currencies and gold items that have a
// board position (TABLICA > 0), currencies ("N") before gold ("T"), each kind by
// board position. Only reads.

#include "src/core/TSqlDataHelper.h"

namespace wx::trading {

class CurrentRatesDb : public core::TSqlDataHelper {
public:
    using core::TSqlDataHelper::TSqlDataHelper;

    // Replaces the memory table by every KURSY column with GOLD, NAZWA, MNOZNIK,
    // TABLICA, DPE, DPT and PANSTWO of the currency; a Null DPE or DPT reads as 0.
    void LoadCurrentRates(db::RowSet &rates);
};

} // namespace wx::trading
