#pragma once
// One run of the downloader: tables A, B and C (in that order, so that a day's
// average rates are in before its buy and sell rates) for the current table or
// for every day of a period, each answer stored through FixingStore in one
// transaction. The tables stored are listed for the result file, after each
// answer as well, so that a run stopped from outside leaves what it stored. An
// answer that is refused (ParseNbpTables) stores nothing and is named at the
// end, and so is each C table not stored for want of its day's average rates,
// while the other answers are still asked for: each answer stands by itself.
// Any other failure (the network, the database, the deadline) ends the run and
// names the tables not asked for; the answers stored before it stay. The run
// has a deadline of its own beside each table's time limit, kept while the
// tables are stored as well. A run in which the bank had no table at all (its
// "404" for every request) is a failure that says so.

#include "src/nbp/NbpFetcher.h"
#include "src/nbp/NbpTable.h"

#include <QDeadlineTimer>
#include <QList>
#include <QStringList>

#include <functional>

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
    // text on failure: one line for each refused answer and each table not
    // stored, then the failure that ended the run and the tables not asked for
    // after it; Stored() then holds what was stored.
    void Run(const std::optional<DatePeriod> &period);

    // The stored tables, without their rates.
    const QList<NbpTable> &Stored() const { return m_stored; }

    // Called after each answer that stored tables, with all stored so far; a
    // failure it throws ends the run.
    void OnStored(std::function<void(const QList<NbpTable> &)> onStored) { m_onStored = std::move(onStored); }

private:
    struct Request {
        QString kind;
        std::optional<DatePeriod> part;
    };

    void fetchAndStore(const Request &request);
    // "Nie pytano o ..." for the requests left when the run ended; empty when none.
    static QString notAskedText(const QList<Request> &notAsked, const std::optional<DatePeriod> &period);

    db::Attachment &m_database;
    NbpFetcher &m_fetcher;
    QDeadlineTimer m_deadline;
    QDate m_today;
    QList<NbpTable> m_stored;
    std::function<void(const QList<NbpTable> &)> m_onStored;
    QStringList m_notStored; // what was said of each refused answer and each table not stored
    bool m_answered = false; // the bank sent tables for some request
};

} // namespace wx::nbp
