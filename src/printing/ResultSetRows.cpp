/*
 * Walks an open cursor one row at a time and keeps only the current row's values, in field order.
 * Field names resolve to places through the shared lookup. Reaching the end, or a failed read,
 * marks the rows as ended.
 */
#include "src/printing/ResultSetRows.h"

#include <stdexcept>

namespace wx::core {

ResultSetRows::ResultSetRows(db::ResultSet rows, QString name)
    : m_rows(std::move(rows)), m_fields(m_rows.fields()), m_name(std::move(name))
{
    m_values.reserve(m_fields.count());
    // Reading the first row here is what lets first() do nothing until the rows have moved.
    readRow();
}

void ResultSetRows::first()
{
    if (m_moved)
        throw std::logic_error("the rows of an open cursor are read once");
}

void ResultSetRows::next()
{
    if (m_atEnd)
        return;
    m_moved = true;
    // m_moved is set before the read, so a read that throws still blocks a later first().
    readRow();
}

void ResultSetRows::readRow()
{
    m_values.clear(); // keeps the room for the next row
    try {
        if (!m_rows.next()) {
            m_atEnd = true;
            return;
        }
        m_rows.appendValues(m_values);
    } catch (...) {
        // Marking the end before rethrowing makes later reads return null instead of an old or
        // partial row, and makes next() do nothing.
        m_atEnd = true;
        throw;
    }
}

int ResultSetRows::indexOf(const QString &field) const
{
    return m_lookup.indexOf(m_fields, field);
}

QVariant ResultSetRows::value(const QString &field) const
{
    return valueRef(field);
}

const QVariant &ResultSetRows::valueRef(const QString &field) const
{
    return valueAt(indexOf(field));
}

const QVariant &ResultSetRows::valueAt(int index) const
{
    static const QVariant null;
    if (index < 0 || m_atEnd)
        return null;
    return m_values.at(index);
}

ReportFieldLayout ResultSetRows::layout(const QString &field) const
{
    const int index = indexOf(field);
    return index < 0 ? ReportFieldLayout{} : DefaultFieldLayout(m_fields.at(index));
}

} // namespace wx::core
