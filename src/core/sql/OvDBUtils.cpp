/*
 * Thin transaction helpers and lock-conflict retry runners that share two module-level settings:
 * the waiting time and an optional handler that replaces the waiting window. RetryOnLockConflict
 * calls the operation again with `retry` reset to false each time and shows the waiting window
 * between tries. RunWithLockRetry either calls the operation once or defers to
 * RetryOnLockConflict. CopyMatchingFields copies row values into statement parameters of the same
 * name.
 */
#include "src/core/sql/OvDBUtils.h"

#include "src/core/sql/ui/TDeadlockWaitForm.h"

namespace wx::core {

namespace {

int g_lockWaitTime = 1000;
std::function<void()> g_deadlockWaitHandler;

constexpr int kMaxLockTries = 4;

} // namespace

void RestartTransaction(db::Transaction &transaction, bool commit)
{
    transaction.restart(commit);
}

void CommitIfActive(db::Transaction &transaction)
{
    if (transaction.isActive())
        transaction.commit();
}

void RollbackIfActive(db::Transaction &transaction)
{
    if (transaction.isActive())
        transaction.rollback();
}

void RetryOnLockConflict(const RetryableOperation &operation)
{
    if (!operation)
        return;
    // With four tries at most, an operation that asks for a retry every time gets four calls and
    // three windows. The loop then ends without an error or any sign that it gave up.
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

void ShowDeadlockWait()
{
    if (g_deadlockWaitHandler) {
        g_deadlockWaitHandler();
        return;
    }
    TDeadlockWaitForm form(g_lockWaitTime);
    form.exec();
}

std::function<void()> SetDeadlockWaitHandler(std::function<void()> handler)
{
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

namespace wx::core {

void CopyMatchingFields(const db::Row &row, db::Statement &statement)
{
    for (int i = 0; i < row.size(); ++i) {
        const QString &name = row.fields().at(i).name;
        if (statement.hasParameter(name))
            statement.set(name, row.value(i));
    }
}

} // namespace wx::core
