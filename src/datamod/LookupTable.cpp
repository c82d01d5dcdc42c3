#include "src/datamod/LookupTable.h"

namespace wx::datamod {

db::RowSet LookupTable(const QList<QPair<int, QString>> &rows)
{
    db::RowSet table(db::FieldList({{QStringLiteral("Id"), db::FieldType::Integer},
                                    {QStringLiteral("Text"), db::FieldType::String}}));
    for (const auto &[id, text] : rows)
        table.appendRow({id, text});
    return table;
}

} // namespace wx::datamod
