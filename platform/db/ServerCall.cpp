#include "platform/db/ServerCall.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/AttachFailure.h"
#include "platform/db/BrokenConnection.h"
#include "platform/db/LockConflict.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"
#include "platform/db/StatementCore.h"
#include "platform/db/Transaction.h"
#include "platform/db/TransactionCore.h"

#include "lib/base/AppLog.h"

#include <cerrno>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace wx::db {

namespace {

ServerWaitHandler &installedHandler()
{
    static ServerWaitHandler handler;
    return handler;
}

// Set on the call thread while it runs a unit of calls (RunAsOneCall).
thread_local bool t_inUnit = false;
// The kind of the call the unit runs now: its wait is told as that call's.
std::atomic<ServerCallKind> g_unitCall{ServerCallKind::Other};

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// How long a thread spins for the other one before it sleeps. Most calls and
// most of the main thread's work between two calls take a few microseconds to
// a few tens of them, while waking a sleeping thread takes tens of them (far
// more on a busy computer): spinning hands a short call over and back without
// that. A longer wait costs at most this much processor time more before the
// thread sleeps (bench/bench_db_roundtrip measures the hand-over).
constexpr std::chrono::microseconds kSpinBeforeSleeping{200};
// Past this part of it, longer than most calls and most gaps between them,
// the spinning thread lets others run meanwhile, so that on a computer with
// no processor to spare the thread it waits for gets one.
constexpr std::chrono::microseconds kSpinWithoutYielding{20};

void relaxProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until `ready()` holds or the spin is over; true when it holds.
template <class Ready>
bool spinUntil(const Ready &ready)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (ready())
                return true;
            relaxProcessor();
        }
        const Clock::duration spun = Clock::now() - start;
        if (spun >= kSpinBeforeSleeping)
            return ready();
        if (spun >= kSpinWithoutYielding)
            std::this_thread::yield();
    }
}

// The one thread the main thread's calls to a database run on, one call at a
// time. The main thread hands a call over and waits for its end: each side
// spins briefly for the other (kSpinBeforeSleeping), then sleeps until woken.
class CallThread {
public:
    static CallThread &instance()
    {
        // Never destroyed: a thread still inside a call at exit must not be joined.
        static CallThread *const thread = new CallThread;
        return *thread;
    }

    bool isCurrent() const { return std::this_thread::get_id() == m_id; }
    bool busy() const { return m_state.load() != State::Free; }

    void start(const std::function<void()> &call)
    {
        m_call = &call;
        m_error = nullptr;
        m_state.store(State::Given);
        // Woken only when it sleeps: set under the mutex before it looks at the
        // state a last time, so a call given meanwhile is seen or wakes it.
        if (m_threadSleeps.load()) {
            std::lock_guard lock(m_mutex);
            m_given.notify_one();
        }
    }
    // True once the call has ended; waits up to `ms` (negative: for good),
    // spinning first for a call that may be short.
    bool waitDone(int ms, bool spinFirst = true)
    {
        if (spinFirst && spinUntil([this] { return done(); }))
            return true;
        std::unique_lock lock(m_mutex);
        m_callerSleeps.store(true);
        const auto ended = [this] { return done(); };
        bool result = true;
        if (ms < 0)
            m_ended.wait(lock, ended);
        else
            result = m_ended.wait_for(lock, std::chrono::milliseconds(ms), ended);
        m_callerSleeps.store(false);
        return result;
    }
    bool done() const { return m_state.load() == State::Ended; }
    // Frees the thread for the next call; the ended call's error, if any.
    std::exception_ptr finish()
    {
        std::exception_ptr error = std::exchange(m_error, nullptr);
        m_call = nullptr;
        m_state.store(State::Free);
        return error;
    }

private:
    enum class State { Free, Given, Ended };

    CallThread()
    {
        std::thread thread([this] { run(); });
        m_id = thread.get_id();
        thread.detach();
    }

    bool given() const { return m_state.load() == State::Given; }

    void run()
    {
        for (;;) {
            if (!spinUntil([this] { return given(); })) {
                std::unique_lock lock(m_mutex);
                m_threadSleeps.store(true);
                m_given.wait(lock, [this] { return given(); });
                m_threadSleeps.store(false);
            }
            try {
                (*m_call)();
            } catch (...) {
                m_error = std::current_exception();
            }
            m_state.store(State::Ended);
            if (m_callerSleeps.load()) {
                std::lock_guard lock(m_mutex);
                m_ended.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_given;
    std::condition_variable m_ended;
    // Sequentially consistent: a side that goes to sleep sets its flag and
    // then looks at the state; the other sets the state and then looks at the
    // flag, so one of the two sees the other.
    std::atomic<State> m_state{State::Free};
    std::atomic<bool> m_threadSleeps{false};
    std::atomic<bool> m_callerSleeps{false};
    // Written by the main thread before the call is given, by the call thread
    // before it ends.
    const std::function<void()> *m_call = nullptr;
    std::exception_ptr m_error;
    std::thread::id m_id;
};

} // namespace

ServerWaitHandler SetServerWaitHandler(ServerWaitHandler handler)
{
    ServerWaitHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

QString ServerCallGivenUpMessage(ServerCallKind call)
{
    if (call == ServerCallKind::Commit)
        return QStringLiteral("Przerwano oczekiwanie na serwer bazy danych, który nie odpowiada, w trakcie "
                              "zatwierdzania zapisu. Połączenie z bazą zostało zamknięte; operacja mogła zostać "
                              "zapisana: zanim wprowadzisz ją ponownie, sprawdź na liście operacji, czy została "
                              "zapisana.");
    return QStringLiteral("Przerwano oczekiwanie na serwer bazy danych, który nie odpowiada. Połączenie z bazą "
                          "zostało zamknięte; to, czego nie zapisano, nie zostało zapisane.");
}

QString LocalCallGivenUpMessage(const QString &database, ServerCallKind call)
{
    const QString given =
        QStringLiteral("Przerwano oczekiwanie na bazę danych %1, która nie odpowiada. ").arg(database.trimmed());
    const QString what = call == ServerCallKind::Commit
                             ? QStringLiteral("Przerwano zatwierdzanie zapisu: operacja mogła zostać zapisana; zanim "
                                              "wprowadzisz ją ponownie, sprawdź na liście operacji, czy została "
                                              "zapisana. ")
                             : QStringLiteral("To, czego nie zapisano, nie zostało zapisane. ");
    return given + what
           + QStringLiteral("Jeśli korzysta z niej inny program, który przestał działać, zamknij wszystkie programy "
                            "korzystające z tej bazy danych albo uruchom ponownie komputer.");
}

QString CallGivenUpMessage(const QString &database, ServerCallKind call)
{
    return IsOnServer(database) ? ServerCallGivenUpMessage(call) : LocalCallGivenUpMessage(database, call);
}

namespace fb {

bool runsAside(const AttachmentCore &)
{
    // Not inside a call already (a blob read while a row is decoded).
    return installedHandler() && onMainThread() && !CallThread::instance().isCurrent();
}

namespace {

// Gives up the call that `ended(ms)` waits for (ms < 0: for good) and throws
// its message; a local call that does not end ends the process.
[[noreturn]] void giveUp(AttachmentCore &attachment, ServerCallKind kind, const std::function<bool(int ms)> &ended)
{
    const QString database = attachment.params().database;
    if (IsOnServer(database)) {
        LogMsg(QStringLiteral("Serwer bazy danych %1 nie odpowiada: oczekiwanie przerwane, połączenie zamknięte")
                   .arg(database));
        attachment.abandon();
        ended(-1);
        throw DbError(ServerCallGivenUpMessage(kind));
    }
    LogMsg(QStringLiteral("Baza danych %1 nie odpowiada: oczekiwanie przerwane, połączenie zamknięte").arg(database));
    attachment.abandonAside();
    if (!ended(kLocalGiveUpMs)) {
        LogMsg(QStringLiteral("Baza danych %1: przerwane polecenie czeka nadal w silniku bazy danych - program "
                              "kończy pracę")
                   .arg(database));
        std::fflush(nullptr);
        std::_Exit(kEndedWaitingOnTheEngine);
    }
    throw DbError(LocalCallGivenUpMessage(database, kind));
}

// Runs `call` on the call thread while this one waits; `kindNow()` is the
// kind of what it waits for at the moment (a unit of calls goes from one call
// to the next). A unit takes longer than a spin: this thread sleeps at once.
void runAside(AttachmentCore &attachment, const std::function<void()> &call,
              const std::function<ServerCallKind()> &kindNow, bool unit = false)
{
    CallThread &thread = CallThread::instance();
    if (thread.busy())
        throw DbError(QStringLiteral("Poprzednie polecenie czeka jeszcze na odpowiedź bazy danych."));
    thread.start(call);
    if (!thread.waitDone(kQuietServerWaitMs, !unit)) {
        const ServerWaitHandler handler = installedHandler();
        for (;;) {
            const ServerCallKind kind = kindNow();
            handler(attachment.params().database, kind,
                    [&thread, &kindNow, kind] { return thread.done() || kindNow() != kind; });
            if (thread.done())
                break;
            // A unit gone on to a commit, or past it: that call's wait is told
            // anew, after a quiet moment of its own.
            if (kindNow() != kind) {
                if (thread.waitDone(kQuietServerWaitMs, false))
                    break;
                continue;
            }
            struct Finish {
                CallThread &thread;
                ~Finish() { thread.finish(); }
            } finish{thread};
            giveUp(attachment, kind, [&thread](int ms) { return thread.waitDone(ms); });
        }
    }
    if (const std::exception_ptr error = thread.finish())
        std::rethrow_exception(error);
}

} // namespace

void onServer(AttachmentCore &attachment, const std::function<void()> &call, ServerCallKind kind)
{
    struct UnitCommit {
        const bool marked;
        explicit UnitCommit(ServerCallKind kind) : marked(t_inUnit && kind == ServerCallKind::Commit)
        {
            if (marked)
                g_unitCall.store(ServerCallKind::Commit);
        }
        ~UnitCommit()
        {
            if (marked)
                g_unitCall.store(ServerCallKind::Other);
        }
    } unitCommit(kind);
    try {
        // Cursors and statements let go of meanwhile go first, in the same call.
        const std::function<void()> withReleases = [&] {
            attachment.releaseWaiting();
            call();
        };
        const std::function<void()> &whole = attachment.hasReleasesWaiting() ? withReleases : call;
        if (runsAside(attachment))
            runAside(attachment, whole, [kind] { return kind; });
        else
            whole();
    } catch (const DbError &error) {
        if (error.hasCode(isc_io_write_err) || error.hasCode(isc_db_corrupt)
            || (error.systemError().kind == SystemError::Kind::Unix && error.systemError().number == ENOSPC))
            attachment.markFileFailed();
        if (!IsBrokenConnection(error))
            throw CallFailureInPolish(attachment.params(), error);
        // The first failure tells why; the later ones only follow from it.
        if (attachment.markBroken())
            LogMsg(QStringLiteral("Połączenie z serwerem bazy danych %1 zostało zerwane: %2 (%3)")
                       .arg(attachment.params().database, error.message(), errorCodesText(error)));
        throw DbError(BrokenConnectionMessage(kind), error.sqlCode(), error.sqlState(), error.codes());
    }
}

} // namespace fb

void RunAsOneCall(const Transaction &transaction, const std::function<void()> &work)
{
    fb::AttachmentCore &attachment = transaction.core().attachment();
    if (!fb::runsAside(attachment)) {
        work();
        return;
    }
    const std::function<void()> asUnit = [&work] {
        t_inUnit = true;
        struct EndUnit {
            ~EndUnit() { t_inUnit = false; }
        } endUnit;
        work();
    };
    fb::runAside(attachment, asUnit, [] { return g_unitCall.load(); }, true);
}

} // namespace wx::db
