/*
 * Check reads the newest FIXINGDATE in its own transaction and loads that date's table through the
 * import. It then calls the download callback when the newest date differs from ExpectedDate,
 * which the owner sets.
 */
#include "src/trading/rates/nbp/TNBPTableChecker.h"

#include "src/core/connection/IDatabase.h"

#include "platform/db/ResultSet.h"

namespace wx::trading {

TNBPTableChecker::TNBPTableChecker(core::IDatabase &database, core::INBPImport &import,
                                   std::function<void()> downloadCurrentTable)
    : m_database(database), m_import(import), m_downloadCurrentTable(std::move(downloadCurrentTable))
{
}

void TNBPTableChecker::Check()
{
    {
        db::Transaction transaction = m_database.NewTransaction(true);
        db::Statement query = m_database.NewQuery(
            transaction, QStringLiteral("select FIRST 1 FIXINGDATE from CURRENCYFIXING order by FIXINGDATE desc"));
        db::ResultSet rows = query.open(transaction);
        // An empty table gives a null date, which GetDate then returns.
        NewestFixingDate = rows.next() ? rows.value(0).toDateTime().date() : QDate();
        rows.close();
        transaction.commit();
    }
    // With nothing stored, Table keeps what it held and no download is asked for.
    if (!NewestFixingDate.isValid())
        return;
    Table = m_import.GetTable(NewestFixingDate);
    // A null callback turns the check into reading only.
    if (ExpectedDate != NewestFixingDate && m_downloadCurrentTable)
        m_downloadCurrentTable();
}

} // namespace wx::trading
