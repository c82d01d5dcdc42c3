#pragma once
// Dates and times formatted with format letters (any letter case):
//   yy / yyyy     year with 2 / 4 digits (y is yy, more than 2 letters yyyy)
//   m / mm        month without / with a leading zero; mmm, mmmm its short / long name
//   d / dd        day without / with a leading zero; ddd, dddd the short / long weekday
//                 name; ddddd the whole date in the short date format
//   h / hh        hour (0-23) without / with a leading zero
//   n / nn        minute; m and mm right after an hour letter are the minute too
//   s / ss        second
//   z / zzz       millisecond without / with leading zeros
//   /             the date separator, :  the time separator
//   "..." '...'   literal text; every other character is written as it stands
// The separators, names and the short date format come from regional settings.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "lib/base/RegionalSettings.h"

namespace wx {

// An invalid date-time gives empty text.
QString formatDateTime(const QString &format, const QDateTime &value,
                       const RegionalSettings &settings = RegionalSettings::current());
// A date with time 00:00:00.000 / a time on no particular day.
QString formatDateTime(const QString &format, const QDate &value,
                       const RegionalSettings &settings = RegionalSettings::current());
QString formatDateTime(const QString &format, const QTime &value,
                       const RegionalSettings &settings = RegionalSettings::current());
// The date at the start of its day in local time, as formatDateTime gives
// value.startOfDay(); the start is worked out only when the format shows the time.
QString formatDayStart(const QString &format, const QDate &value,
                       const RegionalSettings &settings = RegionalSettings::current());

// The date in the short date format, the time in the long time format; an invalid
// value gives empty text.
QString formatShortDate(const QDate &date, const RegionalSettings &settings = RegionalSettings::current());
QString formatLongTime(const QTime &time, const RegionalSettings &settings = RegionalSettings::current());

} // namespace wx
