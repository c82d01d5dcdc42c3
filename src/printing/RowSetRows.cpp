#include "src/printing/RowSetRows.h"

namespace wx::core {

RowSetRows::RowSetRows(db::RowSet rows, QString name)
    : m_rows(std::move(rows)), m_name(std::move(name))
{
}

int RowSetRows::indexOf(const QString &field) const
{
    // The callers' names mostly share their text with the one remembered.
    for (const FoundField &found : m_found)
        if (found.name.constData() == field.constData() && found.name.size() == field.size())
            return found.index;
    for (const FoundField &found : m_found)
        if (found.name == field)
            return found.index;
    const int index = m_rows.fieldIndex(field);
    m_found.append({field, index});
    return index;
}

QVariant RowSetRows::value(const QString &field) const
{
    return valueRef(field);
}

const QVariant &RowSetRows::valueRef(const QString &field) const
{
    static const QVariant null;
    const int index = indexOf(field);
    if (index < 0 || atEnd())
        return null;
    return m_rows.value(m_at, index);
}

ReportFieldLayout RowSetRows::layout(const QString &field) const
{
    const int index = indexOf(field);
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
