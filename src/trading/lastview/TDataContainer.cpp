/*
 * Stores rows of values alongside a list of lower-cased field names. GetValue maps a name to a
 * column index and reads that column from the current row.
 */
#include "src/trading/lastview/TDataContainer.h"

namespace wx::trading {

TDataContainer::TDataContainer(QList<Row> rows) : m_rows(std::move(rows)) {}

void TDataContainer::AddField(const QString &name)
{
    m_fields << name.toLower();
}

QVariant TDataContainer::GetValue(const QString &name) const
{
    const int field = m_fields.indexOf(name.toLower());
    if (field < 0 || m_current < 0 || m_current >= Count())
        return {};
    // A name declared beyond a row's length gives Null through QList::value.
    return m_rows.at(m_current).value(field);
}

bool TDataContainer::SetRow(int index)
{
    // A rejected index leaves the current row unchanged.
    if (index < 0 || index >= Count())
        return false;
    m_current = index;
    return true;
}

TLastTransContainer::TLastTransContainer(QList<Row> rows) : TDataContainer(std::move(rows))
{
    // Init is called here rather than in the base constructor, where the virtual call would reach
    // only the empty base InitFields.
    Init();
}

void TLastTransContainer::InitFields()
{
    for (const char *name : {"nrtrans", "lp", "nrkasy2", "data", "nrkasy", "rodzaj", "waluta", "ilosc", "cena1",
                             "wartosc", "status", "linkid", "saldo"})
        AddField(QString::fromLatin1(name));
}

} // namespace wx::trading
