#include "src/nbp/FixingStore.h"

#include "platform/db/Attachment.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"

#include <QDateTime>

namespace wx::nbp {

namespace {

// A fresh database has no source row; the fixings must refer to one.
const QString kEnsureSource = QStringLiteral(
    "insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) select 2, 'NBP' from RDB$DATABASE"
    " where not exists (select 1 from FIXINGSOURCE where IDSOURCE = 2)");
const QString kStoreAverage = QStringLiteral(
    "update or insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
    " values (2, :CURRENCY, :FIXINGDATE, 1, :RATEA) matching (IDSOURCE, CURRENCY, FIXINGDATE)");
const QString kDayHasAverages = QStringLiteral(
    "select count(*) from CURRENCYFIXING where IDSOURCE = 2 and FIXINGDATE = :FIXINGDATE and RATEA is not null");
const QString kStoreBuySell = QStringLiteral(
    "update CURRENCYFIXING set RATEB = :RATEB, RATES = :RATES"
    " where IDSOURCE = 2 and CURRENCY = :CURRENCY and FIXINGDATE = :FIXINGDATE");

} // namespace

bool FixingStore::Store(const NbpTable &table)
{
    const QDateTime fixingDate(table.effectiveDate, QTime(0, 0));
    db::Transaction transaction = m_database.startTransaction(db::TransactionOptions().wait());
    const bool buySell = table.kind == QLatin1String("C");
    if (buySell) {
        db::Statement count = m_database.prepare(transaction, kDayHasAverages);
        count.set(QStringLiteral("FIXINGDATE"), fixingDate);
        db::ResultSet rows = count.open(transaction);
        if (!rows.next() || rows.value(0).toLongLong() == 0) {
            transaction.rollback();
            return false;
        }
        rows.close();
        db::Statement store = m_database.prepare(transaction, kStoreBuySell);
        for (const NbpRate &rate : table.rates) {
            store.set(QStringLiteral("CURRENCY"), rate.code)
                .set(QStringLiteral("FIXINGDATE"), fixingDate)
                .set(QStringLiteral("RATEB"), *rate.buy)
                .set(QStringLiteral("RATES"), *rate.sell);
            store.execute(transaction);
        }
    } else {
        m_database.prepare(transaction, kEnsureSource).execute(transaction);
        db::Statement store = m_database.prepare(transaction, kStoreAverage);
        for (const NbpRate &rate : table.rates) {
            store.set(QStringLiteral("CURRENCY"), rate.code)
                .set(QStringLiteral("FIXINGDATE"), fixingDate)
                .set(QStringLiteral("RATEA"), *rate.average);
            store.execute(transaction);
        }
    }
    transaction.commit();
    return true;
}

} // namespace wx::nbp
