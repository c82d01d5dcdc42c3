#pragma once
// The currency focused in the cash state window, with the closing figures the
// detail panel derives from the day's movements.

#include "lib/base/Money.h"
#include "platform/db/Row.h"

#include <QString>

namespace wx::cash {

struct TStanWaluty {
    QString Waluta;
    bool Lokalna = false;
    Money BO, BOW, ZAK, ZAKW, SPR, SPRW, PRZ, PRZW, ROZ, ROZW, PROWIZJA_SPRZEDAZ, PROWIZJA_INNE;
    double KSR = 0;

    // From a row of the stocktaking query; the local-currency flag follows "PLN".
    static TStanWaluty FromRow(const db::Row &row);

    // Local currency: BO - ZAK + PRZ + SPR - ROZ; other: BO + ZAK + PRZ - SPR - ROZ.
    Money ClosingQuantity() const;
    // Local currency: BOW; other: the closing quantity x KSR, four places, half to even.
    Money ClosingValue() const;
    Money CommissionTotal() const { return PROWIZJA_SPRZEDAZ + PROWIZJA_INNE; }
    // A zero opening quantity shows its value as 0.
    Money OpeningValueShown() const { return BO.isZero() ? Money() : BOW; }
};

} // namespace wx::cash
