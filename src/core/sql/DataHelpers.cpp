/*
 * Null-coalescing for values and row fields, plus a walk over a RowSet's rows that ends when the
 * callback sets its flag.
 */
#include "src/core/sql/DataHelpers.h"

namespace wx::core {

QVariant VarCoalesce(const QVariant &value, const QVariant &defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

QVariant FieldValueOrDefault(const db::Row &row, const QString &fieldName, const QVariant &defaultValue)
{
    return VarCoalesce(row.value(fieldName), defaultValue);
}

void ForEachRecord(db::RowSet &rows, const RecordCallback &callback, QObject *sender)
{
    if (!callback)
        return;
    bool stop = false;
    // The row count is read again on each pass, and the flag is checked before the next row.
    for (int row = 0; row < rows.rowCount() && !stop; ++row)
        callback(sender, rows, row, stop);
}

} // namespace wx::core
