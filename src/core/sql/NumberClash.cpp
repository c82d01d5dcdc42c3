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
// The pauses add up to some seconds: far beyond another desk's save.
constexpr int kLongestPauseMs = 200;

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

void PauseBeforeRenumbering(int attempt)
{
    const int longest = std::min(kLongestPauseMs, 10 * attempt);
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(longest / 2, longest + 1)));
}

} // namespace wx::core
