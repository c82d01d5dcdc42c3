#pragma once
// The lock-wait time of one test, restored when the test ends.

#include "src/core/sql/LockRetry.h"

struct ScopedLockWaitTime {
    int previous = wx::core::LockWaitTime();
    explicit ScopedLockWaitTime(int milliseconds) { wx::core::SetLockWaitTime(milliseconds); }
    ~ScopedLockWaitTime() { wx::core::SetLockWaitTime(previous); }
};
