#include "platform/instance/SingleInstanceLock.h"

#include <QDir>

namespace wx::instance {

QString SingleInstanceLock::standardPath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("OLVEK_W2023.EXE.lock"));
}

SingleInstanceLock::SingleInstanceLock(const QString &path) : m_lock(path)
{
    // Only a holder that no longer runs frees the lock, never the file's age: the
    // program runs for days.
    m_lock.setStaleLockTime(0);
}

bool SingleInstanceLock::TryLock()
{
    return m_lock.tryLock(0);
}

bool SingleInstanceLock::WaitForLock(int timeoutMs)
{
    return m_lock.tryLock(timeoutMs);
}

} // namespace wx::instance
