#pragma once
// Stores fixing tables in CURRENCYFIXING under the NBP's source (2), one row per
// currency and effective date (at 00:00), each table in one write transaction:
// a table is stored whole or not at all. A table stored again updates its rows.
//
// The average rates of tables A and B make the rows; table C adds the buy and
// sell rates to the rows of its day. C is published hours before A, so a C
// table whose day has no average rates yet is left for a later download: a day
// never appears in the table without its average rates.

#include "src/nbp/NbpTable.h"

namespace wx::db {
class Attachment;
}

namespace wx::nbp {

inline constexpr int kNbpSourceId = 2;

class FixingStore {
public:
    explicit FixingStore(db::Attachment &database) : m_database(database) {}

    // True when the table was stored; false for a C table whose day has no
    // average rates. DbError when the database refuses it (nothing of the table
    // is kept).
    bool Store(const NbpTable &table);

private:
    db::Attachment &m_database;
};

} // namespace wx::nbp
