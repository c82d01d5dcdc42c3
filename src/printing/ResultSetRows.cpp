#include "src/printing/ResultSetRows.h"

#include <stdexcept>

namespace wx::core {

ResultSetRows::ResultSetRows(db::ResultSet rows, QString name)
    : m_rows(std::move(rows)), m_name(std::move(name))
{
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
    readRow();
}

void ResultSetRows::readRow()
{
    m_current.clear(); // keeps its room for the next row
    if (m_rows.next())
        m_rows.appendValues(m_current);
    else
        m_atEnd = true;
}

int ResultSetRows::indexOf(const QString &field) const
{
    return m_lookup.indexOf(m_rows.fields(), field);
}

QVariant ResultSetRows::value(const QString &field) const
{
    return valueRef(field);
}

const QVariant &ResultSetRows::valueRef(const QString &field) const
{
    static const QVariant null;
    const int index = indexOf(field);
    if (index < 0 || m_atEnd)
        return null;
    return m_current.at(index);
}

ReportFieldLayout ResultSetRows::layout(const QString &field) const
{
    const int index = indexOf(field);
    return index < 0 ? ReportFieldLayout{} : DefaultFieldLayout(m_rows.fields().at(index));
}

} // namespace wx::core
