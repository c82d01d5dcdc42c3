#pragma once
// Base of the per-table data classes. Reads run in the helper's own write
// transaction while one is open, else in the transaction a WriteScope or a
// TransactionBinding (WriteScope.h) has bound it to, else in a short read-only
// transaction that the call commits and drops. A bound transaction is never
// committed or ended by the helper. Execute and ExecProcInTransaction always
// use a write transaction of their own.

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <memory>
#include <optional>

namespace wx::core {

class TSqlDataHelper : public ISqlDataHelper {
public:
    explicit TSqlDataHelper(IDatabase &database);
    ~TSqlDataHelper() override;
    TSqlDataHelper(const TSqlDataHelper &) = delete;
    TSqlDataHelper &operator=(const TSqlDataHelper &) = delete;

    IDatabase &Database() const { return m_database; }
    bool HasOwnTransaction() const { return m_ownTransaction.has_value(); }
    // The own transaction; only between StartTransaction and Commit or Rollback.
    db::Transaction &OwnTransaction();

    qint64 RowsAffected() const override { return m_rowsAffected; }

    QVariant SelectValue(const QString &sql, const SqlParams &params = {}) override;
    std::optional<db::Row> SelectRow(const QString &sql, const SqlParams &params = {}) override;
    std::optional<NamedRow> SelectNamedRow(const QString &sql, const SqlParams &params = {}) override;
    QList<db::Row> SelectRows(const QString &sql, const SqlParams &params = {}) override;
    QList<NamedRow> SelectNamedRows(const QString &sql, const SqlParams &params = {}) override;
    qint64 NextId(const QString &table, const QString &field) override;
    qint64 GenId(const QString &generator, qint64 step = 1) override;
    void ForEachRow(const QString &sql, const SqlParams &params, const RowCallback &callback) override;
    void Execute(const QString &sql, const SqlParams &params = {}) override;
    void ExecProcInTransaction(const QString &procedureName, const SqlParams &params = {}) override;
    void LoadMemData(const QString &sql, db::RowSet &memoryTable) override;
    void SelectToMemData(const QString &sql, const SqlParams &params, db::RowSet &memoryTable) override;
    void RepairGenerator(const QString &field, const QString &generator, const QString &table) override;

    // Starting while the own transaction is open is an error: the work in it
    // would be lost.
    void StartTransaction() override;
    // A commit that fails rolls the own transaction back before the error passes
    // on, so nothing of it stays half done; the helper has no own transaction
    // afterwards either way.
    void Commit() override;
    // Ends the own transaction undone. Right after a failed Commit there is
    // nothing left to undo and it does nothing; otherwise, without an own
    // transaction, it is a programming error (AssertionFailed), as Commit is. A
    // rollback that fails is logged, never thrown over the error being handled.
    void Rollback() override;

    // Named rows keep the field names; a helper for callers that read them.
    static QVariant NamedValue(const NamedRow &row, const QString &field);

protected:
    // Runs a statement in the given transaction and records the rows affected.
    void ExecSQL(db::Transaction &transaction, const QString &sql, const SqlParams &params = {});
    // Runs a stored procedure in the given transaction and records the rows affected;
    // returns its output values.
    db::Row ExecProc(db::Transaction &transaction, const QString &procedureName, const SqlParams &params = {});
    // The transaction a scope has bound the helper to; nullptr for none.
    db::Transaction *BoundTransaction() const { return m_boundTransaction; }
    // No transaction is bound.
    bool UsesTemporaryTransaction() const { return m_boundTransaction == nullptr; }

    // The transaction a read or a descendant's write runs in, by the rule above.
    class TransactionLease;
    TransactionLease GetTransaction(bool readOnly);

private:
    friend class TransactionBinding;

    QList<db::Row> readRows(const QString &sql, const SqlParams &params, int limit);
    static void rollbackQuietly(db::Transaction &transaction);
    static NamedRow toNamedRow(const db::Row &row);
    static void bind(db::Statement &statement, const SqlParams &params);

    IDatabase &m_database;
    std::optional<db::Transaction> m_ownTransaction;
    db::Transaction *m_boundTransaction = nullptr; // not owned
    bool m_commitFailed = false; // the last Commit failed and rolled back
    qint64 m_rowsAffected = 0;
};

// The transaction of one call: a borrowed one (own or bound), or a temporary
// one that finish() commits and that is rolled back when the call fails.
class TSqlDataHelper::TransactionLease {
public:
    explicit TransactionLease(db::Transaction &borrowed) : m_transaction(&borrowed) {}
    explicit TransactionLease(db::Transaction &&temporary)
        : m_temporary(std::make_unique<db::Transaction>(std::move(temporary))), m_transaction(m_temporary.get()) {}
    TransactionLease(TransactionLease &&) noexcept = default;
    ~TransactionLease();

    db::Transaction &get() { return *m_transaction; }
    bool isTemporary() const { return m_temporary != nullptr; }
    // Commits a temporary transaction; a borrowed one is left as it is.
    void finish();

private:
    std::unique_ptr<db::Transaction> m_temporary;
    db::Transaction *m_transaction;
};

// A plain helper over the service, for code that needs no data class of its own.
std::unique_ptr<ISqlDataHelper> CreateSqlDataHelper(IDatabase &database);

} // namespace wx::core
