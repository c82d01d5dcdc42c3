#pragma once
// The developer mode switch: debug output and debug aids are enabled when the
// program is started with -DEV or /DEV (any letter case).

#include <QStringList>

#include "lib/base/StrUtils.h"

namespace wx {

bool IsDevMode(const QStringList &arguments = commandLineArguments());

} // namespace wx
