#include "platform/db/OpenWait.h"

#include "platform/db/OpenAside.h"

#include "platform/db/AttachFailure.h"

#include "lib/base/AppLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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

OpenWaitHandler &installedHandler()
{
    static OpenWaitHandler handler;
    return handler;
}

std::atomic<int> g_stillWaiting{0};

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

fb::Ref<Firebird::IAttachment> attach(const ConnectionParams &params, const QByteArray &dpb)
{
    fb::Status status;
    fb::Ref<Firebird::IProvider> provider(fb::master()->getDispatcher());
    const QByteArray database = params.database.toUtf8();
    return fb::Ref<Firebird::IAttachment>(provider->attachDatabase(
        &status, database.constData(), unsigned(dpb.size()), reinterpret_cast<const unsigned char *>(dpb.constData())));
}

void detachQuietly(fb::Ref<Firebird::IAttachment> handle)
{
    if (!handle)
        return;
    try {
        fb::Status status;
        handle->detach(&status);
        handle.release(); // detach() released the interface
    } catch (const DbError &) {
        // Nobody waits for it any more; the reference goes below.
    }
}

// One open on a thread of its own. Left behind by its waiter, it lets go of
// whatever the engine gives it in the end.
class PendingOpen {
public:
    // On the open's thread.
    void finish(fb::Ref<Firebird::IAttachment> handle, std::exception_ptr error)
    {
        std::unique_lock lock(m_mutex);
        if (m_abandoned) {
            lock.unlock();
            detachQuietly(std::move(handle));
            --g_stillWaiting;
            return;
        }
        m_handle = std::move(handle);
        m_error = std::move(error);
        m_ended = true;
        m_changed.notify_all();
    }

    bool ended()
    {
        std::lock_guard lock(m_mutex);
        return m_ended;
    }
    // True once the open has ended; waits until `deadline` at most.
    bool waitEnded(const QDeadlineTimer &deadline)
    {
        std::unique_lock lock(m_mutex);
        if (deadline.isForever()) {
            m_changed.wait(lock, [this] { return m_ended; });
            return true;
        }
        return m_changed.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), [this] { return m_ended; });
    }
    // The attachment once the open has ended (its error thrown); otherwise
    // leaves the open to end by itself and returns nothing.
    fb::Ref<Firebird::IAttachment> takeOrAbandon()
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended) {
            m_abandoned = true;
            ++g_stillWaiting;
            return {};
        }
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(m_handle);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    bool m_abandoned = false;
    fb::Ref<Firebird::IAttachment> m_handle;
    std::exception_ptr m_error;
};

} // namespace

OpenWaitHandler SetOpenWaitHandler(OpenWaitHandler handler)
{
    OpenWaitHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

int OpenLimitSeconds(const QString &database)
{
    return IsOnServer(database) ? kConnectTimeoutSeconds : kLocalOpenLimitSeconds;
}

QString LocalDatabaseHeldMessage(const QString &database)
{
    return QStringLiteral("Baza danych %1 nie otworzyła się w ciągu %2 s: jest zablokowana przez inny program, który "
                          "z niej korzysta i przestał działać. Zamknij pozostałe programy korzystające z tej bazy "
                          "danych albo uruchom ponownie komputer.")
        .arg(database.trimmed())
        .arg(kLocalOpenLimitSeconds);
}

QString OpenGivenUpMessage(const QString &database)
{
    return QStringLiteral("Przerwano otwieranie bazy danych %1.").arg(database.trimmed());
}

int OpensStillWaiting()
{
    return g_stillWaiting.load();
}

void EndProcessIfAnOpenStillWaits(int exitCode)
{
    if (g_stillWaiting.load() == 0)
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

namespace {

fb::Ref<Firebird::IAttachment> attachAsideWithinLimit(const ConnectionParams &params, const QByteArray &dpb)
{
    using fb::Ref;
    const bool local = !IsOnServer(params.database);
    const OpenWaitHandler handler = onMainThread() ? installedHandler() : OpenWaitHandler();
    // Without a window to show, a server's own limit bounds its open.
    if (!local && !handler)
        return attach(params, dpb);

    auto pending = std::make_shared<PendingOpen>();
    std::thread([pending, params, dpb] {
        Ref<Firebird::IAttachment> handle;
        std::exception_ptr error;
        try {
            handle = attach(params, dpb);
        } catch (...) {
            error = std::current_exception();
        }
        pending->finish(std::move(handle), std::move(error));
    }).detach();

    const QDeadlineTimer limit = local ? QDeadlineTimer(qint64(kLocalOpenLimitSeconds) * 1000)
                                       : QDeadlineTimer(QDeadlineTimer::Forever);
    if (!pending->waitEnded(handler ? QDeadlineTimer(kQuietOpenWaitMs) : limit) && handler) {
        LogMsg(QStringLiteral("Otwieranie bazy danych %1 trwa dłużej niż %2 s")
                   .arg(params.database)
                   .arg(kQuietOpenWaitMs / 1000.0));
        handler(params.database, [&pending, &limit] { return pending->ended() || limit.hasExpired(); });
    }
    if (Ref<Firebird::IAttachment> handle = pending->takeOrAbandon())
        return handle;
    if (limit.hasExpired()) {
        LogMsg(QStringLiteral("Baza danych %1 nie otworzyła się w ciągu %2 s: otwieranie przerwane")
                   .arg(params.database)
                   .arg(kLocalOpenLimitSeconds));
        throw DbError(LocalDatabaseHeldMessage(params.database));
    }
    LogMsg(QStringLiteral("Otwieranie bazy danych %1 przerwane").arg(params.database));
    throw DbError(OpenGivenUpMessage(params.database));
}

} // namespace

namespace fb {

Ref<Firebird::IAttachment> attachWithinLimit(const ConnectionParams &params, const QByteArray &dpb)
{
    QElapsedTimer waited;
    waited.start();
    try {
        return attachAsideWithinLimit(params, dpb);
    } catch (const DbError &error) {
        // Told here, on the caller's thread: an open left behind may end after the log is gone.
        throw AttachFailureInPolish(params, error, waited.elapsed());
    }
}

} // namespace fb

} // namespace wx::db
