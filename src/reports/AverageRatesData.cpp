/*
 * Reads one day's per-currency rates from N_RAP_REMANENT, passing the date as both of the first
 * two arguments and dropping PLN rows. AverageRatesCaption formats the window caption for the same
 * date.
 */
#include "src/reports/AverageRatesData.h"

#include "lib/base/DateTimeFormat.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

// The value sum is cast to double before dividing, so for example ZAKW 4000 over ZAK 1000 gives
// 4.0 with no integer truncation. MARZA is commissions as a percent of costs: 50 over 1000 gives
// 5.
const QString kSql = QStringLiteral(
    "select WALUTA, GOLD, KOSZT_SPRZEDAZ, KOSZT_INNE, PROWIZJA_SPRZEDAZ, PROWIZJA_INNE, KSR, "
    "iif(BO > 0, cast(BOW as double precision) / BO, null) as KURSBO, "
    "iif(ZAK > 0, cast(ZAKW as double precision) / ZAK, null) as KURSZ_DNIA, "
    "iif(SPR > 0, cast(SPRW as double precision) / SPR, null) as KURSS_DNIA, "
    "iif(KOSZT_SPRZEDAZ + KOSZT_INNE <> 0, 100 * cast(PROWIZJA_SPRZEDAZ + PROWIZJA_INNE as double precision) "
    "/ (KOSZT_SPRZEDAZ + KOSZT_INNE), null) as MARZA "
    "from N_RAP_REMANENT(:DATA, :DATA, 0) where WALUTA <> 'PLN'");

} // namespace

QString AverageRatesCaption(const QDate &date)
{
    return QStringLiteral("Kursy średnie z dnia %1").arg(formatShortDate(date));
}

db::RowSet LoadAverageRates(core::IDatabase &database, const QDate &date)
{
    TSQLQueryHelper query(database);
    query.SetSQL(kSql);
    query.SetParam(QStringLiteral("DATA"), date);
    return query.DataSet();
}

} // namespace wx::reports
