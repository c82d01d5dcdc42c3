#include "src/core/sql/NumberClash.h"

#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace wx::core {

namespace {

constexpr qint64 kIscUniqueKeyViolation = 335544665; // violation of PRIMARY or UNIQUE KEY constraint
constexpr qint64 kIscNoDuplicate = 335544349;        // attempt to store duplicate value in a unique index
// Short pauses: the shared rows are free again the moment the other desk
// commits, and a desk that waits long loses them to the next desk's press.
constexpr int kLongestPauseMs = 50;

} // namespace

bool IsNumberClash(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&error);
    return dbError && (dbError->hasCode(kIscUniqueKeyViolation) || dbError->hasCode(kIscNoDuplicate));
}

bool IsAnotherDesksWork(const std::exception &error)
{
    return db::IsLockConflict(error) || IsNumberClash(error);
}

bool TryAgainAfter(const std::exception &error, qint64 msSinceFirstTry)
{
    return IsAnotherDesksWork(error) && msSinceFirstTry < kRowsHeldForAMomentMs;
}

void PauseBeforeTryingAgain(int attempt)
{
    const int longest = std::min(kLongestPauseMs, 10 * attempt);
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(longest / 2, longest + 1)));
}

} // namespace wx::core
