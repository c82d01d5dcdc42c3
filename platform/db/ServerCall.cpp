#include "platform/db/ServerCall.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/AttachFailure.h"
#include "platform/db/BrokenConnection.h"
#include "platform/db/LockConflict.h"
#include "platform/db/ResultSet.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"
#include "platform/db/StatementCore.h"

#include "lib/base/AppLog.h"

#include <cerrno>

#include <QCoreApplication>
#include <QThread>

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

// Set while the main thread waits in the handler for another thread's work.
bool g_awaiting = false;

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The one thread the main thread's calls to a server run on, one call at a time.
class CallThread {
public:
    static CallThread &instance()
    {
        // Never destroyed: a thread still inside a call at exit must not be joined.
        static CallThread *const thread = new CallThread;
        return *thread;
    }

    bool isCurrent() const { return std::this_thread::get_id() == m_id; }
    bool busy()
    {
        std::lock_guard lock(m_mutex);
        return m_call != nullptr;
    }

    void start(const std::function<void()> &call)
    {
        std::lock_guard lock(m_mutex);
        m_call = &call;
        m_done = false;
        m_error = nullptr;
        m_changed.notify_all();
    }
    // True once the call has ended; waits up to `ms` (negative: for good).
    bool waitDone(int ms)
    {
        std::unique_lock lock(m_mutex);
        if (ms < 0) {
            m_changed.wait(lock, [this] { return m_done; });
            return true;
        }
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; });
    }
    bool done()
    {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    // Frees the thread for the next call; the ended call's error, if any.
    std::exception_ptr finish()
    {
        std::lock_guard lock(m_mutex);
        m_call = nullptr;
        return std::exchange(m_error, nullptr);
    }

private:
    CallThread()
    {
        std::thread thread([this] { run(); });
        m_id = thread.get_id();
        thread.detach();
    }

    void run()
    {
        for (;;) {
            const std::function<void()> *call = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_call && !m_done; });
                call = m_call;
            }
            std::exception_ptr error;
            try {
                (*call)();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(m_mutex);
            m_error = error;
            m_done = true;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()> *m_call = nullptr;
    bool m_done = false;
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

void WaitForServerWork(const ResultSet &rows, const std::function<bool(int ms)> &done)
{
    if (!rows.m_statement) {
        done(-1);
        return;
    }
    fb::awaitOnServer(rows.m_statement->attachment(), done);
}

namespace fb {

bool runsAside(const AttachmentCore &attachment)
{
    // Not inside a call already (a blob read while a row is decoded).
    return installedHandler() && onMainThread() && !CallThread::instance().isCurrent();
}

namespace {

// Gives up the call that `ended(ms)` waits for (see WaitForServerWork) and
// throws its message; a local call that does not end ends the process.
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

void runAside(AttachmentCore &attachment, const std::function<void()> &call, ServerCallKind kind)
{
    CallThread &thread = CallThread::instance();
    if (thread.busy() || g_awaiting)
        throw DbError(QStringLiteral("Poprzednie polecenie czeka jeszcze na odpowiedź bazy danych."));
    thread.start(call);
    if (!thread.waitDone(kQuietServerWaitMs)) {
        const ServerWaitHandler handler = installedHandler();
        handler(attachment.params().database, kind, [&thread] { return thread.done(); });
        if (!thread.done()) {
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
    try {
        if (runsAside(attachment))
            runAside(attachment, call, kind);
        else
            call();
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

void awaitOnServer(AttachmentCore &attachment, const std::function<bool(int ms)> &done)
{
    if (!runsAside(attachment)) {
        done(-1);
        return;
    }
    if (done(kQuietServerWaitMs))
        return;
    {
        g_awaiting = true;
        struct EndAwaiting {
            ~EndAwaiting() { g_awaiting = false; }
        } endAwaiting;
        const ServerWaitHandler handler = installedHandler();
        handler(attachment.params().database, ServerCallKind::Other, [&done] { return done(0); });
    }
    if (done(0))
        return;
    giveUp(attachment, ServerCallKind::Other, done);
}

} // namespace fb

} // namespace wx::db
