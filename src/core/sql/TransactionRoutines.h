#pragma once
// Small routines around a transaction and a statement that the data code shares.

#include "platform/db/Row.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::core {

// Ends the transaction when active (committing when asked, else rolling back)
// and starts it again.
void RestartTransaction(db::Transaction &transaction, bool commit);
void CommitIfActive(db::Transaction &transaction);
void RollbackIfActive(db::Transaction &transaction);

// Sets each parameter of the statement that has a field of the same name in the
// row to that field's value; other parameters stay as they are.
void CopyMatchingFields(const db::Row &row, db::Statement &statement);

class IDatabase;
// The first column of the query's first row in the given transaction, which
// sees that transaction's own uncommitted work; Null when there is no row.
QVariant FirstValueIn(IDatabase &database, db::Transaction &transaction, const QString &sql,
                      const SqlParams &params);

} // namespace wx::core
