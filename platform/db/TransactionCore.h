#pragma once
// Internal to platform/db: one transaction handle and the options it starts with.
// It can be started again after it ended.

#include "platform/db/FbApi.h"
#include "platform/db/ServerWait.h"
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
    // A statement ran in the transaction that may have written: its commit may
    // store something (ServerCallKind::Commit). A plain select does not mark it.
    void markWritten() { m_written = true; }
    // DbError when the transaction is not active.
    Firebird::ITransaction *handle() const;
    AttachmentCore &attachment() const { return *m_attachment; }
    const std::shared_ptr<AttachmentCore> &attachmentPtr() const { return m_attachment; }
    const TransactionOptions &options() const { return m_options; }

private:
    ServerCallKind commitKind() const;
    // A commit that failed on a broken connection leaves no transaction to
    // roll back: the server stored it or will drop it, whatever this side does.
    void endUnknown() noexcept;

    std::shared_ptr<AttachmentCore> m_attachment;
    Status m_status;
    TransactionOptions m_options;
    QByteArray m_tpb;
    Ref<Firebird::ITransaction> m_handle;
    bool m_written = false;
};

} // namespace wx::db::fb
