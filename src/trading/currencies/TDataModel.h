#pragma once
// The base of the program's row models: a model carries one table row between
// the database and the window that edits it. A data set's current row is read
// as a Row (a query's row, a memory table's row) and written into a row of a
// memory table, which a data class then posts. The window side binds a model to
// its edit dialog (WalutaFormBinding).

#include "platform/db/Row.h"
#include "platform/db/RowSet.h"

namespace wx::trading {

class TDataModel {
public:
    virtual ~TDataModel() = default;

    virtual void LoadFromDataSet(const db::Row &row) = 0;
    // Writes the model's columns into the row; its other columns stay as they are.
    virtual void SaveToDataSet(db::RowSet &dataSet, int row) const = 0;
};

} // namespace wx::trading
