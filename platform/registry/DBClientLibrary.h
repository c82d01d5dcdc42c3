#pragma once
// Which database client library the connection names.

#include "platform/registry/MachineSettings.h"

#include <QString>

namespace wx::registry {

// With the program's key present: its `DBCLientLib` value (default
// "fbclient.dll"). Otherwise "fbclient.dll" in `exeFolder` when that file
// exists, else the bare name "fbclient.dll".
//
// The data layer here is linked against the client library when it is built,
// so the value only names the library (for the log and the connection's
// description); it does not load another one.
QString GetDBClientLibrary(const MachineSettings &settings, const QString &exeFolder);
// The same for the program's settings and the running executable's folder.
QString GetDBClientLibrary();

} // namespace wx::registry
