#pragma once
// Finds a report's fields by name in a query's or a table's field list. A
// report asks for the same few names on every row, in the same order; the
// fields never change under it, so each spelling is looked up once.

#include "platform/db/FieldList.h"
#include "src/printing/ReportRows.h"

#include <QList>
#include <QString>

namespace wx::core {

class ReportFieldLookup {
public:
    // The field's index in `fields`, -1 for none.
    int indexOf(const db::FieldList &fields, const QString &field) const;

private:
    struct FoundField {
        QString name;
        int index;
    };
    mutable QList<FoundField> m_found;
    mutable qsizetype m_next = 0; // the name most likely asked for next
};

// How a report lays a field out by default: numbers right-aligned in 10
// places, anything else left-aligned in its declared size.
ReportFieldLayout DefaultFieldLayout(const db::FieldInfo &field);

} // namespace wx::core
