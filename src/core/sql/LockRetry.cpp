/*
 * Retries operations that ask for it after a lock conflict, with a wait before each further try.
 * RetryOnLockConflict is the loop; RunWithLockRetry can bypass it; StoreWithLockRetry turns
 * lock-conflict exceptions into retry requests. The wait length and handler are global state.
 */
#include "src/core/sql/LockRetry.h"

#include "lib/base/AppLog.h"

#include <QEventLoop>
#include <QTimer>

namespace wx::core {

namespace {

int g_lockWaitTime = 1000;
std::function<void()> g_deadlockWaitHandler;

// Counts the first try, so there are at most three waits.
constexpr int kMaxLockTries = 4;

} // namespace

void RetryOnLockConflict(const RetryableOperation &operation)
{
    if (!operation)
        return;
    for (int attempt = 1; attempt <= kMaxLockTries; ++attempt) {
        if (attempt > 1)
            ShowDeadlockWait();
        bool retry = false;
        operation(retry);
        if (!retry)
            return;
    }
}

void RunWithLockRetry(bool once, const RetryableOperation &operation)
{
    if (!operation)
        return;
    if (once) {
        bool retry = false;
        operation(retry);
        return;
    }
    RetryOnLockConflict(operation);
}

bool StoreWithLockRetry(const std::function<void()> &store, const QString &context)
{
    bool stored = false;
    RetryOnLockConflict([&](bool &retry) {
        try {
            store();
            stored = true;
        } catch (const std::exception &e) {
            if (!IsLockConflict(e))
                throw;
            LogException(nullptr, e, context);
            // A final try that still conflicts leaves stored false rather than rethrowing.
            retry = true;
        }
    });
    return stored;
}

void ShowDeadlockWait()
{
    if (g_deadlockWaitHandler) {
        g_deadlockWaitHandler();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(g_lockWaitTime, &loop, &QEventLoop::quit);
    // The local event loop keeps processing events during the wait instead of blocking the thread.
    loop.exec();
}

std::function<void()> SetDeadlockWaitHandler(std::function<void()> handler)
{
    // The swap leaves the previous handler in the parameter, which is then returned.
    std::swap(g_deadlockWaitHandler, handler);
    return handler;
}

int LockWaitTime()
{
    return g_lockWaitTime;
}

void SetLockWaitTime(int milliseconds)
{
    g_lockWaitTime = milliseconds;
}

} // namespace wx::core
