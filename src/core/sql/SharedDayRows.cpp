/*
 * A mutex-guarded map from write-scope transactions to a flag that says whether bookings in them
 * left shared-day work. The scope registers its transaction as clean, SharedDayRowsLater marks it
 * dirty, and BookSharedDayRows runs N_KSIEGUJ_WSPOLNE only for a dirty transaction, then marks it
 * clean again.
 */
#include "src/core/sql/SharedDayRows.h"

#include "src/core/connection/IDatabase.h"

#include <map>
#include <mutex>

namespace wx::core {

namespace {

// The write scopes' transactions, each with whether its bookings left
// something; desks' programs in tests run several in threads.
std::mutex g_mutex;
std::map<const db::Transaction *, bool> g_scopes;

} // namespace

int SharedDayRowsLater(db::Transaction &transaction)
{
    const std::lock_guard lock(g_mutex);
    const auto scope = g_scopes.find(&transaction);
    if (scope == g_scopes.end())
        return 0;
    scope->second = true;
    return 1;
}

void BookSharedDayRows(IDatabase &database, db::Transaction &transaction)
{
    {
        const std::lock_guard lock(g_mutex);
        const auto scope = g_scopes.find(&transaction);
        if (scope == g_scopes.end() || !scope->second)
            return;
    }
    // The procedure runs outside the lock. The flag is cleared only after the procedure returns,
    // so a call that throws leaves the flag set for the next booking.
    database.NewStoredProc(QStringLiteral("N_KSIEGUJ_WSPOLNE")).execute(transaction);
    const std::lock_guard lock(g_mutex);
    if (const auto scope = g_scopes.find(&transaction); scope != g_scopes.end())
        scope->second = false;
}

SharedDayRowsScope::SharedDayRowsScope(const db::Transaction &transaction) : m_transaction(transaction)
{
    const std::lock_guard lock(g_mutex);
    g_scopes[&m_transaction] = false;
}

SharedDayRowsScope::~SharedDayRowsScope()
{
    const std::lock_guard lock(g_mutex);
    g_scopes.erase(&m_transaction);
}

} // namespace wx::core
