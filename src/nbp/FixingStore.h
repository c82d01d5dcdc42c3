#pragma once
// Stores fixing tables in CURRENCYFIXING under the NBP's source (2), one row per
// currency and effective date (at 00:00). The tables of one answer go in one
// write transaction: the answer is stored whole or not at all. A table stored
// again updates its rows.
//
// The average rates of tables A and B make the rows; table C adds the buy and
// sell rates to the rows of its day. C is published hours before A, so a C
// table whose day has no average rates yet is left for a later download: a day
// never appears in the table without its average rates.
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

class FixingStore {
public:
    explicit FixingStore(db::Attachment &database, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever))
        : m_database(database), m_deadline(deadline)
    {
    }

    // Stores the tables of one answer and returns those stored: all but the C
    // tables whose day has no average rates. StoreDeadlineExceeded (with a
    // Polish text) past the deadline; DbError when the database refuses them.
    // Either way nothing of the answer is kept.
    QList<NbpTable> Store(const QList<NbpTable> &tables);

private:
    bool storeTable(db::Transaction &transaction, const NbpTable &table);
    [[noreturn]] void deadlineExceeded(const QList<NbpTable> &tables) const;

    db::Attachment &m_database;
    QDeadlineTimer m_deadline;
};

} // namespace wx::nbp
