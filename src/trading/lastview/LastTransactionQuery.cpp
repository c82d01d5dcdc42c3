/*
 * Reads the lines of a desk's last transaction on a date as plain lists of values, in the order of
 * the select's columns.
 */
#include "src/trading/lastview/LastTransactionQuery.h"

namespace wx::trading {

namespace {

// SALDO is the line's signed effect. For STATUS 1, a purchase (kind 1) counts negative and a sale
// (kind 2) positive; other statuses give 0. The date and desk are bound under two names each: once
// for the outer filter and once for the subquery.
const QString kLastTransaction = QStringLiteral(
    "select t.NRTRANS, t.LP, t.NRKASY2, t.DATA, t.NRKASY, t.RODZAJ, t.WALUTA, t.ILOSC, t.CENA1, t.WARTOSC,"
    " t.STATUS, t.LINKID,"
    " case when t.STATUS = 1 and t.RODZAJ = 1 then -t.WARTOSC"
    "      when t.STATUS = 1 and t.RODZAJ = 2 then t.WARTOSC else 0 end as SALDO"
    " from TRANSAKCJE t"
    " where t.RODZAJ in (1, 2) and t.DATA = :D1 and t.NRKASY = :K1"
    " and t.NRTRANS = (select max(m.NRTRANS) from TRANSAKCJE m where m.DATA = :D2 and m.NRKASY = :K2)"
    " order by t.LP");

} // namespace

QList<TDataContainer::Row> LastTransactionQuery::Read(const QDate &date, int desk)
{
    QList<TDataContainer::Row> rows;
    for (const db::Row &row : SelectRows(kLastTransaction, {{QStringLiteral("D1"), date},
                                                            {QStringLiteral("K1"), desk},
                                                            {QStringLiteral("D2"), date},
                                                            {QStringLiteral("K2"), desk}})) {
        TDataContainer::Row values;
        // TLastTransContainer's field list mirrors this column order, so a column added to the
        // select needs its name added there at the same position.
        for (int field = 0; field < row.size(); ++field)
            values << row.value(field);
        rows << values;
    }
    return rows;
}

} // namespace wx::trading
