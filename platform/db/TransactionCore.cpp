#include "platform/db/TransactionCore.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/ServerCall.h"

namespace wx::db::fb {

TransactionCore::TransactionCore(std::shared_ptr<AttachmentCore> attachment, TransactionOptions options)
    : m_attachment(std::move(attachment))
    , m_options(options)
    , m_tpb(options.toTpb())
{
}

TransactionCore::~TransactionCore()
{
    rollbackQuietly();
}

void TransactionCore::start()
{
    if (m_handle)
        throw DbError(QStringLiteral("The transaction is already active"));
    onServer(*m_attachment, [this] {
        m_handle = Ref<Firebird::ITransaction>(m_attachment->handle()->startTransaction(
            &m_status, unsigned(m_tpb.size()), reinterpret_cast<const unsigned char *>(m_tpb.constData())));
    });
    m_written = false;
}

ServerCallKind TransactionCore::commitKind() const
{
    return m_written && !m_options.isReadOnly() ? ServerCallKind::Commit : ServerCallKind::Other;
}

void TransactionCore::endUnknown() noexcept
{
    if (m_attachment->isBroken())
        releaseOnServer(*m_attachment, m_handle);
}

void TransactionCore::commit()
{
    Firebird::ITransaction *transaction = handle();
    try {
        // Let go inside the call: a call given up may still end, and free the
        // interface, after the wait.
        onServer(*m_attachment, [this, transaction] {
            transaction->commit(&m_status);
            m_handle.release(); // commit() released the interface
        }, commitKind());
    } catch (const DbError &) {
        endUnknown();
        throw;
    }
}

void TransactionCore::rollback()
{
    Firebird::ITransaction *transaction = handle();
    onServer(*m_attachment, [this, transaction] {
        transaction->rollback(&m_status);
        m_handle.release();
    });
}

void TransactionCore::commitRetaining()
{
    Firebird::ITransaction *transaction = handle();
    try {
        onServer(*m_attachment, [this, transaction] { transaction->commitRetaining(&m_status); }, commitKind());
    } catch (const DbError &) {
        endUnknown();
        throw;
    }
    m_written = false;
}

void TransactionCore::rollbackRetaining()
{
    Firebird::ITransaction *transaction = handle();
    onServer(*m_attachment, [this, transaction] { transaction->rollbackRetaining(&m_status); });
    m_written = false;
}

void TransactionCore::rollbackQuietly() noexcept
{
    if (!m_handle)
        return;
    try {
        Firebird::ITransaction *transaction = m_handle.get();
        onServer(*m_attachment, [this, transaction] {
            transaction->rollback(&m_status);
            m_handle.release();
        });
    } catch (const DbError &) {
        releaseOnServer(*m_attachment, m_handle); // the attachment is gone or broken: just let go of the handle
    }
}

Firebird::ITransaction *TransactionCore::handle() const
{
    if (!m_handle)
        throw DbError(QStringLiteral("The transaction is not active"));
    return m_handle.get();
}

} // namespace wx::db::fb
