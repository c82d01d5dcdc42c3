/*
 * Runs scheduler work in place, or, on the window thread once a handler is installed, on a worker
 * thread. Meanwhile the window thread first waits quietly, then waits in the handler. The handler
 * sits in one static slot that is read on each call. The worker signals its end through a flag
 * guarded by a mutex, and any exception it throws is rethrown on the caller's thread after the
 * join.
 */
#include "src/printing/SchedulerWait.h"

#include "src/printing/CupsConnection.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace wx::core {

namespace {

SchedulerWaitHandler &installedHandler()
{
    static SchedulerWaitHandler handler; // window thread only
    return handler;
}

bool onWindowThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

SchedulerWaitHandler SetSchedulerWaitHandler(SchedulerWaitHandler handler)
{
    SchedulerWaitHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

void RunAtScheduler(const QString &doing, const std::function<void()> &work)
{
    // The copy keeps the running handler alive even if another handler is installed while this one
    // waits.
    const SchedulerWaitHandler handler = installedHandler();
    if (!handler || !onWindowThread()) {
        work();
        return;
    }
    // libcups keeps its server per thread: the work's thread asks the same one.
    const QString server = CupsServerAddress();
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;
    std::thread worker([&] {
        SetCupsServer(server);
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });
    bool quiet = false;
    {
        std::unique_lock lock(mutex);
        // Work that ends within kQuietSchedulerWaitMs (500 ms) never reaches the handler, so short
        // requests show no window.
        quiet = ended.wait_for(lock, std::chrono::milliseconds(kQuietSchedulerWaitMs), [&] { return done; });
    }
    if (!quiet)
        handler(doing, [&] {
            const std::lock_guard lock(mutex);
            return done;
        });
    // A handler left early (the program closing) still waits for the bounded work.
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace wx::core
