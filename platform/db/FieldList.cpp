#include "platform/db/FieldList.h"

#include "platform/db/DbError.h"

namespace wx::db {

int FieldList::indexOf(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int FieldList::require(const QString &name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw DbError(QStringLiteral("Unknown field %1").arg(name));
    return index;
}

} // namespace wx::db
