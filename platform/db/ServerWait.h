#pragma once
// A database server that stops answering would hold the program for as long
// as the network lets a call wait (over a minute): no window answers and the
// termination signals go unheard. A database of this computer shared with
// another program waits for good when that program was killed or stopped while
// it held the engine's shared lock. Once a waiting handler is installed (the
// program installs its waiting window), every call the main thread makes to a
// database (statements, cursors, blobs, the server's information, the release
// of what the server holds) runs on a thread of this layer while the main
// thread waits: quietly for a moment, then in the handler, which returns once
// the call has ended or the user gave up.
//
// A call given up breaks the connection on this side only: the call fails with
// DbError and every later call on that connection fails at once. The server
// does not learn of it while the network stays silent: the transaction that
// was running keeps its rows and locks there until the server notices that the
// connection is gone, and only then rolls it back. A commit given up may have
// reached the server and been stored although no answer came back; the
// handler is told which kind of call it waits for.
//
// A call given up on a local database is cancelled in the engine. One that
// still waits there a moment later (on a lock that a killed program left held)
// cannot be taken back: it would write to what the program let go of. The
// process then ends at once with kEndedWaitingOnTheEngine, after its log line;
// the engine lets go of the process's locks when the last program using the
// database ends.
//
// Calls from other threads and every call while no handler is installed run
// as before.

#include <QString>

#include <functional>

namespace wx::db {

class Transaction;

// What a waiting call asks of the server. Commit: a commit of a transaction
// that wrote, which the server may store although its answer never comes.
// Other: anything else, after which nothing the program wrote is stored.
enum class ServerCallKind { Other, Commit };

// Called on the main thread while a call on `database` (as given to open; a
// file path for a local database, see IsOnServer) waits; returns when
// `finished()` holds or the user gave up. Calls made meanwhile from the main
// thread fail with DbError.
using ServerWaitHandler =
    std::function<void(const QString &database, ServerCallKind call, const std::function<bool()> &finished)>;

// Installs the handler; an empty one restores the plain calls. Returns the
// previous one.
ServerWaitHandler SetServerWaitHandler(ServerWaitHandler handler);

// How long a call waits before the handler is called.
constexpr int kQuietServerWaitMs = 1000;

// How long a call on a local database can wait on another program that was
// killed while it used the database, before the engine lets go of what that
// program held and the call goes on by itself. The engine looks for programs
// that are gone only once a wait for a lock has lasted its DeadlockTimeout
// (10 s by default; the program's engine settings keep it). Measured with a
// program killed in the middle of its writes beside another one that had the
// database open: the other's next call (a read or a write) waited 9.7-10.5 s.
// The margin is for a busy computer. Only a wait longer than this one is a
// sign of a program that stopped working without ending (or of a silent
// server), which then lets nothing go until it ends.
constexpr int kKilledProgramReleaseMs = 15000;

// How long a local call given up gets to end once it is cancelled.
constexpr int kLocalGiveUpMs = 2000;

// The exit code of a process ended with a call given up inside the engine.
constexpr int kEndedWaitingOnTheEngine = 1;

// The message of a call given up on a server.
QString ServerCallGivenUpMessage(ServerCallKind call);
// The message of a call given up on the local `database`.
QString LocalCallGivenUpMessage(const QString &database, ServerCallKind call);
// Either of the two, by where `database` is.
QString CallGivenUpMessage(const QString &database, ServerCallKind call);

// Runs `work`, calls in `transaction` and beside it, as one call of the main
// thread: handed over once to the thread the calls run on, while the main
// thread waits for it as for one call; the calls it makes run there in place.
// A save of tens of statements pays for one hand-over, not one each. The wait
// is told as a commit's while `work` commits what a transaction wrote, as
// any other call's otherwise. `work` must touch no window or other object of
// the main thread. Its exceptions pass on as they are; given up, DbError. Off
// the main thread or with no handler, it runs in place.
void RunAsOneCall(const Transaction &transaction, const std::function<void()> &work);

} // namespace wx::db
