#pragma once
// Opening a database has an end. A database of this computer that another
// process holds and no longer serves (a program stopped, or killed in a way
// that left the engine's shared lock held) would keep an open waiting for
// good, deaf to the termination signals; a server that takes the connection
// and never answers keeps it for kConnectTimeoutSeconds (ServerConnect.h).
// So a local open runs on a thread of its own and is given up after its limit,
// kLocalOpenLimitSeconds, with a message that says why and what to do. The
// limit outlasts what a program killed while it used the database holds
// (kKilledProgramReleaseMs, ServerWait.h): only a program that stopped
// working without ending holds the database longer.
//
// While the main thread opens a database and a handler is installed (the
// program's window saying that it connects), the open runs aside the same way,
// and after a quiet moment the handler is called: it returns once the open has
// ended or passed its limit, or earlier when its wait was ended from outside
// (the user gave it up, or the program closes on a termination signal), which
// gives the open up.
//
// An open given up may still wait inside the engine, and the engine's shutdown
// at the process's exit would wait for it too: a process ends through
// EndProcessIfAnOpenStillWaits.

#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"

#include <QString>

#include <functional>

namespace wx::db {

// The longest an open of a local database takes: past the hold of a killed
// program, with time left to open the database after it.
constexpr int kLocalOpenLimitSeconds = kKilledProgramReleaseMs / 1000 + 5;
// The longest an open of `database` (as given to open) takes: the limit above,
// or a server's kConnectTimeoutSeconds.
int OpenLimitSeconds(const QString &database);

// How long an open waits before the handler is called.
constexpr int kQuietOpenWaitMs = 1000;

// Called on the main thread while an open of `database` (as given to open)
// waits; returns when `ended()` holds, or earlier to give the open up.
using OpenWaitHandler = std::function<void(const QString &database, const std::function<bool()> &ended)>;

// Installs the handler; an empty one removes it. Returns the previous one.
OpenWaitHandler SetOpenWaitHandler(OpenWaitHandler handler);

// The message of a local open that passed its limit.
QString LocalDatabaseHeldMessage(const QString &database);
// The message of an open whose wait was ended from outside.
QString OpenGivenUpMessage(const QString &database);

// Opens given up that still wait inside the engine.
int OpensStillWaiting();

// Ends the process at once with `exitCode`, past the engine's shutdown, when
// an open given up still waits inside the engine (after flushing the standard
// streams); returns otherwise.
void EndProcessIfAnOpenStillWaits(int exitCode);

} // namespace wx::db
