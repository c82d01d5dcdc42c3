#pragma once
// The cashiers of table KASJERZY as the cashier administration keeps them, with
// their rights rows in KASJERZY_UPRAWNIENIA. Reads run in a short read-only
// transaction; each change runs in one write transaction of its own. Errors,
// lock conflicts and the administrator account's trigger included, pass to the
// caller with the transaction rolled back.

#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/login/TUser.h"

namespace wx::core {

class KasjerzyDb : public TSqlDataHelper {
public:
    enum class RemoveResult { Deleted, Blocked };

    explicit KasjerzyDb(IDatabase &database);

    // Every cashier but the administrator, by name without regard to letter case.
    void LoadList(db::RowSet &list);
    // One more than the highest id in the table; 2 for an empty table.
    int NewCashierId();
    // Another cashier (the administrator too) has the login, letter case aside.
    // `cashierId` is the cashier being edited, -1 for a new one.
    bool LoginTaken(const QString &login, int cashierId);
    // The cashier under the id the record gives. Rights rows that an earlier
    // cashier of the same id left behind are removed in the same transaction.
    void Insert(const TUser &user);

    // Starts a write transaction holding the cashier's row locked, and reads the
    // row in it. A row locked elsewhere raises the lock conflict at once; a row
    // another workstation deleted meanwhile raises a DbError that says so.
    db::Transaction LockForEdit(int cashierId, TUser &current);
    // Writes the record over the row of `oldId` in the locking transaction and
    // commits it.
    void Update(db::Transaction &lock, int oldId, const TUser &user);

    // A cashier who recorded a transaction is only blocked, so that the
    // transactions keep their author; any other goes with their rights rows.
    // The test and the change run in one transaction.
    RemoveResult DeleteOrBlock(int cashierId);

private:
    qint64 transactionCount(db::Transaction &transaction, int cashierId);
};

} // namespace wx::core
