#include "src/nbp/FixingStore.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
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
const QString kCurrenciesWithAverages = QStringLiteral(
    "select CURRENCY from CURRENCYFIXING where IDSOURCE = 2 and FIXINGDATE = :FIXINGDATE and RATEA is not null");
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

StoredAnswer FixingStore::Store(const QList<NbpTable> &tables)
{
    for (;;) {
        if (m_deadline.hasExpired())
            deadlineExceeded(tables);
        db::Transaction transaction = m_database.startTransaction(writeOptions(m_deadline));
        try {
            StoredAnswer answer;
            for (const NbpTable &table : tables) {
                const QString why = storeTable(transaction, table);
                if (why.isEmpty())
                    answer.stored.append(table);
                else
                    answer.notStored.append({table, why});
            }
            // Stored past the deadline, the answer is not kept: the program has
            // told the cashier the run failed, or is about to.
            if (m_deadline.hasExpired()) {
                rollbackQuietly(transaction);
                deadlineExceeded(tables);
            }
            transaction.commit();
            return answer;
        } catch (const db::DbError &e) {
            rollbackQuietly(transaction);
            // A call the downloader gave up at its deadline fails like any
            // other; the run's deadline is what the office is told.
            if (m_deadline.hasExpired())
                deadlineExceeded(tables);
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

QString FixingStore::storeTable(db::Transaction &transaction, const NbpTable &table)
{
    if (table.kind == QLatin1String("C"))
        return storeBuySell(transaction, table);
    const QDateTime fixingDate(table.effectiveDate, QTime(0, 0));
    m_database.prepare(transaction, kEnsureSource).execute(transaction);
    db::Statement store = m_database.prepare(transaction, kStoreAverage);
    for (const NbpRate &rate : table.rates) {
        store.set(QStringLiteral("CURRENCY"), rate.code)
            .set(QStringLiteral("FIXINGDATE"), fixingDate)
            .set(QStringLiteral("RATEA"), *rate.average);
        store.execute(transaction);
    }
    return {};
}

QString FixingStore::storeBuySell(db::Transaction &transaction, const NbpTable &table)
{
    const QDateTime fixingDate(table.effectiveDate, QTime(0, 0));
    db::Statement read = m_database.prepare(transaction, kCurrenciesWithAverages);
    read.set(QStringLiteral("FIXINGDATE"), fixingDate);
    db::ResultSet rows = read.open(transaction);
    QSet<QString> withAverages;
    while (rows.next())
        withAverages.insert(rows.value(0).toString().trimmed());
    rows.close();
    // The rows are checked before the first is written, so a table is written
    // whole or not at all; nothing removes a fixing's row once it is there.
    QStringList without;
    for (const NbpRate &rate : table.rates) {
        if (!withAverages.contains(rate.code))
            without << rate.code;
    }
    if (without.size() == table.rates.size())
        return QStringLiteral("brak tabeli A z tego dnia");
    if (without.size() == 1)
        return QStringLiteral("brak kursu średniego waluty %1 z tego dnia").arg(without.first());
    if (!without.isEmpty())
        return QStringLiteral("brak kursów średnich walut %1 z tego dnia").arg(without.join(QStringLiteral(", ")));
    db::Statement store = m_database.prepare(transaction, kStoreBuySell);
    for (const NbpRate &rate : table.rates) {
        store.set(QStringLiteral("CURRENCY"), rate.code)
            .set(QStringLiteral("FIXINGDATE"), fixingDate)
            .set(QStringLiteral("RATEB"), *rate.buy)
            .set(QStringLiteral("RATES"), *rate.sell);
        store.execute(transaction);
    }
    return {};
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
