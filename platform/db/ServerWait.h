#pragma once
// A database server that stops answering would hold the program for as long
// as the network lets a call wait (over a minute): no window answers and the
// termination signals go unheard. Once a waiting handler is installed (the
// program installs its waiting window), the main thread's calls to a server
// run on a thread of this layer while the main thread waits: quietly for a
// moment, then in the handler, which returns once the call has ended or the
// user gave up. A call given up breaks its connection: the server rolls back
// what was not committed, the call fails with DbError and every later call on
// that connection fails at once.
//
// Calls to a database of this process (the embedded engine), calls from other
// threads and every call while no handler is installed run as before.

#include <QString>

#include <functional>

namespace wx::db {

// Called on the main thread while a call waits; returns when `finished()`
// holds or the user gave up. Calls made meanwhile from the main thread fail
// with DbError.
using ServerWaitHandler = std::function<void(const std::function<bool()> &finished)>;

// Installs the handler; an empty one restores the plain calls. Returns the
// previous one.
ServerWaitHandler SetServerWaitHandler(ServerWaitHandler handler);

// How long a call waits before the handler is called.
constexpr int kQuietServerWaitMs = 1000;

// The message of a call given up.
QString ServerCallGivenUpMessage();

} // namespace wx::db
