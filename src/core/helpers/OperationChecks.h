#pragma once
// Checks at the start of a user operation. Each tells the user what is missing and
// then ends the operation with a silent abort (wx::SilentAbort), which the event
// loop's guard swallows: the caller's operation simply stops.

#include <QString>

#include <functional>

namespace wx::core {

// The rights service's answer whether the logged-in cashier holds a right
// (IAccessRights::HasRight of the hub's rights service).
using HasRightFunction = std::function<bool(int rightId)>;

// Without the right: "Brak uprawnień do wykonania operacji !" (information, the
// single button "Anuluj"), then the silent abort.
void RequireRight(const HasRightFunction &hasRight, int rightId);

// When no installed printer has that name: "Brak drukarki o nazwie " and the name
// in the error window, then the silent abort. Returns the name as the printer list
// spells it.
QString RequirePrinter(const QString &printerName);

} // namespace wx::core
