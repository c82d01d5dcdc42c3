#include "platform/db/MessageCodec.h"

#include "lib/base/Money.h"
#include "platform/db/BlobIo.h"
#include "platform/db/ValueConversion.h"

#include <QDateTime>

#include <cstring>
#include <limits>

namespace wx::db::fb {

namespace {

constexpr unsigned kCharSetOctets = 1;
constexpr int kBlobSubTypeText = 1;
// Firebird counts dates from 1858-11-17, the day with Julian day number 2400001.
constexpr qint64 kJulianDayOfDateZero = 2400001;
// TIME fractions are ten-thousandths of a second.
constexpr int kTimeUnitsPerMs = 10;
constexpr int kMoneyMaxDecimals = Money::kScale;

template <class T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

double pow10(int n)
{
    double r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

QVariant exactNumber(qint64 value, const FieldLayout &field)
{
    const int decimals = -field.scale;
    if (decimals == 0)
        return field.type == SQL_INT64 ? QVariant(qlonglong(value)) : QVariant(int(value));
    if (decimals <= kMoneyMaxDecimals)
        return QVariant::fromValue(Money::fromDecimal(value, decimals));
    return double(value) / pow10(decimals);
}

QString textOf(const unsigned char *p, unsigned length)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(p), length);
}

QDate dateOf(ISC_DATE date)
{
    return QDate::fromJulianDay(date + kJulianDayOfDateZero);
}

QTime timeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / kTimeUnitsPerMs));
}

ISC_DATE iscDate(const QDate &date, const QString &what)
{
    if (!date.isValid())
        throw DbError(QStringLiteral("Invalid date for %1").arg(what));
    return ISC_DATE(date.toJulianDay() - kJulianDayOfDateZero);
}

ISC_TIME iscTime(const QTime &time, const QString &what)
{
    if (!time.isValid())
        throw DbError(QStringLiteral("Invalid time for %1").arg(what));
    return ISC_TIME(time.msecsSinceStartOfDay()) * kTimeUnitsPerMs;
}

void writeText(const FieldLayout &field, unsigned char *p, const QByteArray &bytes, const QString &what)
{
    if (unsigned(bytes.size()) > field.length)
        throw DbError(QStringLiteral("The value for %1 is too long (%2 bytes, at most %3)")
                          .arg(what).arg(bytes.size()).arg(field.length));
    if (field.type == SQL_VARYING) {
        store<quint16>(p, quint16(bytes.size()));
        std::memcpy(p + sizeof(quint16), bytes.constData(), size_t(bytes.size()));
    } else {
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        std::memset(p + bytes.size(), field.charSet == kCharSetOctets ? 0 : ' ', field.length - size_t(bytes.size()));
    }
}

template <class T>
void writeInteger(unsigned char *p, qint64 v, const QVariant &value, const QString &what)
{
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        throw DbError(QStringLiteral("The value %1 is out of range for %2").arg(value.toString(), what));
    store<T>(p, T(v));
}

} // namespace

std::vector<FieldLayout> describeMessage(Firebird::IMessageMetadata *metadata)
{
    Status status;
    std::vector<FieldLayout> fields;
    const unsigned count = metadata->getCount(&status);
    fields.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        FieldLayout f;
        const char *alias = metadata->getAlias(&status, i);
        f.name = QString::fromUtf8(alias && *alias ? alias : metadata->getField(&status, i));
        f.type = metadata->getType(&status, i) & ~1u;
        f.subType = metadata->getSubType(&status, i);
        f.scale = metadata->getScale(&status, i);
        f.length = metadata->getLength(&status, i);
        f.charSet = metadata->getCharSet(&status, i) & 0xFF;
        f.offset = metadata->getOffset(&status, i);
        f.nullOffset = metadata->getNullOffset(&status, i);
        f.nullable = metadata->isNullable(&status, i);
        fields.push_back(std::move(f));
    }
    return fields;
}

FieldInfo fieldInfoOf(const FieldLayout &field)
{
    FieldInfo info;
    info.name = field.name;
    info.nullable = field.nullable;
    switch (field.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        info.scale = -field.scale;
        if (info.scale == 0)
            info.type = field.type == SQL_INT64 ? FieldType::BigInt : FieldType::Integer;
        else
            info.type = info.scale <= kMoneyMaxDecimals ? FieldType::Money : FieldType::Double;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: info.type = FieldType::Double; break;
    case SQL_TYPE_DATE: info.type = FieldType::Date; break;
    case SQL_TYPE_TIME: info.type = FieldType::Time; break;
    case SQL_TIMESTAMP: info.type = FieldType::DateTime; break;
    case SQL_BOOLEAN: info.type = FieldType::Boolean; break;
    case SQL_BLOB: info.type = field.subType == kBlobSubTypeText ? FieldType::Text : FieldType::Binary; break;
    case SQL_TEXT:
    case SQL_VARYING:
        if (field.charSet == kCharSetOctets) {
            info.type = FieldType::Binary;
            info.size = int(field.length);
        } else {
            info.type = FieldType::String;
            // UTF8 on the wire: four bytes per character at most.
            info.size = int(field.length / 4);
        }
        break;
    default: info.type = FieldType::Binary; break;
    }
    return info;
}

QVariant readValue(const FieldLayout &field, const unsigned char *message, const BlobContext &blobs)
{
    if (load<qint16>(message + field.nullOffset) != 0)
        return {};
    const unsigned char *p = message + field.offset;
    switch (field.type) {
    case SQL_TEXT:
        if (field.charSet == kCharSetOctets)
            return QByteArray(reinterpret_cast<const char *>(p), field.length);
        {
            // CHAR arrives padded with blanks to its full length; they are not part of the value.
            unsigned length = field.length;
            while (length > 0 && p[length - 1] == ' ')
                --length;
            return textOf(p, length);
        }
    case SQL_VARYING: {
        const quint16 length = load<quint16>(p);
        if (field.charSet == kCharSetOctets)
            return QByteArray(reinterpret_cast<const char *>(p + sizeof(quint16)), length);
        return textOf(p + sizeof(quint16), length);
    }
    case SQL_SHORT: return exactNumber(load<qint16>(p), field);
    case SQL_LONG: return exactNumber(load<qint32>(p), field);
    case SQL_INT64: return exactNumber(load<qint64>(p), field);
    case SQL_FLOAT: return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_TYPE_DATE: return dateOf(load<ISC_DATE>(p));
    case SQL_TYPE_TIME: return timeOf(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time));
    }
    case SQL_BOOLEAN: return load<FB_BOOLEAN>(p) != 0;
    case SQL_BLOB: {
        const QByteArray data = readBlob(*blobs.attachment, blobs.transaction, load<ISC_QUAD>(p));
        if (field.subType == kBlobSubTypeText)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        throw DbError(QStringLiteral("Field %1 has the unsupported SQL type %2").arg(field.name).arg(field.type));
    }
}

void writeValue(const FieldLayout &field, unsigned char *message, const QVariant &value, const QString &what,
                const BlobContext &blobs)
{
    if (isNullValue(value)) {
        store<qint16>(message + field.nullOffset, -1);
        return;
    }
    store<qint16>(message + field.nullOffset, 0);
    unsigned char *p = message + field.offset;
    switch (field.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        writeText(field, p, field.charSet == kCharSetOctets ? toBytes(value, what) : toText(value, what).toUtf8(), what);
        return;
    case SQL_SHORT: writeInteger<qint16>(p, toScaledInteger(value, -field.scale, what), value, what); return;
    case SQL_LONG: writeInteger<qint32>(p, toScaledInteger(value, -field.scale, what), value, what); return;
    case SQL_INT64: store<qint64>(p, toScaledInteger(value, -field.scale, what)); return;
    case SQL_FLOAT: store<float>(p, float(toDouble(value, what))); return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: store<double>(p, toDouble(value, what)); return;
    case SQL_TYPE_DATE: store<ISC_DATE>(p, iscDate(toDate(value, what), what)); return;
    case SQL_TYPE_TIME: store<ISC_TIME>(p, iscTime(toTime(value, what), what)); return;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(value, what);
        ISC_TIMESTAMP ts;
        ts.timestamp_date = iscDate(dt.date(), what);
        ts.timestamp_time = iscTime(dt.time(), what);
        store(p, ts);
        return;
    }
    case SQL_BOOLEAN: store<FB_BOOLEAN>(p, toBool(value, what) ? FB_TRUE : FB_FALSE); return;
    case SQL_BLOB: {
        const QByteArray data = field.subType == kBlobSubTypeText ? toText(value, what).toUtf8() : toBytes(value, what);
        store(p, writeBlob(*blobs.attachment, blobs.transaction, data));
        return;
    }
    case SQL_NULL: return; // "? IS NULL": only the null flag matters
    default:
        throw DbError(QStringLiteral("%1 has the unsupported SQL type %2").arg(what).arg(field.type));
    }
}

} // namespace wx::db::fb
