#pragma once
// Values that may be Null, and a choice between two values.

#include "platform/db/Row.h"

#include <QString>
#include <QVariant>

namespace wx::core {

// The value, or `defaultValue` when the value is Null.
QVariant VarCoalesce(const QVariant &value, const QVariant &defaultValue);
// The row's field, or `defaultValue` when it is Null; DbError for an unknown field.
QVariant FieldValueOrDefault(const db::Row &row, const QString &fieldName, const QVariant &defaultValue);

// The value, or the substitute when the value is Null.
inline QVariant Nvl(const QVariant &value, const QVariant &substitute)
{
    return value.isNull() ? substitute : value;
}

template <typename T>
const T &Iif(bool flag, const T &a, const T &b)
{
    return flag ? a : b;
}

} // namespace wx::core
