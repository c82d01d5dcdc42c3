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
    (void)m_handle.release(); // deliberately neither detached nor released
}

void AttachmentCore::track(const std::shared_ptr<TransactionCore> &transaction)
{
    std::erase_if(m_transactions, [](const std::weak_ptr<TransactionCore> &w) { return w.expired(); });
    m_transactions.push_back(transaction);
}

} // namespace wx::db::fb
