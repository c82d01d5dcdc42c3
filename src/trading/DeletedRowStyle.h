#pragma once
// How the lists draw a row flagged as deleted: greyed and struck through. The
// shared data module's deleted style takes this role once it exists; until
// then the lists of this folder ask here.

#include <QVariant>

namespace wx::trading {

// The value of a deleted row's cell for a font or colour role; Null for the
// roles the style leaves alone.
QVariant DeletedRowData(int role);

} // namespace wx::trading
