#include "src/nbp/NbpDownload.h"

#include "src/nbp/FixingStore.h"
#include "src/nbp/NbpTableJson.h"

namespace wx::nbp {

void NbpDownload::Run(const std::optional<DatePeriod> &period)
{
    for (const char *kindName : {"A", "B", "C"}) {
        const QString kind = QString::fromLatin1(kindName);
        if (!period) {
            fetchAndStore(kind, std::nullopt);
            continue;
        }
        for (const DatePeriod &part : SplitPeriod(period->from, period->to))
            fetchAndStore(kind, part);
    }
}

void NbpDownload::fetchAndStore(const QString &kind, const std::optional<DatePeriod> &part)
{
    const FetchAnswer answer = m_fetcher.Fetch(kind, part, m_deadline);
    if (!answer.body)
        return;
    // The whole answer is checked before its first table is stored.
    const QList<NbpTable> tables = ParseNbpTables(*answer.body, kind);
    FixingStore store(m_database);
    for (const NbpTable &table : tables) {
        if (!store.Store(table))
            continue;
        m_stored.append({table.kind, table.number, table.effectiveDate, {}});
    }
}

} // namespace wx::nbp
