#include "src/nbp/FixingStore.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QThread>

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

// "lock time-out on wait transaction"
constexpr qint64 kIscLockTimeout = 335544510;
// A key another transaction has just inserted and not yet committed.
constexpr qint64 kIscUniqueKeyViolation = 335544665;
constexpr qint64 kIscNoDuplicate = 335544349;
constexpr qint64 kPauseBeforeRetryMs = 200;

// The rows are another desk's for now: its download of the same tables, or a
// lock it holds. The update-or-insert meets a key only while another
// transaction holds it.
bool heldByAnotherDesk(const db::DbError &error)
{
    return db::IsLockConflict(error) || error.hasCode(kIscLockTimeout) || error.hasCode(kIscUniqueKeyViolation)
           || error.hasCode(kIscNoDuplicate);
}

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
    for (;;) {
        if (m_deadline.hasExpired())
            deadlineExceeded(tables);
        db::Transaction transaction = m_database.startTransaction(writeOptions(m_deadline));
        try {
            QList<NbpTable> stored;
            for (const NbpTable &table : tables) {
                if (storeTable(transaction, table))
                    stored.append(table);
            }
            // Stored past the deadline, the answer is not kept: the program has
            // told the cashier the run failed, or is about to.
            if (m_deadline.hasExpired()) {
                rollbackQuietly(transaction);
                deadlineExceeded(tables);
            }
            transaction.commit();
            return stored;
        } catch (const db::DbError &e) {
            rollbackQuietly(transaction);
            if (!heldByAnotherDesk(e))
                throw;
        }
        // The server ends a lock wait on whole seconds, at times before the
        // deadline; the answer is tried again in a new transaction until then.
        const qint64 pauseMs = m_deadline.isForever() ? kPauseBeforeRetryMs
                                                      : qBound(qint64(0), m_deadline.remainingTime(), kPauseBeforeRetryMs);
        QThread::msleep(quint64(pauseMs));
    }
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
    // An answer holds tables of one kind; a period's may be many, so its days are named.
    QDate first, last;
    for (const NbpTable &table : tables) {
        if (!first.isValid() || table.effectiveDate < first)
            first = table.effectiveDate;
        if (!last.isValid() || table.effectiveDate > last)
            last = table.effectiveDate;
    }
    const QString kind = tables.isEmpty() ? QString() : tables.first().kind;
    const QString days = first == last ? QStringLiteral("z dnia %1").arg(first.toString(Qt::ISODate))
                                       : QStringLiteral("z dni od %1 do %2").arg(first.toString(Qt::ISODate),
                                                                                 last.toString(Qt::ISODate));
    throw StoreDeadlineExceeded(
        QStringLiteral("Przekroczono łączny czas pobierania tabel NBP. Nie zapisano tabel %1 %2.")
            .arg(kind, days)
            .toStdString());
}

} // namespace wx::nbp
