/*
 * Maps OKRESY rows to TOkres values: GetPeriods and GetYears read every year newest first, and
 * InsertPeriod writes one year under a transaction lease.
 */
#include "src/core/workdays/TOkresyDb.h"

namespace wx::core {

TListaOkresow TOkresyDb::GetPeriods()
{
    TListaOkresow periods;
    const QList<db::Row> rows = SelectRows(
        QStringLiteral("select ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM, PLIKARCHIWUM from OKRESY ORDER BY ROK DESC"));
    for (const db::Row &row : rows) {
        TOkres period;
        // Columns are read by position, in the order of the select list; the flag columns are
        // narrowed to qint16.
        period.ROK = qint16(row.value(0).toInt());
        period.NRKASY = row.value(1).toInt();
        period.OTWARTY = qint16(row.value(2).toInt());
        period.ZAMKNIETY = qint16(row.value(3).toInt());
        period.ARCHIWUM = qint16(row.value(4).toInt());
        period.PLIKARCHIWUM = row.value(5).toString();
        periods.append(period);
    }
    return periods;
}

void TOkresyDb::InsertPeriod(const TOkres &period)
{
    TransactionLease lease = GetTransaction(false);
    ExecSQL(lease.get(),
            QStringLiteral("insert into OKRESY (ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM) "
                           "values (:ROK, :NRKASY, :OTWARTY, 0, 0 )"),
            {{QStringLiteral("ROK"), int(period.ROK)},
             {QStringLiteral("NRKASY"), period.NRKASY},
             {QStringLiteral("OTWARTY"), int(period.OTWARTY)}});
    lease.finish();
}

void TOkresyDb::GetYears(QStringList &lines)
{
    // Cleared first, so a list passed in already filled ends up holding only the years.
    lines.clear();
    for (const db::Row &row : SelectRows(QStringLiteral("select ROK from OKRESY ORDER BY ROK DESC")))
        lines.append(row.value(0).toString());
}

} // namespace wx::core
