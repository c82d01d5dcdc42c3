/*
 * Reads and writes FISCAL_LOG rows keyed by date, desk and transaction number. Insert takes a new
 * id from the generator before writing, so it can return the id without reading it back. Both
 * lookups share one query that reports whether a row was found separately from its status.
 */
#include "src/trading/receipts/TFiscalLogDb.h"

namespace wx::trading {

qint64 TFiscalLogDb::Insert(int desk, int number, bool fiscal, const QDate &date)
{
    const qint64 id = GenId(QStringLiteral("GEN_FISCAL_LOG_ID"));
    Execute(QStringLiteral("insert into FISCAL_LOG (ID, DATA, NRKASY, NRTRANS, FSTATUS) values (:ID, :DATA, :NRKASY, "
                           ":NRTRANS, :FSTATUS)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("DATA"), date},
             {QStringLiteral("NRKASY"), desk},
             {QStringLiteral("NRTRANS"), number},
             {QStringLiteral("FSTATUS"), fiscal ? 1 : 0}});
    return id;
}

QVariant TFiscalLogDb::firstStatus(int desk, int number, const QDate &date, bool &found)
{
    const std::optional<db::Row> row =
        SelectRow(QStringLiteral("select id, fstatus from fiscal_log where data = :data and nrkasy = :nrkasy and "
                                 "nrtrans = :nrtrans"),
                  {{QStringLiteral("data"), date}, {QStringLiteral("nrkasy"), desk}, {QStringLiteral("nrtrans"), number}});
    found = row.has_value();
    // Column 1 is FSTATUS. The out flag lets callers tell a missing row from a row whose status is
    // null.
    return found ? row->value(1) : QVariant();
}

bool TFiscalLogDb::IsFiscalized(int desk, int number, const QDate &date)
{
    bool found = false;
    const QVariant status = firstStatus(desk, number, date, found);
    // A confirmation row (FSTATUS 0) makes Exists true but this false, and so does a null status.
    return found && status.toInt() == 1;
}

bool TFiscalLogDb::Exists(int desk, int number, const QDate &date)
{
    bool found = false;
    firstStatus(desk, number, date, found);
    return found;
}

} // namespace wx::trading
