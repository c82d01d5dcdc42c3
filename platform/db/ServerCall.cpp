#include "platform/db/ServerCall.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"

#include "lib/base/AppLog.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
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

QString ServerCallGivenUpMessage()
{
    return QStringLiteral("Przerwano oczekiwanie na serwer bazy danych, który nie odpowiada. Połączenie z bazą "
                          "zostało zamknięte; to, czego nie zapisano, nie zostało zapisane.");
}

namespace fb {

bool runsAside(const AttachmentCore &attachment)
{
    // Not inside a call already (a blob read while a row is decoded).
    return installedHandler() && IsOnServer(attachment.params().database) && onMainThread()
           && !CallThread::instance().isCurrent();
}

void onServer(AttachmentCore &attachment, const std::function<void()> &call)
{
    if (!runsAside(attachment)) {
        call();
        return;
    }
    CallThread &thread = CallThread::instance();
    if (thread.busy())
        throw DbError(QStringLiteral("Poprzednie polecenie czeka jeszcze na odpowiedź serwera bazy danych."));
    thread.start(call);
    if (!thread.waitDone(kQuietServerWaitMs)) {
        const ServerWaitHandler handler = installedHandler();
        handler([&thread] { return thread.done(); });
        if (!thread.done()) {
            LogMsg(QStringLiteral("Serwer bazy danych %1 nie odpowiada: oczekiwanie przerwane, połączenie zamknięte")
                       .arg(attachment.params().database));
            attachment.abandon();
            thread.waitDone(-1);
            thread.finish();
            throw DbError(ServerCallGivenUpMessage());
        }
    }
    if (const std::exception_ptr error = thread.finish())
        std::rethrow_exception(error);
}

} // namespace fb

} // namespace wx::db
