#pragma once
// Start-up defaults: the folders that the log and the resources need, and the
// program's version text.

#include <QString>

namespace wx {

// Creates (with all missing parents) the executable's folder and its logs, local,
// resource, resource/help, resource/drv and temp folders. Never throws: a failure is
// shown as an error notice and start-up goes on.
void InitAppDefaults();
// The same under another base folder instead of the executable's.
void InitAppDefaults(const QString &baseFolder);

// The program's version as four numbers joined by "." (e.g. 11.0.0.1); empty when
// the build carries no version.
QString GetAppFileVersion();
// A version of one to four numbers as four numbers joined by "." (missing ones are
// 0); empty for an empty or malformed text.
QString fourPartVersion(const QString &version);

} // namespace wx
