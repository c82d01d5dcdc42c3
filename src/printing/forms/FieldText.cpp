/*
 * fieldText picks a formatting by the value's runtime type. Money and other numbers go through the
 * number mask, and dates and times through the format letters, each with a default when the format
 * is empty. Anything else goes through QVariant's own string conversion.
 */
#include "src/printing/forms/FieldText.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"

namespace wx::printing {

namespace {

bool isIntegral(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

QString fieldText(const QVariant &value, const QString &format)
{
    // An invalid QVariant and a Null of any type both print as an empty string.
    if (!value.isValid() || value.isNull())
        return {};
    // Money is matched first by its registered meta type, so it reaches its own formatNumber
    // overload instead of being converted to double.
    if (value.metaType() == QMetaType::fromType<Money>())
        return formatNumber(format, value.value<Money>());
    if (isIntegral(value))
        return format.isEmpty() ? QString::number(value.toLongLong()) : formatNumber(format, value.toDouble());
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        return formatNumber(format, value.toDouble());
    case QMetaType::QDate:
        return format.isEmpty() ? formatShortDate(value.toDate()) : formatDateTime(format, value.toDate());
    case QMetaType::QDateTime:
        // A date-time with no format joins the short date and the long time with one blank.
        return format.isEmpty() ? formatShortDate(value.toDate()) + u' ' + formatLongTime(value.toDateTime().time())
                                : formatDateTime(format, value.toDateTime());
    case QMetaType::QTime:
        return format.isEmpty() ? formatLongTime(value.toTime()) : formatDateTime(format, value.toTime());
    default:
        return value.toString();
    }
}

} // namespace wx::printing
