#include "platform/db/AttachmentCore.h"

#include "platform/db/ServerCall.h"
#include "platform/db/TransactionCore.h"

#include <algorithm>
#include <thread>

namespace wx::db::fb {

AttachmentCore::AttachmentCore(ConnectionParams params, Ref<Firebird::IAttachment> handle)
    : m_params(std::move(params))
    , m_handle(std::move(handle))
{
}

AttachmentCore::~AttachmentCore()
{
    try {
        close();
    } catch (const DbError &) {
        // A destructor cannot report; the handle is released in any case.
    }
    // Whatever the detach did not take along is gone with the connection.
    forgetWaitingReleases();
}

Firebird::IAttachment *AttachmentCore::handle() const
{
    if (!m_handle)
        throw DbError(QStringLiteral("The database attachment is closed"));
    return m_handle.get();
}

void AttachmentCore::abandon() noexcept
{
    if (!m_handle)
        return;
    markBroken();
    try {
        Status status;
        m_handle->cancelOperation(&status, fb_cancel_abort);
    } catch (const DbError &) {
        // Already broken.
    }
}

void AttachmentCore::abandonAside() noexcept
{
    if (!m_handle)
        return;
    markBroken();
    // The thread keeps the interface alive whatever becomes of this attachment.
    Firebird::IAttachment *handle = m_handle.get();
    handle->addRef();
    try {
        std::thread([handle] {
            try {
                Status status;
                handle->cancelOperation(&status, fb_cancel_abort);
            } catch (const DbError &) {
                // Already broken.
            }
            handle->release();
        }).detach();
    } catch (const std::system_error &) {
        handle->release();
    }
}

void AttachmentCore::close()
{
    for (const auto &weak : m_transactions) {
        if (auto transaction = weak.lock())
            transaction->rollbackQuietly();
    }
    m_transactions.clear();
    m_procedures.clear();
    if (!m_handle)
        return;
    try {
        onServer(*this, [this] {
            Status status;
            m_handle->detach(&status);
            m_handle.release(); // detach() released the interface
        });
    } catch (...) {
        releaseOnServer(*this, m_handle);
        throw;
    }
}

void AttachmentCore::leave() noexcept
{
    m_transactions.clear();
    m_procedures.clear();
    {
        // Nor is anything waiting for a call freed: that too would be a call.
        std::lock_guard lock(m_releasesMutex);
        for (WaitingRelease &release : m_releases) {
            release.cursor.release();
            release.statement.release();
        }
        m_releases.clear();
        m_releasesWaiting.store(false);
    }
    (void)m_handle.release(); // deliberately neither detached nor released
}

void AttachmentCore::releaseInNextCall(Ref<Firebird::IResultSet> cursor) noexcept
{
    WaitingRelease release;
    release.cursor = std::move(cursor);
    waitForNextCall(std::move(release));
}

void AttachmentCore::releaseInNextCall(Ref<Firebird::IStatement> statement) noexcept
{
    WaitingRelease release;
    release.statement = std::move(statement);
    waitForNextCall(std::move(release));
}

void AttachmentCore::waitForNextCall(WaitingRelease release) noexcept
{
    try {
        std::lock_guard lock(m_releasesMutex);
        m_releases.push_back(std::move(release));
        m_releasesWaiting.store(true);
    } catch (const std::bad_alloc &) {
        // Left to the connection's end.
        release.cursor.release();
        release.statement.release();
    }
}

void AttachmentCore::releaseWaiting() noexcept
{
    std::vector<WaitingRelease> releases;
    {
        std::lock_guard lock(m_releasesMutex);
        releases.swap(m_releases);
        m_releasesWaiting.store(false);
    }
    if (releases.empty())
        return;
    if (isBroken() || !m_handle) {
        letGo(releases);
        return;
    }
    Status status;
    for (WaitingRelease &release : releases) {
        try {
            if (release.cursor) {
                release.cursor->close(&status);
                release.cursor.release(); // close() released the interface
            }
        } catch (const DbError &) {
            release.cursor.reset(); // the transaction ended under the cursor
        }
        try {
            if (release.statement) {
                release.statement->free(&status);
                release.statement.release(); // free() released the interface
            }
        } catch (const DbError &) {
            release.statement.reset();
        }
    }
}

void AttachmentCore::letGo(std::vector<WaitingRelease> &releases) noexcept
{
    for (WaitingRelease &release : releases) {
        if (isBroken()) {
            // Nothing more is asked of a connection given up or lost.
            release.cursor.release();
            release.statement.release();
        } else {
            // Detached: the handles are the client's alone.
            release.cursor.reset();
            release.statement.reset();
        }
    }
    releases.clear();
}

void AttachmentCore::forgetWaitingReleases() noexcept
{
    std::lock_guard lock(m_releasesMutex);
    letGo(m_releases);
    m_releasesWaiting.store(false);
}

void AttachmentCore::track(const std::shared_ptr<TransactionCore> &transaction)
{
    std::erase_if(m_transactions, [](const std::weak_ptr<TransactionCore> &w) { return w.expired(); });
    m_transactions.push_back(transaction);
}

} // namespace wx::db::fb
