#pragma once
// The stored NBP fixing tables for other parts (INBPImport): a table of a date
// and the newest fixing date not after a date, from any source.

#include "src/core/hub/commoninft.h"

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class TNBPHelper : public core::INBPImport {
public:
    explicit TNBPHelper(core::IDatabase &database) : m_database(database) {}

    // The rows of the fixing date (00:00) ordered by currency; empty when none.
    QList<core::TNBPData> GetTable(const QDate &date) override;
    // A null date when no table is that old.
    QDate GetLastFixingDate(const QDate &date) override;

private:
    core::IDatabase &m_database;
};

} // namespace wx::trading
