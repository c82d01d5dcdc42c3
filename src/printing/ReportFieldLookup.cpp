#include "src/printing/ReportFieldLookup.h"

namespace wx::core {

int ReportFieldLookup::indexOf(const db::FieldList &fields, const QString &field) const
{
    // The callers' names mostly share their text with the one remembered.
    for (const FoundField &found : m_found)
        if (found.name.constData() == field.constData() && found.name.size() == field.size())
            return found.index;
    for (const FoundField &found : m_found)
        if (found.name == field)
            return found.index;
    const int index = fields.indexOf(field);
    m_found.append({field, index});
    return index;
}

ReportFieldLayout DefaultFieldLayout(const db::FieldInfo &field)
{
    switch (field.type) {
    case db::FieldType::Integer: case db::FieldType::BigInt: case db::FieldType::Money: case db::FieldType::Double:
        return {field.name, 1, 10};
    default:
        return {field.name, 0, field.size > 0 ? field.size : 10};
    }
}

} // namespace wx::core
