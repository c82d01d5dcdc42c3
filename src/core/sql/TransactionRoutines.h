#pragma once
// Small routines around a transaction and a statement that the data code shares.

#include "platform/db/Row.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace wx::core {

// Ends the transaction when active (committing when asked, else rolling back)
// and starts it again.
void RestartTransaction(db::Transaction &transaction, bool commit);
void CommitIfActive(db::Transaction &transaction);
void RollbackIfActive(db::Transaction &transaction);

// Sets each parameter of the statement that has a field of the same name in the
// row to that field's value; other parameters stay as they are.
void CopyMatchingFields(const db::Row &row, db::Statement &statement);

} // namespace wx::core
