#pragma once
// The memory table the two cash reports fill and print (RapKasowy): one row per
// printed line, and the two queries of the shared module that the summary cash
// report reads (qRapKasowy2, qSumaTrans).

#include "platform/db/RowSet.h"

#include <QString>

namespace wx::datamod {

// An empty table with the fields DATA, NRTRANS, OPIS, KLIENT, PRZYCHOD, ROZCHOD,
// INDEX, NRKASY, CENA1, WALUTA, ILOSC and TRID.
db::RowSet NewCashReportTable();

// The rows ordered by INDEX (a stable sort).
void SortByIndex(db::RowSet &table);

// The cash documents in force of a period (:d1, :d2) with the value each
// settled, deposits of currency (DEPOZYT 2 and above) left out, by day and
// number so that a printout lists them the same way each time.
QString CashDocumentsWithSettlementSql();

// The sums of valid purchases and sales of a period (:d1, :d2) by kind, and by
// desk as well when asked.
QString TransactionSumsSql(bool perDesk);

} // namespace wx::datamod
