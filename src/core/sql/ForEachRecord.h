#pragma once
// Walking the rows of a memory table.

#include "platform/db/RowSet.h"

#include <functional>

class QObject;

namespace wx::core {

// Called for one row; setting `stop` ends the walk after this row.
using RecordCallback = std::function<void(QObject *sender, db::RowSet &rows, int row, bool &stop)>;
// Runs the callback for each row from the first until the end or until it sets
// `stop`; nothing without a callback.
void ForEachRecord(db::RowSet &rows, const RecordCallback &callback, QObject *sender);

} // namespace wx::core
