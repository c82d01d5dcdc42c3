/*
 * Reads and writes DNI rows through the TSqlDataHelper base. Reads use SelectRow or SelectValue,
 * and writes run ExecSQL inside a TransactionLease that finish() completes. InsertDay stores a day
 * with STAN 1, and CloseDay sets the given day to STAN 2.
 */
#include "src/core/workdays/TDniDb.h"

#include "src/core/workdays/ClosedWorkDayGuard.h"

namespace wx::core {

void TDniDb::CloseDay(const QDate &date, int cashierId, const QDateTime &closedAt)
{
    // The update and the desk hold share this leased transaction; finish comes only after both.
    TransactionLease lease = GetTransaction(false);
    ExecSQL(lease.get(),
            QStringLiteral("update DNI set STAN = 2, DATAZ = :DATAZ, NRKASJERAZ = :NRKASJERAZ where (DATA = :DATA)"),
            {{QStringLiteral("DATAZ"), closedAt},
             {QStringLiteral("NRKASJERAZ"), cashierId},
             {QStringLiteral("DATA"), date}});
    // Waits for the saves still booking into the day; the later ones see it closed.
    HoldEveryDesk(Database(), lease.get());
    lease.finish();
}

int TDniDb::DayCount()
{
    // count(*) gives 0 on an empty table, never null.
    return SelectValue(QStringLiteral("select count(*) from dni")).toInt();
}

bool TDniDb::DayExists(const QDate &date)
{
    // Only whether a row comes back matters; the selected value is not used.
    return SelectRow(QStringLiteral("select data from dni where data = :data"), {{QStringLiteral("data"), date}})
        .has_value();
}

std::optional<TDniDb::LastDay> TDniDb::GetLastDay()
{
    // Descending order with rows 1 picks the newest date; an empty table yields no row, hence
    // nullopt.
    const std::optional<db::Row> row = SelectRow(QStringLiteral("select data, stan from dni order by data desc rows 1"));
    if (!row)
        return std::nullopt;
    return LastDay{row->value(0).toDate(), row->value(1).toInt()};
}

QDate TDniDb::LastDayOfYear(int year)
{
    // max over no rows gives one null value, which converts to an invalid QDate.
    return SelectValue(QStringLiteral("select max(data) as odz from dni where extract(year from data)=:rok"),
                       {{QStringLiteral("rok"), year}})
        .toDate();
}

void TDniDb::InsertDay(const QDate &date, int deskNo, int cashierId, const QDateTime &openedAt)
{
    TransactionLease lease = GetTransaction(false);
    // STAN is written as 1, the open state; CM and HOST get fixed values, not parameters.
    ExecSQL(lease.get(),
            QStringLiteral("insert into DNI (DATA, NRKASY, STAN, DATAO, NRKASJERAO, CM, HOST) "
                           "values (:DATA, :NRKASY, 1, :DATAO, :NRKASJERAO, 2, null)"),
            {{QStringLiteral("DATA"), date},
             {QStringLiteral("NRKASY"), deskNo},
             {QStringLiteral("DATAO"), openedAt},
             {QStringLiteral("NRKASJERAO"), cashierId}});
    lease.finish();
}

} // namespace wx::core
