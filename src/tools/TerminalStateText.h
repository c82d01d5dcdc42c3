#pragma once
// The workstation list's "Aktualny stan": whether the program runs there.

#include <QString>

#include <optional>

namespace wx::tools {

inline QString TerminalStateText(std::optional<int> state)
{
    if (!state)
        return {};
    return *state == 1 ? QStringLiteral("otwarty") : QStringLiteral("zamknięty");
}

} // namespace wx::tools
