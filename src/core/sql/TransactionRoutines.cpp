#include "src/core/sql/TransactionRoutines.h"

namespace wx::core {

void RestartTransaction(db::Transaction &transaction, bool commit)
{
    transaction.restart(commit);
}

void CommitIfActive(db::Transaction &transaction)
{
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
        if (statement.hasParameter(name))
            statement.set(name, row.value(i));
    }
}

} // namespace wx::core
