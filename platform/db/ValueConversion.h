#pragma once
// The rules by which a QVariant becomes the value of a typed slot: a statement
// parameter of a declared type or a memory-table field. Exact numbers stay exact:
// Money and decimal text are rescaled as integers, a double is first written as
// its shortest decimal text and then rescaled, and every dropped decimal is
// rounded half away from zero. A value that cannot become the target type raises
// DbError naming `what` (for instance "parameter DATA").

#include "platform/db/FieldInfo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace wx::db {

// An invalid QVariant or one that holds a null pointer.
bool isNullValue(const QVariant &value);

// Exact decimal text ("-12.345", "0,5") as an integer count of 10^-decimals,
// rounded half away from zero; nothing for other text or when it overflows.
std::optional<qint64> parseDecimal(QStringView text, int decimals);

// The value as a count of 10^-decimals (decimals >= 0): what an exact numeric
// column of that scale stores. Accepts bool, integers, Money, double and decimal text.
qint64 toScaledInteger(const QVariant &value, int decimals, const QString &what);
double toDouble(const QVariant &value, const QString &what);
// Dates and times accept their own type or a QDateTime; text is refused, so that
// the format of a date never depends on a guess.
QDate toDate(const QVariant &value, const QString &what);
QTime toTime(const QVariant &value, const QString &what);
QDateTime toDateTime(const QVariant &value, const QString &what);
QString toText(const QVariant &value, const QString &what);
QByteArray toBytes(const QVariant &value, const QString &what);
bool toBool(const QVariant &value, const QString &what);

// The value converted to the QVariant type of a field kind (see FieldInfo.h);
// Null stays Null.
QVariant toFieldValue(const QVariant &value, FieldType type, const QString &what);
// Whether the value already is of the type a field of that kind holds, so that
// toFieldValue would give it back unchanged.
bool isFieldValue(const QVariant &value, FieldType type);

} // namespace wx::db
