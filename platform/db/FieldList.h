#pragma once
// The ordered fields of a result or a memory table, found by index or by name.
// Names match case-insensitively, as unquoted SQL names do.

#include "platform/db/FieldInfo.h"

#include <QList>
#include <QString>

namespace wx::db {

class FieldList {
public:
    FieldList() = default;
    explicit FieldList(QList<FieldInfo> fields) : m_fields(std::move(fields)) {}

    int count() const { return int(m_fields.size()); }
    bool isEmpty() const { return m_fields.isEmpty(); }
    const FieldInfo &at(int index) const { return m_fields.at(index); }
    const QList<FieldInfo> &all() const { return m_fields; }

    // Index of the first field of that name, -1 when there is none.
    int indexOf(const QString &name) const;
    // Index of the field of that name; DbError when there is none.
    int require(const QString &name) const;

    void append(FieldInfo field) { m_fields.append(std::move(field)); }

private:
    QList<FieldInfo> m_fields;
};

} // namespace wx::db
