#include "src/nbp/FixingStore.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QStringList>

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

// Another desk's lock is waited for until the deadline, in whole seconds as the
// server counts them, and never longer.
db::TransactionOptions writeOptions(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return db::TransactionOptions().wait();
    const qint64 remainingMs = qMax<qint64>(0, deadline.remainingTime());
    return db::TransactionOptions().lockTimeout(int(qMax<qint64>(1, (remainingMs + 999) / 1000)));
}

void rollbackQuietly(db::Transaction &transaction)
{
    try {
        if (transaction.isActive())
            transaction.rollback();
    } catch (const std::exception &) { // the connection may be gone; the transaction goes with it
    }
}

} // namespace

QList<NbpTable> FixingStore::Store(const QList<NbpTable> &tables)
{
    if (m_deadline.hasExpired())
        deadlineExceeded(tables);
    db::Transaction transaction = m_database.startTransaction(writeOptions(m_deadline));
    QList<NbpTable> stored;
    try {
        for (const NbpTable &table : tables) {
            if (storeTable(transaction, table))
                stored.append(table);
        }
        // Stored past the deadline, the answer is not kept: the program has told
        // the cashier the run failed, or is about to.
        if (m_deadline.hasExpired()) {
            rollbackQuietly(transaction);
            deadlineExceeded(tables);
        }
        transaction.commit();
    } catch (const db::DbError &) {
        rollbackQuietly(transaction);
        // A lock waited for up to the deadline ends as the deadline.
        if (m_deadline.hasExpired())
            deadlineExceeded(tables);
        throw;
    }
    return stored;
}

bool FixingStore::storeTable(db::Transaction &transaction, const NbpTable &table)
{
    const QDateTime fixingDate(table.effectiveDate, QTime(0, 0));
    if (table.kind == QLatin1String("C")) {
        db::Statement count = m_database.prepare(transaction, kDayHasAverages);
        count.set(QStringLiteral("FIXINGDATE"), fixingDate);
        db::ResultSet rows = count.open(transaction);
        const bool hasAverages = rows.next() && rows.value(0).toLongLong() > 0;
        rows.close();
        if (!hasAverages)
            return false;
        db::Statement store = m_database.prepare(transaction, kStoreBuySell);
        for (const NbpRate &rate : table.rates) {
            store.set(QStringLiteral("CURRENCY"), rate.code)
                .set(QStringLiteral("FIXINGDATE"), fixingDate)
                .set(QStringLiteral("RATEB"), *rate.buy)
                .set(QStringLiteral("RATES"), *rate.sell);
            store.execute(transaction);
        }
        return true;
    }
    m_database.prepare(transaction, kEnsureSource).execute(transaction);
    db::Statement store = m_database.prepare(transaction, kStoreAverage);
    for (const NbpRate &rate : table.rates) {
        store.set(QStringLiteral("CURRENCY"), rate.code)
            .set(QStringLiteral("FIXINGDATE"), fixingDate)
            .set(QStringLiteral("RATEA"), *rate.average);
        store.execute(transaction);
    }
    return true;
}

void FixingStore::deadlineExceeded(const QList<NbpTable> &tables) const
{
    QStringList numbers;
    for (const NbpTable &table : tables)
        numbers << table.number;
    throw StoreDeadlineExceeded(
        QStringLiteral("Przekroczono łączny czas pobierania tabel NBP. Nie zapisano tabel: %1.")
            .arg(numbers.join(QStringLiteral(", ")))
            .toStdString());
}

} // namespace wx::nbp
