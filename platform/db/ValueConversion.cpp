#include "platform/db/ValueConversion.h"

#include "lib/base/Money.h"
#include "platform/db/DbError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wx::db {

namespace {

constexpr int kMaxDecimals = 18;

__int128 pow10(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

bool fitsInt64(__int128 v)
{
    return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max();
}

[[noreturn]] void failConversion(const QVariant &value, const char *target, const QString &what)
{
    throw DbError(QStringLiteral("Cannot convert a %1 value to %2 for %3")
                      .arg(QString::fromLatin1(value.typeName()), QString::fromLatin1(target), what));
}

[[noreturn]] void failRange(const QVariant &value, const char *target, const QString &what)
{
    throw DbError(QStringLiteral("The value %1 does not fit %2 for %3")
                      .arg(value.toString(), QString::fromLatin1(target), what));
}

bool isMoney(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Money>();
}

bool isIntegral(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

__int128 integralValue(const QVariant &value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt)
        return static_cast<__int128>(value.toULongLong());
    return static_cast<__int128>(value.toLongLong());
}

__int128 divideHalfAwayFromZero(__int128 a, __int128 b)
{
    const bool negative = a < 0;
    const __int128 ua = negative ? -a : a;
    __int128 q = ua / b;
    if ((ua % b) * 2 >= b)
        ++q;
    return negative ? -q : q;
}

} // namespace

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

std::optional<qint64> parseDecimal(QStringView text, int decimals)
{
    text = text.trimmed();
    if (text.isEmpty() || decimals < 0 || decimals > kMaxDecimals)
        return std::nullopt;
    qsizetype pos = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++pos;
    }
    __int128 whole = 0;
    __int128 kept = 0;      // decimals within `decimals`
    int keptDigits = 0;
    bool roundUp = false;   // the first dropped decimal is 5 or more
    bool seenPoint = false;
    bool seenDigit = false;
    const __int128 limit = static_cast<__int128>(std::numeric_limits<qint64>::max()) * 10;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c == u'.' || c == u',') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        const int digit = c - u'0';
        if (!seenPoint) {
            whole = whole * 10 + digit;
            if (whole > limit)
                return std::nullopt;
        } else if (keptDigits < decimals) {
            kept = kept * 10 + digit;
            ++keptDigits;
        } else if (keptDigits == decimals) {
            roundUp = digit >= 5;
            ++keptDigits; // only the first dropped digit decides
        }
    }
    if (!seenDigit)
        return std::nullopt;
    __int128 scaled = whole * pow10(decimals) + kept * pow10(decimals - qMin(keptDigits, decimals));
    if (roundUp)
        ++scaled;
    if (negative)
        scaled = -scaled;
    if (!fitsInt64(scaled))
        return std::nullopt;
    return static_cast<qint64>(scaled);
}

qint64 toScaledInteger(const QVariant &value, int decimals, const QString &what)
{
    if (decimals < 0 || decimals > kMaxDecimals)
        throw DbError(QStringLiteral("Unsupported scale %1 for %2").arg(decimals).arg(what));
    __int128 scaled = 0;
    if (isMoney(value)) {
        const qint64 tenThousandths = value.value<Money>().scaled();
        scaled = decimals >= Money::kScale
            ? static_cast<__int128>(tenThousandths) * pow10(decimals - Money::kScale)
            : divideHalfAwayFromZero(tenThousandths, pow10(Money::kScale - decimals));
    } else if (value.metaType().id() == QMetaType::Bool) {
        scaled = value.toBool() ? pow10(decimals) : 0;
    } else if (isIntegral(value)) {
        scaled = integralValue(value) * pow10(decimals);
    } else if (isFloating(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            failRange(value, "an exact number", what);
        // The shortest text that reads back as the same double is the number the
        // double stands for: 0.1 is taken as 0.1, not as 0.1000000000000000055.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
        const auto parsed = result.ec == std::errc()
            ? parseDecimal(QString::fromLatin1(buffer, result.ptr - buffer), decimals)
            : std::nullopt;
        if (!parsed)
            failRange(value, "an exact number", what);
        return *parsed;
    } else if (value.metaType().id() == QMetaType::QString) {
        const auto parsed = parseDecimal(value.toString(), decimals);
        if (!parsed)
            throw DbError(QStringLiteral("The text \"%1\" is not a number for %2").arg(value.toString(), what));
        return *parsed;
    } else {
        failConversion(value, "an exact number", what);
    }
    if (!fitsInt64(scaled))
        failRange(value, "an exact number", what);
    return static_cast<qint64>(scaled);
}

double toDouble(const QVariant &value, const QString &what)
{
    if (isMoney(value))
        return value.value<Money>().toDouble();
    if (isFloating(value) || isIntegral(value) || value.metaType().id() == QMetaType::Bool)
        return value.toDouble();
    if (value.metaType().id() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        text.replace(QChar(','), QChar('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("The text \"%1\" is not a number for %2").arg(value.toString(), what));
        return d;
    }
    failConversion(value, "a floating-point number", what);
}

QDate toDate(const QVariant &value, const QString &what)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().toLocalTime().date();
    default: failConversion(value, "DATE", what);
    }
}

QTime toTime(const QVariant &value, const QString &what)
{
    switch (value.metaType().id()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().toLocalTime().time();
    default: failConversion(value, "TIME", what);
    }
}

QDateTime toDateTime(const QVariant &value, const QString &what)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return value.toDateTime().toLocalTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    default: failConversion(value, "TIMESTAMP", what);
    }
}

QString toText(const QVariant &value, const QString &what)
{
    if (isMoney(value))
        return value.value<Money>().toString();
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime: return value.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QChar: return value.toString();
    default:
        if (isIntegral(value) || isFloating(value))
            return value.toString();
        failConversion(value, "text", what);
    }
}

QByteArray toBytes(const QVariant &value, const QString &what)
{
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().toUtf8();
    failConversion(value, "binary data", what);
}

bool toBool(const QVariant &value, const QString &what)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isIntegral(value))
        return integralValue(value) != 0;
    failConversion(value, "BOOLEAN", what);
}

QVariant toFieldValue(const QVariant &value, FieldType type, const QString &what)
{
    if (isNullValue(value))
        return {};
    switch (type) {
    case FieldType::Integer: {
        const qint64 v = toScaledInteger(value, 0, what);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            failRange(value, "Integer", what);
        return int(v);
    }
    case FieldType::BigInt: return qlonglong(toScaledInteger(value, 0, what));
    case FieldType::Money: return QVariant::fromValue(Money::fromScaled(toScaledInteger(value, Money::kScale, what)));
    case FieldType::Double: return toDouble(value, what);
    case FieldType::Date: return toDate(value, what);
    case FieldType::Time: return toTime(value, what);
    case FieldType::DateTime: return toDateTime(value, what);
    case FieldType::String:
    case FieldType::Text: return toText(value, what);
    case FieldType::Binary: return toBytes(value, what);
    case FieldType::Boolean: return toBool(value, what);
    }
    return {};
}

bool isFieldValue(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::Integer: return value.metaType().id() == QMetaType::Int;
    case FieldType::BigInt: return value.metaType().id() == QMetaType::LongLong;
    case FieldType::Money: return isMoney(value);
    case FieldType::Double: return value.metaType().id() == QMetaType::Double;
    case FieldType::Date: return value.metaType().id() == QMetaType::QDate;
    case FieldType::Time: return value.metaType().id() == QMetaType::QTime;
    case FieldType::DateTime: return false; // a stored date-time is taken to local time
    case FieldType::String:
    case FieldType::Text: return value.metaType().id() == QMetaType::QString;
    case FieldType::Binary: return value.metaType().id() == QMetaType::QByteArray;
    case FieldType::Boolean: return value.metaType().id() == QMetaType::Bool;
    }
    return false;
}

} // namespace wx::db
