#pragma once
// Internal to platform/db: one transaction handle and the options it starts with.
// It can be started again after it ended.

#include "platform/db/FbApi.h"
#include "platform/db/TransactionOptions.h"

#include <memory>

namespace wx::db::fb {

class AttachmentCore;

class TransactionCore {
public:
    TransactionCore(std::shared_ptr<AttachmentCore> attachment, TransactionOptions options);
    ~TransactionCore();
    TransactionCore(const TransactionCore &) = delete;
    TransactionCore &operator=(const TransactionCore &) = delete;

    void start();
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();
    // Rolls back when active and drops the handle whatever happens; for
    // destructors and for closing the attachment.
    void rollbackQuietly() noexcept;

    bool isActive() const { return bool(m_handle); }
    // DbError when the transaction is not active.
    Firebird::ITransaction *handle() const;
    AttachmentCore &attachment() const { return *m_attachment; }
    const std::shared_ptr<AttachmentCore> &attachmentPtr() const { return m_attachment; }
    const TransactionOptions &options() const { return m_options; }

private:
    std::shared_ptr<AttachmentCore> m_attachment;
    Status m_status;
    TransactionOptions m_options;
    QByteArray m_tpb;
    Ref<Firebird::ITransaction> m_handle;
};

} // namespace wx::db::fb
