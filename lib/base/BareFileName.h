#pragma once
// Names of files that a setting or another outside input gives. Such a name may
// only name a file inside the folder the program joins it to: no folder parts,
// no drive, no "." or "..".

#include <QString>

namespace wx {

// True for a plain file name such as "index.html"; false for an empty name, a
// name with "/", "\" or ":", and a name made only of dots.
bool isBareFileName(const QString &name);

} // namespace wx
