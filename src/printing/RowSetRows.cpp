/*
 * Serves a memory table's rows to reports through a row position, m_at, and resolves field names
 * to column indexes through the shared lookup.
 */
#include "src/printing/RowSetRows.h"

namespace wx::core {

RowSetRows::RowSetRows(db::RowSet rows, QString name)
    : m_rows(std::move(rows)), m_name(std::move(name))
{
}

int RowSetRows::indexOf(const QString &field) const
{
    return m_lookup.indexOf(m_rows.fields(), field);
}

QVariant RowSetRows::value(const QString &field) const
{
    return valueRef(field);
}

const QVariant &RowSetRows::valueRef(const QString &field) const
{
    static const QVariant null;
    const int index = indexOf(field);
    // Past the last row, for example with m_at equal to rowCount() after next() on the final row,
    // a null variant comes back instead of a read outside the table.
    if (index < 0 || atEnd())
        return null;
    return m_rows.value(m_at, index);
}

const QVariant &RowSetRows::valueAt(int index) const
{
    static const QVariant null;
    if (index < 0 || atEnd())
        return null;
    return m_rows.value(m_at, index);
}

ReportFieldLayout RowSetRows::layout(const QString &field) const
{
    const int index = indexOf(field);
    return index < 0 ? ReportFieldLayout{} : DefaultFieldLayout(m_rows.fields().at(index));
}

} // namespace wx::core
