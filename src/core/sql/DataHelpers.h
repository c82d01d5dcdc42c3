#pragma once
// Small helpers for Null values and for walking the rows of a memory table.

#include "platform/db/Row.h"
#include "platform/db/RowSet.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace wx::core {

// The value, or `defaultValue` when the value is Null.
QVariant VarCoalesce(const QVariant &value, const QVariant &defaultValue);
// The row's field, or `defaultValue` when it is Null; DbError for an unknown field.
QVariant FieldValueOrDefault(const db::Row &row, const QString &fieldName, const QVariant &defaultValue);

// Called for one row; setting `stop` ends the walk after this row.
using RecordCallback = std::function<void(QObject *sender, db::RowSet &rows, int row, bool &stop)>;
// Runs the callback for each row from the first until the end or until it sets
// `stop`; nothing without a callback.
void ForEachRecord(db::RowSet &rows, const RecordCallback &callback, QObject *sender);

} // namespace wx::core
