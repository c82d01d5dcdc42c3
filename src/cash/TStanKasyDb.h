#pragma once
// The desk's own PLN row (STANY_KASY) moved by a KP or KW document: its KP or
// KW turnover, after the document is stored (the engine moves a count of the
// row by what was stored after the count). A day the desk has no PLN row of
// gets one, as a booking makes it (N_KASA_ZAPEWNIJ): made from the stored
// rows, it already counts the document. Used only with cashier settlement on;
// the office's funds are the cash book's business (TKasaDb).

#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/TOperacjaKasowa.h"

namespace wx::cash {

class TStanKasyDb : public core::TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // In the bound transaction (WriteScope), else in one of its own, committed.
    // The document must be stored first.
    void Update(const data::TOperacjaKasowa &document);
};

} // namespace wx::cash
