#pragma once
// The regional short date format in the format letters of Qt's date editors, so
// that every date picker shows dates as the rest of the program writes them.

#include "lib/base/RegionalSettings.h"

#include <QString>

namespace wx {

// "yyyy-MM-dd" for the Polish settings.
QString dateEditFormat(const RegionalSettings &settings = RegionalSettings::current());

} // namespace wx
