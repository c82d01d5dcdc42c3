#include "src/core/workdays/UncarriedDeskOpening.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <QStringList>

namespace wx::core {

namespace {

const QString kDayOpenedSql = QStringLiteral(
    "select count(*) from DNI_KASY where NRKASY = :NRKASY and DATA = :DATA");
const QString kOpeningsSql = QStringLiteral(
    "select count(*) from STANY_KASY where NRKASY = :NRKASY and DATA = :DATA and BO <> 0");
// The day the engine would carry the openings from: the drawer's previous
// desk day, under its old number when the desk was renumbered since (none
// for a number's new holder that brought no drawer of its own).
const QString kSourceSql = QStringLiteral("select ZR_NRKASY, ZR_DATA from N_KASA_ZRODLO(:NRKASY, :DATA)");
const QString kHeldSql = QStringLiteral(
    "select s.WALUTA, coalesce(s.STAN_FAKT, s.BZ) from STANY_KASY s left join WALUTY w on w.WALUTA = s.WALUTA "
    "where s.NRKASY = :NRKASY and s.DATA = :DATA and coalesce(s.STAN_FAKT, s.BZ) > 0 order by w.TABELA, s.WALUTA");

} // namespace

std::optional<QString> UncarriedDeskOpeningNotice(IDatabase &database, int desk, const QDate &date)
{
    ISqlDataHelper &sql = database.GetSqlHelper();
    const SqlParams day{{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}};
    if (sql.SelectValue(kDayOpenedSql, day).toInt() == 0 || sql.SelectValue(kOpeningsSql, day).toInt() > 0)
        return std::nullopt;
    const QList<db::Row> source = sql.SelectRows(kSourceSql, day);
    if (source.isEmpty() || source.first().value(1).isNull())
        return std::nullopt;
    const int sourceDesk = source.first().value(0).toInt();
    const QDate previous = source.first().value(1).toDate();
    QStringList held;
    for (const db::Row &row :
         sql.SelectRows(kHeldSql, {{QStringLiteral("NRKASY"), sourceDesk}, {QStringLiteral("DATA"), previous}}))
        held << formatNumberInText(QStringLiteral("###,###,##0.00"), row.value(1).value<Money>()) + QLatin1Char(' ')
                    + row.value(0).toString().trimmed();
    if (held.isEmpty())
        return std::nullopt;
    // The day the drawer worked under its old number is named with that number.
    const QString from = sourceDesk == desk
                             ? formatShortDate(previous)
                             : QStringLiteral("%1, w którym była to kasa nr %2").arg(formatShortDate(previous)).arg(sourceDesk);
    return QStringLiteral("Stan początkowy kasy nr %1 nie został przeniesiony z dnia %2 (%3): kasa zaczyna dzień %4 "
                          "od stanu 0. Aby go przenieść, naciśnij F4 \"Stan początkowy\" w oknie \"Rozliczenia "
                          "kasjera\" albo włącz ustawienie 70 \"Przenieś stan kasy kasjera na następny dzień nawet bez "
                          "rozliczenia\".")
        .arg(desk)
        .arg(from, held.join(QStringLiteral(", ")), formatShortDate(date));
}

} // namespace wx::core
