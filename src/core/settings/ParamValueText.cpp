/*
 * Converts setting values between their kind's type and the text kept for them, with one writer
 * and one reader per kind. ParamText, ParseParamText and ParamMetaType choose among them by kind,
 * and String is the case each switch leaves to the code after it. A value written by ParamText
 * reads back through ParseParamText to the same value, with floats kept to six decimals. Dates
 * become day numbers counted from kDayZero, and day numbers become dates again.
 */
#include "src/core/settings/ParamValueText.h"

#include <cmath>

namespace wx::core {

namespace {

// Day number 0: DayNumberOfDate(1900-01-01) gives 2, and an earlier date gives a negative number.
const QDate kDayZero(1899, 12, 30);

} // namespace

QString BooleanParamText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString IntegerParamText(int value)
{
    return QString::number(value);
}

QString FloatParamText(double value)
{
    // QString::number always writes "." whatever the locale; 0.0 drops a sign of -0.
    return QString::number(value == 0.0 ? 0.0 : value, 'f', 6);
}

// The String case and any kind not listed end in toString, so the text is kept as it is.
QString ParamText(ParamKind kind, const QVariant &value)
{
    switch (kind) {
    case ParamKind::Integer:
        return IntegerParamText(value.toInt());
    case ParamKind::Boolean:
        return BooleanParamText(value.toBool());
    case ParamKind::Float:
        return FloatParamText(value.toDouble());
    case ParamKind::String:
        break;
    }
    return value.toString();
}

bool ParseBooleanParam(const QString &text)
{
    // Anything but exactly "1" is false, including "true", " 1" and empty text.
    return text == QLatin1String("1");
}

int ParseIntegerParam(const QString &text, int fallback)
{
    bool ok = false;
    // toInt fails on empty text, on non-digits and on numbers outside int's range, such as
    // "3000000000", and each of these gives the fallback.
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

double ParseFloatParam(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A result that is infinite or NaN gives the fallback too, so the value read is finite.
    return ok && std::isfinite(value) ? value : fallback;
}

// Boolean ignores the fallback: text it cannot read gives false, not the default.
QVariant ParseParamText(ParamKind kind, const QString &text, const QVariant &fallback)
{
    switch (kind) {
    case ParamKind::Integer:
        return ParseIntegerParam(text, fallback.toInt());
    case ParamKind::Boolean:
        return ParseBooleanParam(text);
    case ParamKind::Float:
        return ParseFloatParam(text, fallback.toDouble());
    case ParamKind::String:
        break;
    }
    return text;
}

QMetaType ParamMetaType(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Integer:
        return QMetaType::fromType<int>();
    case ParamKind::Boolean:
        return QMetaType::fromType<bool>();
    case ParamKind::Float:
        return QMetaType::fromType<double>();
    case ParamKind::String:
        break;
    }
    return QMetaType::fromType<QString>();
}

double DayNumberOfDate(const QDate &date)
{
    return double(kDayZero.daysTo(date));
}

QDate DateOfDayNumber(double dayNumber)
{
    // floor moves the day earlier, so 2.75 gives 1900-01-01 and -0.5 gives 1899-12-29 rather than
    // the zero day.
    return kDayZero.addDays(qint64(std::floor(dayNumber)));
}

} // namespace wx::core
