#pragma once
// The retry runners for lock conflicts between workstations, and the wait
// between two tries.

#include "platform/db/LockConflict.h"

#include <functional>

namespace wx::core {

using db::IsLockConflict;

// An operation that may meet a lock conflict: it sets `retry` when it wants
// another try.
using RetryableOperation = std::function<void(bool &retry)>;

// Calls the operation up to four times, as long as it asks for a retry, waiting
// (ShowDeadlockWait) before every further try. Nothing happens for an empty
// operation.
void RetryOnLockConflict(const RetryableOperation &operation);
// With `once` set: a single call and no wait; otherwise RetryOnLockConflict.
void RunWithLockRetry(bool once, const RetryableOperation &operation);

// Runs `store`, which must roll back its own work when it throws, through
// RetryOnLockConflict: a lock conflict is logged under `context` and tried
// again, any other error passes on. True once a try stored; false when every
// try met a lock conflict.
bool StoreWithLockRetry(const std::function<void()> &store, const QString &context);

// Waits the waiting time through the installed handler: the program installs the
// waiting window (InstallDeadlockWaitWindow), tests count the waits instead.
// Without a handler the wait runs the event loop for the waiting time.
void ShowDeadlockWait();
// Replaces what ShowDeadlockWait does; an empty function restores the plain wait.
// Returns the previous one.
std::function<void()> SetDeadlockWaitHandler(std::function<void()> handler);

// The waiting time in milliseconds (1000 until the settings are applied).
int LockWaitTime();
void SetLockWaitTime(int milliseconds);

} // namespace wx::core
