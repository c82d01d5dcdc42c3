#pragma once
// The program's coded settings, one line per setting: its code, its name, its kind,
// its scope, its default as stored text (see ParamValueText.h) and what it
// controls. Shared settings are one row for the whole database; workstation-local
// ones are kept under the desk number. The registry (TAppParams) is built from
// this table; the rest of the program needs only the codes (AppParamCodes.h).

#include "src/core/settings/ParamValueText.h"

#include <span>

namespace wx::core {

// Local settings are kept under the desk number of the workstation.
enum class AppParamScope { Shared, Local };

struct AppParamDefinition {
    int code;
    const char *name;
    ParamKind kind;
    AppParamScope scope;
    const char *defaultText;
    const char *description;
};

// Every setting, in ascending order of code.
std::span<const AppParamDefinition> AppParamTable();

} // namespace wx::core
