/*
 * Null-coalescing helpers: VarCoalesce defers to Nvl, and FieldValueOrDefault applies it to a row
 * field looked up by name.
 */
#include "src/core/sql/NullValues.h"

namespace wx::core {

QVariant VarCoalesce(const QVariant &value, const QVariant &defaultValue)
{
    return Nvl(value, defaultValue);
}

QVariant FieldValueOrDefault(const db::Row &row, const QString &fieldName, const QVariant &defaultValue)
{
    return VarCoalesce(row.value(fieldName), defaultValue);
}

} // namespace wx::core
