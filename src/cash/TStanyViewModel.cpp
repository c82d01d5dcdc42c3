/*
 * Reads the row into a cash document, and a producer with this export folder and the default clock
 * writes the file and fills the entry.
 */
#include "src/cash/TStanyViewModel.h"

#include "src/cash/TKPKWPayloadProducer.h"
#include "src/data/ReadKasaRow.h"

namespace wx::cash {

TJournalEntry TStanyViewModel::Export(const db::Row &query) const
{
    TJournalEntry entry;
    TKPKWPayloadProducer(data::ReadKasaRow(query), m_exportFolder).Produce(entry);
    return entry;
}

} // namespace wx::cash
