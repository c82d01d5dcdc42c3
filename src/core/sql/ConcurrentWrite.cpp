#include "src/core/sql/ConcurrentWrite.h"

#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"

#include <QThread>

namespace wx::core {

namespace {

constexpr qint64 kIscUniqueKeyViolation = 335544665; // violation of PRIMARY or UNIQUE KEY constraint
constexpr qint64 kIscNoDuplicate = 335544349;        // attempt to store duplicate value in a unique index
// The other desk's transaction is short; ten seconds is far beyond it.
constexpr int kAttempts = 100;
constexpr unsigned long kPauseMs = 100;

} // namespace

bool IsKeyConflict(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&error);
    if (!dbError)
        return false;
    return db::IsLockConflict(*dbError) || dbError->hasCode(kIscUniqueKeyViolation)
        || dbError->hasCode(kIscNoDuplicate);
}

bool StoreUnlessStoredMeanwhile(const std::function<void()> &store, const std::function<bool()> &storedMeanwhile)
{
    for (int attempt = 1;; ++attempt) {
        try {
            store();
            return true;
        } catch (const std::exception &e) {
            if (!IsKeyConflict(e))
                throw;
            if (storedMeanwhile())
                return false;
            if (attempt == kAttempts)
                throw;
        }
        QThread::msleep(kPauseMs);
    }
}

} // namespace wx::core
