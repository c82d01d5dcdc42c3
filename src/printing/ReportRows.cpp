/*
 * Default field places for ReportRows: a field's place is its position in a list of the names
 * asked for.
 */
#include "src/printing/ReportRows.h"

namespace wx::core {

int ReportRows::fieldIndex(const QString &field) const
{
    if (!hasField(field))
        return -1;
    const qsizetype known = m_placedFields.indexOf(field);
    // A name asked for again gets its first place back, so a place stays the same.
    if (known >= 0)
        return int(known);
    m_placedFields.append(field);
    return int(m_placedFields.size() - 1);
}

const QVariant &ReportRows::valueAt(int index) const
{
    static const QVariant null;
    return index < 0 ? null : valueRef(m_placedFields.at(index));
}

} // namespace wx::core
