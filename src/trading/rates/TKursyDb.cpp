/*
 * Runs the shared reads of KURSY joined with WALUTY. Two reads fill a RowSet with one column list,
 * and one streams rows to a callback. The local currency is left out of each. Each order ends with
 * the currency code, so rows with equal sort keys still come in a fixed order.
 */
#include "src/trading/rates/TKursyDb.h"

namespace wx::trading {

namespace {

// The trailing blank lets "from" follow directly when the list is joined into a statement.
const QString kRateColumns = QStringLiteral("K.*, W.GOLD, W.NAZWA, W.MNOZNIK, W.TABLICA, coalesce(W.DPE, 0) as DPE, "
                                            "coalesce(W.DPT, 0) as DPT, W.PANSTWO ");

} // namespace

// In every order below the currency code only settles equal positions, so that
// the order never depends on the engine.

void TKursyDb::LoadCurrentRates(db::RowSet &rates)
{
    // The day is the latest DATA of DNI. TABLICA > 0 drops both a Null and a 0 board position. A
    // Null ODDNIA or DODNIA counts as open on that side.
    SelectToMemData(QStringLiteral("select ") + kRateColumns
                        + QStringLiteral("from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
                                         "where K.DATA = (select max(DATA) from DNI) and coalesce(W.LOKALNA, 0) = 0 "
                                         "and W.TABLICA > 0 and (W.ODDNIA <= K.DATA or W.ODDNIA is null) "
                                         "and (W.DODNIA > K.DATA or W.DODNIA is null) "
                                         "order by W.GOLD, W.TABLICA, K.WALUTA"),
                    {}, rates);
}

void TKursyDb::ForEachRateOfDay(const QDate &date, const core::RowCallback &callback)
{
    // There is no validity or board-position filter, so every non-local currency that has a KURSY
    // row on the date is passed to the callback.
    ForEachRow(QStringLiteral("select K.WALUTA, W.NAZWA, K.KURSZ, K.KURSS, W.MNOZNIK, W.GOLD, W.TABELA "
                              "from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
                              "where K.DATA = :DATA and coalesce(W.LOKALNA, 0) = 0 "
                              "order by W.TABLICA, K.WALUTA"),
               {{QStringLiteral("DATA"), date}}, callback);
}

void TKursyDb::LoadRatesOfDay(db::RowSet &rates, const QDate &date)
{
    // Here ODDNIA has no Null branch: a currency with a Null ODDNIA fails the comparison and is
    // not loaded.
    SelectToMemData(QStringLiteral("select ") + kRateColumns
                        + QStringLiteral("from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
                                         "where K.DATA = :DATA and coalesce(W.LOKALNA, 0) = 0 "
                                         "and W.ODDNIA <= :DATA and (W.DODNIA > :DATA or W.DODNIA is null) "
                                         "order by W.GOLD, W.TABELA, K.WALUTA"),
                    {{QStringLiteral("DATA"), date}}, rates);
}

} // namespace wx::trading
