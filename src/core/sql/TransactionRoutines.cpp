/*
 * Thin wrappers over db::Transaction and db::Statement: commit and rollback that check for an
 * active transaction, copying row fields into parameters of the same name, and a one-value query
 * in the caller's transaction.
 */
#include "src/core/sql/TransactionRoutines.h"

#include "platform/db/ResultSet.h"
#include "src/core/connection/IDatabase.h"

namespace wx::core {

void RestartTransaction(db::Transaction &transaction, bool commit)
{
    transaction.restart(commit);
}

void CommitIfActive(db::Transaction &transaction)
{
    // On a transaction that has already ended, this does nothing.
    if (transaction.isActive())
        transaction.commit();
}

void RollbackIfActive(db::Transaction &transaction)
{
    if (transaction.isActive())
        transaction.rollback();
}

void CopyMatchingFields(const db::Row &row, db::Statement &statement)
{
    for (int i = 0; i < row.size(); ++i) {
        const QString &name = row.fields().at(i).name;
        // Fields with no parameter of that name are skipped.
        if (statement.hasParameter(name))
            statement.set(name, row.value(i));
    }
}

QVariant FirstValueIn(IDatabase &database, db::Transaction &transaction, const QString &sql, const SqlParams &params)
{
    db::Statement statement = database.NewQuery(transaction, sql);
    for (const auto &[name, value] : params)
        statement.set(name, value);
    db::ResultSet rows = statement.open(transaction);
    // Only the first row is fetched; the result set is closed before returning.
    const QVariant value = rows.next() ? rows.value(0) : QVariant();
    rows.close();
    return value;
}

} // namespace wx::core
