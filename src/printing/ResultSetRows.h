#pragma once
// A query's rows straight from its open cursor, read once in order: a long
// text report walks them as they come instead of keeping them all. The first
// row is there when the object is made; first() stays on it until the rows
// move on, and going back after that is a std::logic_error.
//
// The rows are read on the caller's thread. With the program's waiting window
// installed the data-access layer reads them in large blocks, one call to the
// database each (ServerWait.h): a server that stops answering shows the
// window, whose giving up ends the move with DbError. Reading on a thread of
// its own beside the report would finish a little sooner but cost more
// processor time, two threads sharing the same memory. Nothing else may use
// the cursor meanwhile; its transaction must stay open until the walk is done
// or the object goes. An error of the reading comes out of the move that
// reaches it.

#include "platform/db/ResultSet.h"
#include "src/printing/ReportFieldLookup.h"
#include "src/printing/ReportRows.h"

#include <QList>

namespace wx::core {

class ResultSetRows : public ReportRows {
public:
    explicit ResultSetRows(db::ResultSet rows, QString name = {});
    ResultSetRows(const ResultSetRows &) = delete;
    ResultSetRows &operator=(const ResultSetRows &) = delete;

    QString name() const override { return m_name; }
    bool isOpen() const override { return true; }
    void first() override;
    bool canRewind() const override { return !m_moved; }
    void next() override;
    bool atEnd() const override { return m_atEnd; }
    bool hasField(const QString &field) const override { return indexOf(field) >= 0; }
    // Null past the last row and for an unknown field.
    QVariant value(const QString &field) const override;
    const QVariant &valueRef(const QString &field) const override;
    int fieldIndex(const QString &field) const override { return indexOf(field); }
    const QVariant &valueAt(int index) const override;
    ReportFieldLayout layout(const QString &field) const override;

private:
    int indexOf(const QString &field) const;
    void readRow();

    db::ResultSet m_rows;
    const db::FieldList m_fields;
    QString m_name;
    bool m_moved = false;
    bool m_atEnd = false;
    ReportFieldLookup m_lookup;
    QList<QVariant> m_values; // the current row's, in field order
};

} // namespace wx::core
