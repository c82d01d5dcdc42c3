#pragma once
// Stores fixing tables in CURRENCYFIXING under the NBP's source (2), one row per
// currency and effective date (at 00:00). The tables of one answer go in one
// write transaction: the answer is stored whole or not at all. A table stored
// again updates its rows.
//
// The average rates of tables A and B make the rows; table C adds the buy and
// sell rates to the rows of its day. C is published hours before A, so a C
// table whose currencies have no average rate of its day yet is not stored, and
// is named with why: a day never appears in the table without its average
// rates. A C table is stored whole (each of its rates written) or not at all.
//
// The run's deadline holds here too: rows another desk holds are waited for,
// and the answer tried again in a new transaction, only until the deadline; an
// answer whose storing outlasts it is rolled back and refused.

#include "src/nbp/NbpTable.h"

#include <QDeadlineTimer>
#include <QList>

#include <stdexcept>

namespace wx::db {
class Attachment;
class Transaction;
}

namespace wx::nbp {

inline constexpr int kNbpSourceId = 2;

// Storing went past the run's deadline; nothing of the answer was kept.
class StoreDeadlineExceeded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table of an answer that was not stored, and why (in Polish).
struct NotStoredTable {
    NbpTable table;
    QString why;
};

struct StoredAnswer {
    QList<NbpTable> stored;
    QList<NotStoredTable> notStored;
};

class FixingStore {
public:
    explicit FixingStore(db::Attachment &database, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever))
        : m_database(database), m_deadline(deadline)
    {
    }

    // Stores the tables of one answer: all but the C tables with a currency
    // that has no average rate of the table's day, which are returned as not
    // stored. StoreDeadlineExceeded (with a Polish text) past the deadline;
    // DbError when the database refuses them. Either way nothing of the answer
    // is kept.
    StoredAnswer Store(const QList<NbpTable> &tables);

private:
    // Why the table was not stored; empty when it was.
    QString storeTable(db::Transaction &transaction, const NbpTable &table);
    QString storeBuySell(db::Transaction &transaction, const NbpTable &table);
    [[noreturn]] void deadlineExceeded(const QList<NbpTable> &tables) const;

    db::Attachment &m_database;
    QDeadlineTimer m_deadline;
};

} // namespace wx::nbp
