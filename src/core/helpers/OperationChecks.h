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

} // namespace wx::core
