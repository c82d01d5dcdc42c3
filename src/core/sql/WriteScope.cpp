/*
 * TransactionBinding puts a transaction into each helper's m_boundTransaction and restores the
 * earlier pointers when it is destroyed. WriteScope owns a write transaction, binds helpers to it
 * through its member binding, and books shared day rows before it commits.
 */
#include "src/core/sql/WriteScope.h"

#include "lib/base/AppLog.h"
#include "platform/db/ServerWait.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TSqlDataHelper.h"

namespace wx::core {

TransactionBinding::TransactionBinding(db::Transaction &transaction, std::initializer_list<TSqlDataHelper *> helpers)
    : m_transaction(transaction)
{
    for (TSqlDataHelper *helper : helpers)
        Bind(*helper);
}

TransactionBinding::~TransactionBinding()
{
    // Restored in reverse, so a helper bound twice ends with its first value. For example, [(h,
    // null), (h, T)] sets T, then null.
    for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it)
        it->first->m_boundTransaction = it->second;
}

void TransactionBinding::Bind(TSqlDataHelper &helper)
{
    m_previous.emplace_back(&helper, helper.m_boundTransaction);
    helper.m_boundTransaction = &m_transaction;
}

// Declaration order makes the transaction exist before the binding and the shared rows that take
// it, and outlive them.
WriteScope::WriteScope(IDatabase &database, std::initializer_list<TSqlDataHelper *> helpers)
    : m_database(database), m_transaction(database.NewTransaction(false)), m_binding(m_transaction, helpers),
      m_sharedRows(m_transaction)
{
}

WriteScope::~WriteScope()
{
    try {
        // After a commit the transaction is no longer active, so this does nothing.
        Rollback();
    } catch (const std::exception &e) {
        // The connection is gone; the transaction went with it.
        LogException(nullptr, e, QStringLiteral("WriteScope"));
    }
}

void WriteScope::Commit()
{
    BookSharedDayRows(m_database, m_transaction);
    m_transaction.commit();
}

void WriteScope::CommitAfter(const std::function<void()> &work)
{
    // The commit runs only if RunAsOneCall returns; otherwise the destructor rolls back.
    db::RunAsOneCall(m_transaction, [&] {
        work();
        BookSharedDayRows(m_database, m_transaction);
    });
    m_transaction.commit();
}

void WriteScope::Rollback()
{
    if (m_transaction.isActive())
        m_transaction.rollback();
}

} // namespace wx::core
