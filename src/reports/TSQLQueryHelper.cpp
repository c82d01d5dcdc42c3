/*
 * Runs one query at a time in a read transaction opened by the constructor. The text and the
 * parameters are stored; execute restarts the transaction when it is not active, binds each stored
 * parameter the statement names and opens it. Open loads every row into a RowSet, OpenCursor hands
 * back the live result, and DataSet opens on first use. The destructor commits whatever is active.
 */
#include "src/reports/TSQLQueryHelper.h"

#include "platform/db/Attachment.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "src/core/connection/IDatabase.h"

namespace wx::reports {

namespace {

db::Transaction readTransaction(core::IDatabase &database, TSQLQueryHelper::ReadView view)
{
    // OneMoment takes a snapshot read transaction straight from the connection; Committed uses the
    // database's NewTransaction(true).
    if (view == TSQLQueryHelper::ReadView::OneMoment)
        return database.GetConnection().startTransaction(db::TransactionOptions::forReading().snapshot());
    return database.NewTransaction(true);
}

} // namespace

TSQLQueryHelper::TSQLQueryHelper(core::IDatabase &database, ReadView view)
    : m_database(database), m_transaction(readTransaction(database, view))
{
}

TSQLQueryHelper::~TSQLQueryHelper()
{
    // A destructor must not throw, so a failed commit is swallowed.
    try {
        if (m_transaction.isActive())
            m_transaction.commit();
    } catch (...) { // a read transaction holds nothing to keep
    }
}

void TSQLQueryHelper::SetSQL(const QString &text)
{
    m_sql = text;
    m_open = false;
    m_rows = db::RowSet();
}

void TSQLQueryHelper::SetParam(const QString &name, const QVariant &value)
{
    // Names match without regard to case, so SetParam("D1") and then SetParam("d1") keep one
    // entry, which holds the second value.
    for (auto &param : m_params)
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    m_params.append({name, value});
}

db::ResultSet TSQLQueryHelper::execute()
{
    if (!m_transaction.isActive())
        m_transaction.start();
    db::Statement query = m_database.NewQuery(m_transaction, m_sql);
    // Parameters the text does not name are skipped, so parameters kept across SetSQL do not break
    // a statement that lacks them.
    for (const auto &[name, value] : m_params)
        if (query.hasParameter(name))
            query.set(name, value);
    return query.open(m_transaction);
}

void TSQLQueryHelper::Open()
{
    db::ResultSet rows = execute();
    // The old rows are dropped before loading, so a second Open does not add to the first result.
    m_rows = db::RowSet();
    m_rows.load(rows);
    m_open = true;
}

db::ResultSet TSQLQueryHelper::OpenCursor()
{
    m_open = false;
    m_rows = db::RowSet();
    return execute();
}

db::RowSet &TSQLQueryHelper::DataSet()
{
    if (!m_open)
        Open();
    return m_rows;
}

} // namespace wx::reports
