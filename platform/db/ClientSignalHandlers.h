#pragma once
// Firebird's client library puts handlers of its own in place for SIGINT and
// SIGTERM at the first call that enters it, keeping the handlers it finds and
// calling them after its own. Its own shut the engine down for the rest of the
// process: every connection is cut and every later open fails. A program that
// handles the signals itself lets the library make that first call before it
// installs its own handlers over the library's, so that only its own run,
// also while its first open waits.

namespace wx::db {

// Makes the client library's first call now, if it has not been made yet;
// nothing is opened.
void LetClientLibrarySetItsSignalHandlers();

} // namespace wx::db
