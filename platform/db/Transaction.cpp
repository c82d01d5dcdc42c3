#include "platform/db/Transaction.h"

#include "platform/db/TransactionCore.h"

namespace wx::db {

Transaction::Transaction() = default;
Transaction::Transaction(Transaction &&) noexcept = default;

Transaction &Transaction::operator=(Transaction &&other) noexcept
{
    if (this != &other) {
        if (m_core)
            m_core->rollbackQuietly();
        m_core = std::move(other.m_core);
    }
    return *this;
}

Transaction::Transaction(std::shared_ptr<fb::TransactionCore> core) : m_core(std::move(core)) {}

Transaction::~Transaction()
{
    // Cursors may still hold the core; the transaction itself ends now.
    if (m_core)
        m_core->rollbackQuietly();
}

fb::TransactionCore &Transaction::core() const
{
    if (!m_core)
        throw DbError(QStringLiteral("No transaction"));
    return *m_core;
}

void Transaction::start() { core().start(); }
void Transaction::commit() { core().commit(); }
void Transaction::rollback() { core().rollback(); }
void Transaction::commitRetaining() { core().commitRetaining(); }
void Transaction::rollbackRetaining() { core().rollbackRetaining(); }

void Transaction::restart(bool commitFirst)
{
    if (isActive()) {
        if (commitFirst)
            commit();
        else
            rollback();
    }
    start();
}

bool Transaction::isActive() const
{
    return m_core && m_core->isActive();
}

const TransactionOptions &Transaction::options() const
{
    return core().options();
}

} // namespace wx::db
