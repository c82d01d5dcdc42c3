#pragma once
// The numbers that documents and reports print for a transaction of a day.

#include <QDate>
#include <QString>

namespace wx::core {

// "<second>/<first> z dnia <date>": the date with the format "yyyy/mm/dd", whose
// "/" is the regional date separator ("1/23 z dnia 2024-03-01" in Poland).
QString FormatNumberOfDay(int first, int second, const QDate &date);
// "240301/17": the date as YYMMDD, "/" and the number.
QString FormatDayDocNumber(int number, const QDate &date);
// "240301/2-17": the date as YYMMDD, "/", the desk, "-" and the transaction number.
// The item number takes no part in it.
QString FormatDayDocNumber2(int transactionNumber, int itemNumber, int deskNumber, const QDate &date);

} // namespace wx::core
