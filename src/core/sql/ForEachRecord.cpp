/*
 * Walks a RowSet's rows in order, passing each to the callback until it sets stop.
 */
#include "src/core/sql/ForEachRecord.h"

namespace wx::core {

void ForEachRecord(db::RowSet &rows, const RecordCallback &callback, QObject *sender)
{
    if (!callback)
        return;
    bool stop = false;
    for (int row = 0; row < rows.rowCount() && !stop; ++row)
        callback(sender, rows, row, stop);
}

} // namespace wx::core
