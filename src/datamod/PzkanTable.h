#pragma once
// The PZ-KAN memory table (PZKAN) and the shared module's queries the report
// reads: the stocks of a working day, the office's PLN funds of that day (the
// stock table has no PLN row) and the NBP fixing table of a date.

#include "platform/db/RowSet.h"

#include <QString>

namespace wx::datamod {

// An empty table with WALUTA, LP, ZAK, SPR, ZAKW, SPRW, ZAKB, SPRB, ZAKWB,
// SPRWB, STAN and STANNBP.
db::RowSet NewPzkanTable();

// The last working day from :d1 to :d2 (qPZKANLD's day); Null without one.
QString PzkanLastDaySql();
// The last working day before :d1 (qPZKANLD1's day).
QString PzkanLastDayBeforeSql();
// The stocks of the currencies (gold left out) on :data, PLN first.
QString PzkanStocksSql();
// The office's PLN funds at the close of :data.
QString PzkanFundsSql();
// qPZKANNBP: CURRENCY, PRICEDIV and RATEA of the fixing table of :data.
QString PzkanNbpTableSql();

} // namespace wx::datamod
