/*
 * Loads two snapshots from the older database, each over a connection that the injected connector
 * opens for that load alone. Each load takes one read transaction, copies the whole result into an
 * in-memory row set, closes the rows, commits and closes the connection. LoadStocksOfYear only
 * sets Year and then runs the year-end load.
 */
#include "src/core/connection/TDMW10Import.h"

#include "platform/db/ResultSet.h"

namespace wx::core {

namespace {

const QString kCurrenciesSql =
    QStringLiteral("select * from WALUTY where USUNIETA is null or USUNIETA = 0 order by WALUTA");

} // namespace

TDMW10Import::TDMW10Import(Connector connector) : m_connector(std::move(connector)) {}

bool TDMW10Import::LoadCurrencies()
{
    std::optional<db::Attachment> conW10 = m_connector();
    if (!conW10)
        return false;
    db::Transaction transaction = conW10->startTransaction(db::TransactionOptions::forReading());
    db::Statement select = conW10->prepare(transaction, kCurrenciesSql);
    db::ResultSet rows = select.open(transaction);
    m_memWaluty.load(rows);
    // The rows are closed before the commit, and the connection is closed last.
    rows.close();
    transaction.commit();
    conW10->close();
    return true;
}

bool TDMW10Import::LoadStocksOfYear(int year)
{
    Year = year;
    return LoadYearEndStocks();
}

bool TDMW10Import::LoadYearEndStocks()
{
    // The stocks are cleared before connecting, so a cancelled connection leaves memReman empty
    // rather than holding an earlier year.
    m_memReman = db::RowSet();
    std::optional<db::Attachment> conW10 = m_connector();
    if (!conW10)
        return false;
    db::Transaction transaction = conW10->startTransaction(db::TransactionOptions::forReading());
    // The subquery takes the year's last stock day, and every currency row of that day is
    // returned. If no STANY row falls in the year, max yields Null, the equality matches nothing,
    // and the load returns true with no rows.
    db::Statement select = conW10->prepare(
        transaction, QStringLiteral("select WALUTA, BZ, BZW from STANY where DATA = (select max(DATA) from STANY where "
                                    "extract(year from DATA) = :rok) order by WALUTA"));
    select.set(QStringLiteral("rok"), Year);
    db::ResultSet rows = select.open(transaction);
    m_memReman.load(rows);
    rows.close();
    transaction.commit();
    conW10->close();
    return true;
}

} // namespace wx::core
