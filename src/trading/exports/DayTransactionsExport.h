#pragma once
// The day export file: the buy and sell lines of one working day for an outside
// bookkeeping program, one key=value block per line:
//
//   [1]
//   DATA=20240305
//   NRKASY=1
//   NRTRANS=7
//   LP=1
//   RODZAJ=1
//   WALUTA=EUR
//   CENA1=4.300000
//   ILOSC=100.00
//   WARTOSC=430.00
//   STATUS=1
//   NRKASJERA=3
//   DEPOZYT=0
//   BANK=0
//   NRKASY2=0
//
// Lines end with CR LF; a Null integer is written as 0.

#include "platform/db/Row.h"

#include <QDate>
#include <QString>

namespace wx::core {

// The day's buy (1) and sell (2) lines, cancelled ones (STATUS 2) left out.
inline constexpr auto kDayTransactionsSql =
    "SELECT * FROM TRANSAKCJE where DATA = :DATA and (RODZAJ = 1 or RODZAJ = 2 ) and STATUS <> 2 "
    "order by data, nrkasy, nrtrans,lp";

// "TRANS_<YYYYMMDD>.exp", with "_HHMMSS" of the same value before the extension
// when asked; a date's time is midnight, so that part reads "_000000".
QString DayExportFileName(const QDate &date, bool withTime);

// The block of one line of the query above; `number` is its place in the result
// from 1.
QString DayExportBlock(int number, const db::Row &row);

} // namespace wx::core
