#include "src/trading/CurrentRatesDb.h"

namespace wx::trading {

void CurrentRatesDb::LoadCurrentRates(db::RowSet &rates)
{
    // The currency code after the board position only settles equal positions, so
    // that the order never depends on the engine.
    SelectToMemData(QStringLiteral("select K.*, W.GOLD, W.NAZWA, W.MNOZNIK, W.TABLICA, coalesce(W.DPE, 0) as DPE, "
                                   "coalesce(W.DPT, 0) as DPT, W.PANSTWO "
                                   "from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
                                   "where K.DATA = (select max(DATA) from DNI) and coalesce(W.LOKALNA, 0) = 0 "
                                   "and W.TABLICA > 0 "
                                   "order by W.GOLD, W.TABLICA, K.WALUTA"),
                    {}, rates);
}

} // namespace wx::trading
