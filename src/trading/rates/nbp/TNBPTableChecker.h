#pragma once
// INBPTableChecker: keeps the newest stored NBP table and asks for the bank's
// current table when one is stored. The newest date is read at every check, so
// tables another desk stored since are seen.

#include "src/core/hub/commoninft.h"

#include <functional>

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class TNBPTableChecker : public core::INBPTableChecker {
public:
    // `downloadCurrentTable` runs the download of the current table.
    TNBPTableChecker(core::IDatabase &database, core::INBPImport &import, std::function<void()> downloadCurrentTable);

    // The newest fixing date found (null before the first Check and in an empty table).
    QDate GetDate() override { return NewestFixingDate; }
    void Check() override;

    QDate ExpectedDate;
    QDate NewestFixingDate;
    QList<core::TNBPData> Table;

private:
    core::IDatabase &m_database;
    core::INBPImport &m_import;
    std::function<void()> m_downloadCurrentTable;
};

} // namespace wx::trading
