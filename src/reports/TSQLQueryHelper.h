#pragma once
// A read-only query on a read transaction of its own: set the text and the
// parameters, open it, read its rows. The transaction is committed when the
// helper goes.
//
// Each query sees what is committed when it runs; a report whose parts must
// agree while other desks save asks for OneMoment: a snapshot transaction, so
// every query of the helper sees the database as it was at the first one.

#include "platform/db/ResultSet.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "src/core/sql/ISqlDataHelper.h"

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

class TSQLQueryHelper {
public:
    enum class ReadView { Committed, OneMoment };

    explicit TSQLQueryHelper(core::IDatabase &database, ReadView view = ReadView::Committed);
    ~TSQLQueryHelper();
    TSQLQueryHelper(const TSQLQueryHelper &) = delete;
    TSQLQueryHelper &operator=(const TSQLQueryHelper &) = delete;

    // A new text closes the rows read so far; the parameters stay.
    void SetSQL(const QString &text);
    const QString &SQL() const { return m_sql; }
    // Sets a parameter (":NAME" in the text) for the next Open.
    void SetParam(const QString &name, const QVariant &value);
    // Runs the query and reads all its rows.
    void Open();
    // Runs the query and leaves its rows on the open cursor, for a caller that
    // reads a long result once in order without keeping it. The cursor reads
    // in the helper's transaction: keep the helper until the rows are read.
    db::ResultSet OpenCursor();
    bool IsOpen() const { return m_open; }
    // The rows, read first when the query is not open.
    db::RowSet &DataSet();

private:
    db::ResultSet execute();

    core::IDatabase &m_database;
    db::Transaction m_transaction;
    QString m_sql;
    core::SqlParams m_params;
    db::RowSet m_rows;
    bool m_open = false;
};

} // namespace wx::reports
