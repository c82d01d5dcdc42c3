/*
 * A database helper that runs statements in one of three transactions, tried in this order: the
 * helper's own, then a bound one, then a temporary one opened per call. TransactionLease wraps the
 * chosen transaction. Its finish commits a temporary transaction, and its destructor rolls back
 * one left active when a call throws. StartTransaction, Commit and Rollback manage the own
 * transaction. m_commitFailed lets the single Rollback that follows a failed Commit pass silently.
 * Reads collect rows into lists before returning. ExecSQL and ExecProc record the rows affected.
 */
#include "src/core/sql/TSqlDataHelper.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlIdentifier.h"

#include <utility>

namespace wx::core {

TSqlDataHelper::TransactionLease::~TransactionLease()
{
    // A temporary transaction still active here belongs to a call that failed.
    if (m_temporary && m_temporary->isActive()) {
        // The rollback failure is swallowed because a destructor must not throw.
        try {
            m_temporary->rollback();
        } catch (const std::exception &) {
            // The connection may be gone; the transaction dies with it.
        }
    }
}

// Finish is called only after the work has succeeded. Skipping it leaves the rollback to the
// destructor.
void TSqlDataHelper::TransactionLease::finish()
{
    if (m_temporary && m_temporary->isActive())
        m_temporary->commit();
}

TSqlDataHelper::TSqlDataHelper(IDatabase &database) : m_database(database) {}

TSqlDataHelper::~TSqlDataHelper()
{
    // An own transaction still open when the helper dies was never committed, so it is rolled back
    // and any error from that is swallowed.
    if (m_ownTransaction && m_ownTransaction->isActive()) {
        try {
            m_ownTransaction->rollback();
        } catch (const std::exception &) {
        }
    }
}

db::Transaction &TSqlDataHelper::OwnTransaction()
{
    // Precondition: StartTransaction has been called.
    Q_ASSERT_X(m_ownTransaction.has_value(), "TSqlDataHelper", "no own transaction");
    return *m_ownTransaction;
}

TSqlDataHelper::TransactionLease TSqlDataHelper::GetTransaction(bool readOnly)
{
    // An active own transaction takes precedence, so reads between StartTransaction and Commit see
    // that transaction's uncommitted writes. Otherwise a bound transaction is used, or a new one
    // opened with the requested access.
    if (m_ownTransaction && m_ownTransaction->isActive())
        return TransactionLease(*m_ownTransaction);
    if (m_boundTransaction)
        return TransactionLease(*m_boundTransaction);
    return TransactionLease(m_database.NewTransaction(readOnly));
}

void TSqlDataHelper::bind(db::Statement &statement, const SqlParams &params)
{
    for (const auto &[name, value] : params)
        statement.set(name, value);
}

QList<db::Row> TSqlDataHelper::readRows(const QString &sql, const SqlParams &params, int limit)
{
    TransactionLease lease = GetTransaction(true);
    db::Statement statement = m_database.NewQuery(lease.get(), sql);
    bind(statement, params);
    QList<db::Row> rows;
    db::ResultSet cursor = statement.open(lease.get());
    // A limit of -1 reads every row. A limit of 1 stops after the first row without fetching any
    // more.
    while ((limit < 0 || rows.size() < limit) && cursor.next())
        rows.append(cursor.row());
    // The cursor is closed before finish commits the temporary transaction.
    cursor.close();
    lease.finish();
    return rows;
}

NamedRow TSqlDataHelper::toNamedRow(const db::Row &row)
{
    NamedRow named;
    named.reserve(row.size());
    for (int i = 0; i < row.size(); ++i)
        named.append({row.fields().at(i).name, row.value(i)});
    return named;
}

QVariant TSqlDataHelper::NamedValue(const NamedRow &row, const QString &field)
{
    // The first field whose name matches, ignoring case, wins. When no field matches, an invalid
    // QVariant is returned.
    for (const auto &[name, value] : row)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QVariant TSqlDataHelper::SelectValue(const QString &sql, const SqlParams &params)
{
    const QList<db::Row> rows = readRows(sql, params, 1);
    // Both no row and a row with no columns give an invalid QVariant.
    if (rows.isEmpty() || rows.first().isEmpty())
        return {};
    return rows.first().value(0);
}

std::optional<db::Row> TSqlDataHelper::SelectRow(const QString &sql, const SqlParams &params)
{
    const QList<db::Row> rows = readRows(sql, params, 1);
    // A Null first column counts as no row. That is how an aggregate such as max over an empty
    // table reports "nothing" to callers like RepairGenerator.
    if (rows.isEmpty() || rows.first().isEmpty() || rows.first().value(0).isNull())
        return std::nullopt;
    return rows.first();
}

std::optional<NamedRow> TSqlDataHelper::SelectNamedRow(const QString &sql, const SqlParams &params)
{
    std::optional<db::Row> row = SelectRow(sql, params);
    if (!row)
        return std::nullopt;
    return toNamedRow(*row);
}

QList<db::Row> TSqlDataHelper::SelectRows(const QString &sql, const SqlParams &params)
{
    return readRows(sql, params, -1);
}

QList<NamedRow> TSqlDataHelper::SelectNamedRows(const QString &sql, const SqlParams &params)
{
    QList<NamedRow> named;
    for (const db::Row &row : readRows(sql, params, -1))
        named.append(toNamedRow(row));
    return named;
}

qint64 TSqlDataHelper::NextId(const QString &table, const QString &field)
{
    // Both names pass through checkedIdentifier before they are placed into the statement text.
    const QString sql = QStringLiteral("select max(%1) from %2")
                            .arg(db::checkedIdentifier(field, QStringLiteral("field")),
                                 db::checkedIdentifier(table, QStringLiteral("table")));
    const QVariant max = SelectValue(sql);
    // An empty table starts at 1. A table whose maximum is 41 gives 42.
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

qint64 TSqlDataHelper::GenId(const QString &generator, qint64 step)
{
    // Advancing a generator needs a read-write transaction, so the lease is not read-only.
    TransactionLease lease = GetTransaction(false);
    const qint64 value = m_database.GetConnection().genId(lease.get(), generator, step);
    lease.finish();
    return value;
}

void TSqlDataHelper::ForEachRow(const QString &sql, const SqlParams &params, const RowCallback &callback)
{
    // The rows are counted first, so every call knows how many there are.
    const QList<db::Row> rows = readRows(sql, params, -1);
    // The callback gets a 1-based position and the total. For three rows the calls are (1,3),
    // (2,3) and (3,3).
    for (int i = 0; i < rows.size(); ++i)
        callback(i + 1, int(rows.size()), rows.at(i));
}

void TSqlDataHelper::ExecSQL(db::Transaction &transaction, const QString &sql, const SqlParams &params)
{
    db::Statement statement = m_database.NewQuery(transaction, sql);
    bind(statement, params);
    // The caller's transaction is neither committed nor rolled back here. m_rowsAffected keeps the
    // count from the latest statement only.
    m_rowsAffected = statement.execute(transaction);
}

db::Row TSqlDataHelper::ExecProc(db::Transaction &transaction, const QString &procedureName, const SqlParams &params)
{
    db::ProcedureCall call = m_database.NewStoredProc(procedureName);
    for (const auto &[name, value] : params)
        call.set(name, value);
    db::Row output = call.execute(transaction);
    m_rowsAffected = call.rowsAffected();
    return output;
}

void TSqlDataHelper::Execute(const QString &sql, const SqlParams &params)
{
    // The work runs in a new write transaction. It is committed by finish, or rolled back by the
    // lease's destructor when the statement throws.
    TransactionLease lease(m_database.NewTransaction(false));
    ExecSQL(lease.get(), sql, params);
    lease.finish();
}

void TSqlDataHelper::ExecProcInTransaction(const QString &procedureName, const SqlParams &params)
{
    TransactionLease lease(m_database.NewTransaction(false));
    ExecProc(lease.get(), procedureName, params);
    lease.finish();
}

void TSqlDataHelper::LoadMemData(const QString &sql, db::RowSet &memoryTable)
{
    SelectToMemData(sql, {}, memoryTable);
}

void TSqlDataHelper::SelectToMemData(const QString &sql, const SqlParams &params, db::RowSet &memoryTable)
{
    // This always opens its own read-only transaction, even while an own or bound transaction is
    // active.
    TransactionLease lease(m_database.NewTransaction(true));
    db::Statement statement = m_database.NewQuery(lease.get(), sql);
    bind(statement, params);
    db::ResultSet cursor = statement.open(lease.get());
    memoryTable.load(cursor);
    lease.finish();
}

void TSqlDataHelper::RepairGenerator(const QString &field, const QString &generator, const QString &table)
{
    const QString name = db::checkedIdentifier(generator, QStringLiteral("generator"));
    const QString sql = QStringLiteral("select max(%1) as test, gen_id(%2,0) as genid from %3")
                            .arg(db::checkedIdentifier(field, QStringLiteral("field")), name,
                                 db::checkedIdentifier(table, QStringLiteral("table")));
    // The helper's maximum and the generator's current value are read in one query.
    const std::optional<db::Row> row = SelectRow(sql);
    if (!row)
        return; // empty table
    const qint64 maximum = row->value(0).toLongLong();
    const qint64 current = row->value(1).toLongLong();
    LogMsg(QStringLiteral("%1 = %2, %3 = %4").arg(generator).arg(current).arg(field).arg(maximum));
    // The sequence is restarted only when the generator lags behind the table. A generator at or
    // above the maximum is left alone.
    if (current < maximum) {
        const QString restart = QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(name).arg(maximum);
        Execute(restart);
        LogMsg(restart);
    }
}

void TSqlDataHelper::StartTransaction()
{
    // Opening a second own transaction while one is active is refused. An inactive leftover is
    // dropped, and any earlier commit failure is forgotten.
    if (m_ownTransaction && m_ownTransaction->isActive())
        throw AssertionFailed(QStringLiteral("TSqlDataHelper: transakcja jest już otwarta"));
    m_ownTransaction.reset();
    m_commitFailed = false;
    m_ownTransaction.emplace(m_database.NewTransaction(false));
}

void TSqlDataHelper::Commit()
{
    if (!m_ownTransaction)
        throw AssertionFailed(QStringLiteral("TSqlDataHelper: zatwierdzenie bez własnej transakcji"));
    // The own transaction is detached before the commit. After this, Commit and Rollback both see
    // no own transaction, whether or not the commit succeeds.
    db::Transaction own = std::move(*m_ownTransaction);
    m_ownTransaction.reset();
    try {
        own.commit();
    } catch (...) {
        // Nothing of a failed commit may stay half done: it is rolled back here,
        // and the Rollback its caller sends next has nothing left to do.
        m_commitFailed = true;
        rollbackQuietly(own);
        throw;
    }
}

void TSqlDataHelper::Rollback()
{
    if (!m_ownTransaction) {
        // This accepts exactly one Rollback after a failed Commit. For example, Commit throws, the
        // caller sends Rollback and it returns quietly, but a second Rollback throws
        // AssertionFailed.
        if (std::exchange(m_commitFailed, false))
            return;
        throw AssertionFailed(QStringLiteral("TSqlDataHelper: wycofanie bez własnej transakcji"));
    }
    db::Transaction own = std::move(*m_ownTransaction);
    m_ownTransaction.reset();
    rollbackQuietly(own);
}

void TSqlDataHelper::rollbackQuietly(db::Transaction &transaction)
{
    // A rollback runs while an error is being handled: its own failure (the
    // connection is gone, and the uncommitted work with it) must not take the
    // place of the error that is reported.
    try {
        if (transaction.isActive())
            transaction.rollback();
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TSqlDataHelper.Rollback"));
    }
}

namespace {
class PlainSqlDataHelper : public TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;
};
} // namespace

// The helper is handed out behind ISqlDataHelper, and the caller owns it.
std::unique_ptr<ISqlDataHelper> CreateSqlDataHelper(IDatabase &database)
{
    return std::make_unique<PlainSqlDataHelper>(database);
}

} // namespace wx::core
