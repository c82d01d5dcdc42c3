#include "src/printing/ReportFieldLookup.h"

#include <algorithm>

namespace wx::core {

namespace {

// Names of the same text kept apart by where they are stored, beyond which a
// name held in other storage is compared by its text each time (a name made
// afresh for every row would otherwise pile up).
constexpr qsizetype kMostNames = 64;

bool sameStorage(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

int ReportFieldLookup::indexOf(const db::FieldList &fields, const QString &field) const
{
    // The callers' names mostly share their storage with one remembered, and
    // come in the order of the row before: a name found elsewhere moves to
    // where the search starts, so the names settle in the order asked.
    const qsizetype count = m_found.size();
    for (qsizetype i = 0, at = m_next; i < count; ++i, at = at + 1 < count ? at + 1 : 0) {
        if (sameStorage(m_found.at(at).name, field)) {
            if (at != m_next)
                m_found.swapItemsAt(at, m_next);
            const int index = m_found.at(m_next).index;
            m_next = m_next + 1 < count ? m_next + 1 : 0;
            return index;
        }
    }
    int index = -1;
    const auto known = std::find_if(m_found.cbegin(), m_found.cend(),
                                    [&](const FoundField &found) { return found.name == field; });
    if (known != m_found.cend()) {
        index = known->index;
        if (count >= kMostNames)
            return index;
    } else {
        index = fields.indexOf(field);
    }
    m_found.append({field, index});
    m_next = 0;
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
