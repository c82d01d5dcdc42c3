#pragma once
// Small transaction and value routines shared by the data code, and the retry
// runners for lock conflicts between workstations.

#include "platform/db/LockConflict.h"
#include "platform/db/Row.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QVariant>

#include <functional>

namespace wx::core {

using db::IsLockConflict;

// Ends the transaction when active (committing when asked, else rolling back)
// and starts it again.
void RestartTransaction(db::Transaction &transaction, bool commit);
void CommitIfActive(db::Transaction &transaction);
void RollbackIfActive(db::Transaction &transaction);

// An operation that may meet a lock conflict: it sets `retry` when it wants
// another try.
using RetryableOperation = std::function<void(bool &retry)>;

// Calls the operation up to four times, as long as it asks for a retry, showing
// the waiting window before every further try. Nothing happens for an empty
// operation.
void RetryOnLockConflict(const RetryableOperation &operation);
// With `once` set: a single call and no window; otherwise RetryOnLockConflict.
void RunWithLockRetry(bool once, const RetryableOperation &operation);

// Shows the lock-conflict waiting window for the waiting time.
void ShowDeadlockWait();
// Replaces what ShowDeadlockWait does (tests count the windows instead of showing
// them); an empty function restores the window. Returns the previous one.
std::function<void()> SetDeadlockWaitHandler(std::function<void()> handler);

// The waiting window's time in milliseconds (1000 until the settings are applied).
int LockWaitTime();
void SetLockWaitTime(int milliseconds);

// The value, or the substitute when the value is Null.
inline QVariant Nvl(const QVariant &value, const QVariant &substitute)
{
    return value.isNull() ? substitute : value;
}

template <typename T>
const T &Iif(bool flag, const T &a, const T &b)
{
    return flag ? a : b;
}

} // namespace wx::core

namespace wx::core {

// Sets each parameter of the statement that has a field of the same name in the
// row to that field's value; other parameters stay as they are.
void CopyMatchingFields(const db::Row &row, db::Statement &statement);

} // namespace wx::core
