#pragma once
// Calendar quarters: January to March, April to June, July to September, October
// to December.

#include <QDate>
#include <QDateTime>

#include <utility>

namespace wx::core {

// The first day of the date's quarter.
QDate QuarterStart(const QDate &date);
// The first day of the quarter before the date's quarter.
QDate PrevQuarterStart(const QDate &date);
// The last day of the date's quarter.
QDate QuarterEnd(const QDate &date);
// The first and the last day of quarter 1..4 of the year; std::out_of_range
// "Kwartał może być z zakresu 1..4" for any other quarter.
std::pair<QDate, QDate> GetQuarterRange(int year, int quarter);
// Whether first day 00:00 ≤ moment ≤ last day 00:00: a moment later on the
// quarter's last day lies outside.
bool DateInQuarter(int year, int quarter, const QDateTime &moment);

} // namespace wx::core
