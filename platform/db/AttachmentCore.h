#pragma once
// Internal to platform/db: the attachment handle shared by everything created on
// it. Transactions and statements keep the core alive; closing it ends the
// transactions still running on it and detaches.

#include "platform/db/ConnectionParams.h"
#include "platform/db/FbApi.h"
#include "platform/db/ProcedureInfo.h"

#include <QHash>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace wx::db::fb {

class TransactionCore;

class AttachmentCore {
public:
    AttachmentCore(ConnectionParams params, Ref<Firebird::IAttachment> handle);
    ~AttachmentCore();
    AttachmentCore(const AttachmentCore &) = delete;
    AttachmentCore &operator=(const AttachmentCore &) = delete;

    bool isOpen() const { return bool(m_handle); }
    // DbError when the attachment was closed.
    Firebird::IAttachment *handle() const;
    const ConnectionParams &params() const { return m_params; }

    // Rolls back every transaction still active on the attachment, then detaches.
    void close();
    // Lets go of the attachment without a word to the engine, as a program
    // that ended leaves it: the engine sets the file right at its next open.
    void leave() noexcept;

    // Breaks the connection under a call that waits on a server that does not
    // answer (from another thread than the call's): the call and every later
    // one fail at once.
    void abandon() noexcept;
    // The same for a local database, whose call may wait on a lock that the
    // cancel itself would wait on: it is asked for on a thread of its own.
    void abandonAside() noexcept;
    // Marks the connection as broken (given up, or lost under a call); true
    // the first time.
    bool markBroken() noexcept { return !m_broken.exchange(true); }
    bool isBroken() const noexcept { return m_broken; }
    // A call could not write the database's file (a full disk) or found it
    // damaged. An engine that met this on a local database cannot close that
    // database any more: its detach ends the whole process.
    void markFileFailed() noexcept { m_fileFailed = true; }
    bool fileFailed() const noexcept { return m_fileFailed; }

    void track(const std::shared_ptr<TransactionCore> &transaction);

    // A cursor to close or a statement to free at the start of the next call
    // on this attachment, inside it: a call that runs aside (ServerWait.h)
    // costs a hand-over between two threads, a release then costs none of its
    // own. Order is kept; a connection broken meanwhile gets no call.
    void releaseInNextCall(Ref<Firebird::IResultSet> cursor) noexcept;
    void releaseInNextCall(Ref<Firebird::IStatement> statement) noexcept;
    bool hasReleasesWaiting() const noexcept { return m_releasesWaiting.load(); }
    // Inside a call: the releases waiting for it.
    void releaseWaiting() noexcept;

    std::shared_ptr<const ProcedureInfo> cachedProcedure(const QString &name) const { return m_procedures.value(name); }
    void cacheProcedure(std::shared_ptr<const ProcedureInfo> info) { m_procedures.insert(info->name, std::move(info)); }
    void clearProcedureCache() { m_procedures.clear(); }

private:
    ConnectionParams m_params;
    Ref<Firebird::IAttachment> m_handle;
    std::vector<std::weak_ptr<TransactionCore>> m_transactions;
    QHash<QString, std::shared_ptr<const ProcedureInfo>> m_procedures;
    std::atomic<bool> m_broken{false};
    std::atomic<bool> m_fileFailed{false};

    struct WaitingRelease {
        Ref<Firebird::IResultSet> cursor;
        Ref<Firebird::IStatement> statement;
    };
    // Given from the main thread, done in a call of any thread.
    std::mutex m_releasesMutex;
    std::vector<WaitingRelease> m_releases;
    std::atomic<bool> m_releasesWaiting{false};
    // Lets go of the waiting handles without a call: the connection is
    // closed or broken.
    void letGo(std::vector<WaitingRelease> &releases) noexcept;
    void forgetWaitingReleases() noexcept;
    void waitForNextCall(WaitingRelease release) noexcept;
};

} // namespace wx::db::fb
