#include "src/printing/RowSetRows.h"

namespace wx::core {

RowSetRows::RowSetRows(db::RowSet rows, QString name)
    : m_rows(std::move(rows)), m_name(std::move(name))
{
}

QVariant RowSetRows::value(const QString &field) const
{
    const int index = m_rows.fieldIndex(field);
    if (index < 0 || atEnd())
        return {};
    return m_rows.value(m_at, index);
}

ReportFieldLayout RowSetRows::layout(const QString &field) const
{
    const int index = m_rows.fieldIndex(field);
    if (index < 0)
        return {};
    const db::FieldInfo &info = m_rows.fields().at(index);
    switch (info.type) {
    case db::FieldType::Integer: case db::FieldType::BigInt: case db::FieldType::Money: case db::FieldType::Double:
        return {info.name, 1, 10};
    default:
        return {info.name, 0, info.size > 0 ? info.size : 10};
    }
}

} // namespace wx::core
