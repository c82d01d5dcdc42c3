#pragma once
// One run of the downloader: tables A, B and C (in that order, so that a day's
// average rates are in before its buy and sell rates) for the current table or
// for every day of a period, each answer stored through FixingStore in one
// transaction. The tables stored are listed for the result file. An answer that
// is refused (ParseNbpTables) stores nothing and is named at the end, while the
// other answers are still asked for: each answer stands by itself. Any other
// failure (the network, the database, the deadline) ends the run; the answers
// stored before it stay. The run has a deadline of its own beside each table's
// time limit, kept while the tables are stored as well. A run in which the bank
// had no table at all (its "404" for every request) is a failure that says so.

#include "src/nbp/NbpFetcher.h"
#include "src/nbp/NbpTable.h"

#include <QDeadlineTimer>
#include <QList>
#include <QStringList>

namespace wx::db {
class Attachment;
}

namespace wx::nbp {

class NbpDownload {
public:
    // `today` bounds the tables' dates (see ParseNbpTables).
    NbpDownload(db::Attachment &database, NbpFetcher &fetcher,
                QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                QDate today = QDate::currentDate())
        : m_database(database), m_fetcher(fetcher), m_deadline(deadline), m_today(today)
    {
    }

    // The current tables when `period` is empty. std::exception with a Polish
    // text on failure, one line for each refused answer and then the failure
    // that ended the run; Stored() then holds what was stored.
    void Run(const std::optional<DatePeriod> &period);

    // The stored tables, without their rates.
    const QList<NbpTable> &Stored() const { return m_stored; }

private:
    void fetchAndStore(const QString &kind, const std::optional<DatePeriod> &part);

    db::Attachment &m_database;
    NbpFetcher &m_fetcher;
    QDeadlineTimer m_deadline;
    QDate m_today;
    QList<NbpTable> m_stored;
    QStringList m_refused; // what was said of each refused answer
    bool m_answered = false; // the bank sent tables for some request
};

} // namespace wx::nbp
