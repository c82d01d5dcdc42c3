#pragma once
// The rows of a memory table (a query's rows or a table filled by hand) as the
// cursor reports and report forms walk. It keeps its own copy of the table's
// rows (the copy shares them until either side changes).

#include "platform/db/RowSet.h"
#include "src/printing/ReportFieldLookup.h"
#include "src/printing/ReportRows.h"

namespace wx::core {

class RowSetRows : public ReportRows {
public:
    explicit RowSetRows(db::RowSet rows, QString name = {});

    const db::RowSet &rows() const { return m_rows; }

    QString name() const override { return m_name; }
    bool isOpen() const override { return true; }
    void first() override { m_at = 0; }
    void next() override { ++m_at; }
    bool atEnd() const override { return m_at >= m_rows.rowCount(); }
    bool hasField(const QString &field) const override { return indexOf(field) >= 0; }
    // Null past the last row and for an unknown field.
    QVariant value(const QString &field) const override;
    const QVariant &valueRef(const QString &field) const override;
    int fieldIndex(const QString &field) const override { return indexOf(field); }
    const QVariant &valueAt(int index) const override;
    ReportFieldLayout layout(const QString &field) const override;

private:
    // The field's index, -1 for none.
    int indexOf(const QString &field) const;

    db::RowSet m_rows;
    QString m_name;
    int m_at = 0;
    ReportFieldLookup m_lookup;
};

} // namespace wx::core
