#pragma once
// A local database is opened by the engine inside the program. In the engine's
// default mode that process holds the file exclusively, so a helper program
// started beside it (the NBP downloader) cannot attach. Run in the shared mode
// (SuperClassic), processes on one machine share the file through a common lock
// folder. The engine reads its mode from the firebird.conf of its root folder,
// so the program makes a root folder of its own: the installed engine's files
// by link, its own settings. Child processes inherit it through the
// environment.

#include <QString>

namespace wx::db {

// The installed engine's folder (plugins, messages, character sets); empty
// when none is found.
QString InstalledEngineRoot();

// Fills `folder` as an engine root in the shared mode over `installedRoot`
// (again on every call, so an updated installation is followed). False, with
// a log line, when it cannot.
bool PrepareSharedEngineRoot(const QString &folder, const QString &installedRoot);

// Makes this process and the ones it starts use such a root in `folder`,
// unless FIREBIRD already names one (the administrator's choice stands).
// Must run before the first attachment.
void UseSharedEmbeddedEngine(const QString &folder);

} // namespace wx::db
