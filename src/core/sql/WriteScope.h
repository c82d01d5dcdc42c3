#pragma once
// Scopes that hand one transaction to data classes, so that none of them has
// to be pointed at a transaction and pointed back by hand.
//
// A unit of work with a write transaction of its own:
//
//     WriteScope scope(database, {&saveDb});
//     scope.Bind(stocks);            // later helpers join the same transaction
//     ... reads and writes through the helpers ...
//     scope.Commit();                // not reached: rolled back at the scope's end
//
// or, for many statements, scope.CommitAfter([&] { ... reads and writes ... }).
//
// The engine's bookings in the scope leave the day's shared rows for its
// commit, which books them first (SharedDayRows.h).
//
// A transaction the caller owns, lent to helpers for one block:
//
//     TransactionBinding binding(transaction, {&days, &periods});

#include "platform/db/Transaction.h"
#include "src/core/sql/SharedDayRows.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace wx::core {

class IDatabase;
class TSqlDataHelper;

// The bound helpers' reads and descendants' writes run in the transaction until
// the binding ends; each helper then gets back the transaction it had before.
class TransactionBinding {
public:
    explicit TransactionBinding(db::Transaction &transaction, std::initializer_list<TSqlDataHelper *> helpers = {});
    ~TransactionBinding();
    TransactionBinding(const TransactionBinding &) = delete;
    TransactionBinding &operator=(const TransactionBinding &) = delete;

    void Bind(TSqlDataHelper &helper);

private:
    db::Transaction &m_transaction;
    std::vector<std::pair<TSqlDataHelper *, db::Transaction *>> m_previous;
};

// One write transaction of its own that the bound helpers work in; rolled back
// when the scope ends uncommitted, whatever ended it.
class WriteScope {
public:
    explicit WriteScope(IDatabase &database, std::initializer_list<TSqlDataHelper *> helpers = {});
    ~WriteScope();
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;

    // The helper must outlive the scope, which hands it its transaction back at
    // its end; a helper of a shorter block takes a TransactionBinding of its own.
    void Bind(TSqlDataHelper &helper) { m_binding.Bind(helper); }
    // For statements and services that take the transaction itself.
    db::Transaction &Transaction() { return m_transaction; }
    // Books the day's shared rows the scope's bookings left, then commits.
    void Commit();
    // Runs `work` (the scope's reads and writes, touching no window) and the
    // booking of the shared rows as one call to the database
    // (db::RunAsOneCall), then commits: a save of tens of statements waits
    // for the database once, not once for each of them.
    void CommitAfter(const std::function<void()> &work);
    // Rolls back now, e.g. before reporting what went wrong; nothing when ended.
    void Rollback();

private:
    IDatabase &m_database;
    db::Transaction m_transaction;
    TransactionBinding m_binding;
    SharedDayRowsScope m_sharedRows;
};

} // namespace wx::core
