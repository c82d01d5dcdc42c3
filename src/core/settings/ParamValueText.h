#pragma once
// The text forms in which coded settings are kept in column PARAMS.PARVALUE, and
// the way stored text is read back:
//   string   as it is
//   integer  decimal ("-1", "12345"); text that is no integer reads as the default
//   boolean  "1" or "0"; only the text "1" reads as true
//   float    "." and exactly six decimals ("30.000000"); text that is no number
//            reads as the default
// Dates are kept as floats: the number of days since 1899-12-30, the time of day
// as the fraction.

#include <QDate>
#include <QString>
#include <QVariant>

namespace wx::core {

// The kind of a setting; the numbers are the kinds' codes.
enum class ParamKind : quint8 { String = 0, Integer = 1, Boolean = 2, Float = 3 };

QString BooleanParamText(bool value);
QString IntegerParamText(int value);
QString FloatParamText(double value);
// The text of a value held as the kind's type (QString, int, bool, double).
QString ParamText(ParamKind kind, const QVariant &value);

bool ParseBooleanParam(const QString &text);
int ParseIntegerParam(const QString &text, int fallback);
double ParseFloatParam(const QString &text, double fallback);
// The value of the kind that the text holds, or the fallback when it holds none.
QVariant ParseParamText(ParamKind kind, const QString &text, const QVariant &fallback);

// The type a value of the kind is held as.
QMetaType ParamMetaType(ParamKind kind);

// Day numbers of dates kept in float settings.
double DayNumberOfDate(const QDate &date);
// The date of a day number (its fraction, the time of day, is dropped).
QDate DateOfDayNumber(double dayNumber);

} // namespace wx::core
