/*
 * Fills a combo box from one of TdmMemory's code-list tables, showing names with codes as item
 * data; the three Bind functions differ only in the table they use.
 */
#include "src/giif/ui/GiifLookups.h"

#include "src/giif/TdmMemory.h"

#include <QComboBox>

namespace wx::giif {

namespace {

void fillLookup(QComboBox &lookup, const db::RowSet &table)
{
    // Existing items are cleared first, so binding twice adds no duplicates; items follow the
    // table's row order.
    lookup.clear();
    for (int row = 0; row < table.rowCount(); ++row)
        lookup.addItem(table.value(row, QStringLiteral("NAME")).toString(), table.value(row, QStringLiteral("CODE")));
}

} // namespace

void BindLegalForms(const TdmMemory &memory, QComboBox &lookup)
{
    fillLookup(lookup, memory.memFormy);
}

void BindCountries(const TdmMemory &memory, QComboBox &lookup)
{
    fillLookup(lookup, memory.memCountry);
}

void BindIdDocuments(const TdmMemory &memory, QComboBox &lookup)
{
    fillLookup(lookup, memory.memDowody);
}

} // namespace wx::giif
