#pragma once
// The hint of "Automatycznie twórz nowy dzień", which the cash report's option
// shows as well.

#include <QString>

namespace wx::core {

QString AutoCreateDayHint();

} // namespace wx::core
