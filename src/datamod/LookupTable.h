#pragma once
// The fixed lookup lists of the windows: memory tables of an integer "Id" and its
// "Text", filled once and never changed.

#include "platform/db/RowSet.h"

#include <QList>
#include <QPair>
#include <QString>

namespace wx::datamod {

db::RowSet LookupTable(const QList<QPair<int, QString>> &rows);

} // namespace wx::datamod
