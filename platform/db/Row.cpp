#include "platform/db/Row.h"

namespace wx::db {

Row::Row(std::shared_ptr<const FieldList> fields, QList<QVariant> values)
    : m_fields(std::move(fields))
    , m_values(std::move(values))
{
}

const QVariant &Row::value(const QString &name) const
{
    return m_values.at(fields().require(name));
}

const FieldList &Row::fields() const
{
    static const FieldList kNone;
    return m_fields ? *m_fields : kNone;
}

} // namespace wx::db
