#pragma once
// The mark that one instance of the program runs: a lock file held for the
// process's lifetime (in place of a named mutex). The system releases it when the
// process ends, however it ends; a file left by a process that no longer runs
// counts as free.

#include <QLockFile>
#include <QString>

namespace wx::instance {

class SingleInstanceLock {
public:
    // "OLVEK_W2023.EXE.lock" in the system's temporary folder.
    static QString standardPath();

    explicit SingleInstanceLock(const QString &path = standardPath());

    // Takes the lock; false when another running instance holds it.
    bool TryLock();
    // Waits up to `timeoutMs` for the holder to end, then takes the lock; false
    // when it is still held.
    bool WaitForLock(int timeoutMs);
    bool IsLocked() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

} // namespace wx::instance
