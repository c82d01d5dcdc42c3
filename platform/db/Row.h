#pragma once
// One row of values with its fields: what a cursor's current row, a procedure's
// output values or a memory-table row look like once taken out.

#include "platform/db/FieldList.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace wx::db {

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const FieldList> fields, QList<QVariant> values);

    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return int(m_values.size()); }
    const QVariant &value(int index) const { return m_values.at(index); }
    // DbError for an unknown name.
    const QVariant &value(const QString &name) const;
    const QVariant &operator[](int index) const { return value(index); }
    const QVariant &operator[](const QString &name) const { return value(name); }

    const QList<QVariant> &values() const { return m_values; }
    const FieldList &fields() const;

private:
    std::shared_ptr<const FieldList> m_fields;
    QList<QVariant> m_values;
};

} // namespace wx::db
