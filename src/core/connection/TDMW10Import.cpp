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
    rows.close();
    transaction.commit();
    conW10->close();
    return true;
}

} // namespace wx::core
