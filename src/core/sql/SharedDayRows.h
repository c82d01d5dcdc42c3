#pragma once
// The day's shared rows: the office's funds (SRODKI, one row a day) and its
// stock of each currency (STANY, one row a day and currency). Every desk's
// purchases, sales, supplies, outflows and cash documents change them, and a
// save holds what it changed until it ends, so a desk whose network falls
// silent in the middle of a save would stop every other desk's money saves.
// A save therefore changes them last: inside a write scope the engine's
// bookings and recomputations are called with ODLOZ = 1, do the rest of their
// work at once (the desks' rows, the documents' statuses) and leave the
// shared part in the transaction; the scope books it (N_KSIEGUJ_WSPOLNE) just
// before it commits. Outside a write scope they book at once, as a commit
// there would not book what they left.
//
// A check that reads the shared rows after the save's booking (the office's
// funds from the day on after a KW) books them first with BookSharedDayRows.

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;

// ODLOZ for an engine booking or recomputation in `transaction`: 1 in a write
// scope's transaction (left for its commit), 0 elsewhere (booked at once).
int SharedDayRowsLater(db::Transaction &transaction);

// Books what the bookings in `transaction` left, now; nothing when they left
// nothing. The write scope's commit calls it; a check that reads the shared
// rows calls it first.
void BookSharedDayRows(IDatabase &database, db::Transaction &transaction);

// For the write scope: its transaction, whose bookings it books before it commits.
class SharedDayRowsScope {
public:
    explicit SharedDayRowsScope(const db::Transaction &transaction);
    ~SharedDayRowsScope();
    SharedDayRowsScope(const SharedDayRowsScope &) = delete;
    SharedDayRowsScope &operator=(const SharedDayRowsScope &) = delete;

private:
    const db::Transaction &m_transaction;
};

} // namespace wx::core
