/*
 * Runs one download of tables A, B and C, either the current ones or every part of a period that
 * SplitPeriod gives, one request at a time through fetchAndStore. fetchAndStore fetches through
 * NbpFetcher, checks the answer with ParseNbpTables and stores it with a FixingStore that shares
 * the run's deadline. A malformed answer, and each C table not stored, goes into m_notStored while
 * the run goes on. Any other exception ends Run with those lines, the failure and the requests
 * left unasked. m_answered tells a run where the bank sent nothing from one whose answers were
 * refused.
 */
#include "src/nbp/NbpDownload.h"

#include "src/nbp/FixingStore.h"
#include "src/nbp/NbpTableJson.h"

#include "platform/db/DbError.h"

#include <QDebug>

#include <stdexcept>

namespace wx::nbp {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The bank answered "no table" for every kind and every part of the request.
[[noreturn]] void noTables(const std::optional<DatePeriod> &period)
{
    if (!period)
        fail(QStringLiteral("Serwer NBP nie podał aktualnych tabel kursów."));
    if (period->from == period->to)
        fail(QStringLiteral("NBP nie opublikował tabel kursów z dnia %1.").arg(isoDate(period->from)));
    fail(QStringLiteral("NBP nie opublikował tabel kursów z okresu od %1 do %2.")
             .arg(isoDate(period->from), isoDate(period->to)));
}

QString daysOf(const QDate &from, const QDate &to)
{
    if (from == to)
        return QStringLiteral("z dnia %1").arg(isoDate(from));
    return QStringLiteral("z okresu od %1 do %2").arg(isoDate(from), isoDate(to));
}

// The tables one request asked for, as "Nie zapisano ..." names them.
QString requestedTables(const QString &kind, const std::optional<DatePeriod> &part)
{
    if (!part)
        return QStringLiteral("aktualnej tabeli %1").arg(kind);
    return QStringLiteral("tabel %1 %2").arg(kind, daysOf(part->from, part->to));
}

// "A", "A i B", "A, B i C".
QString kindList(const QStringList &kinds)
{
    // One kind is joined as itself; {"A", "B", "C"} gives "A, B i C".
    if (kinds.size() < 2)
        return kinds.join(QString());
    return kinds.mid(0, kinds.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" i ") + kinds.last();
}

} // namespace

void NbpDownload::Run(const std::optional<DatePeriod> &period)
{
    // These two record only this run's findings; m_stored is not reset here.
    m_answered = false;
    m_notStored.clear();
    QList<Request> requests;
    // A comes before C so that C's buy and sell rates find the day's average rows already stored.
    for (const char *kindName : {"A", "B", "C"}) {
        const QString kind = QString::fromLatin1(kindName);
        if (!period) {
            requests.append({kind, std::nullopt});
            continue;
        }
        // Requests are grouped by kind: all of A's parts, then B's, then C's.
        for (const DatePeriod &part : SplitPeriod(period->from, period->to))
            requests.append({kind, part});
    }
    for (qsizetype i = 0; i < requests.size(); ++i) {
        try {
            fetchAndStore(requests.at(i));
        } catch (const std::exception &e) {
            // What was not stored before the failure is told with it, and what
            // the run did not ask for after it.
            QStringList lines = m_notStored;
            lines << QString::fromUtf8(e.what());
            // The failed request is named by the failure's own text, so only the requests after it
            // are listed.
            const QString notAsked = notAskedText(requests.mid(i + 1), period);
            if (!notAsked.isEmpty())
                lines << notAsked;
            fail(lines.join(QLatin1Char('\n')));
        }
    }
    // Refused answers fail the run only after every request has been asked.
    if (!m_notStored.isEmpty())
        fail(m_notStored.join(QLatin1Char('\n')));
    // Reached only when every request got the bank's 404.
    if (!m_answered)
        noTables(period);
}

QString NbpDownload::notAskedText(const QList<Request> &notAsked, const std::optional<DatePeriod> &period)
{
    if (notAsked.isEmpty())
        return {};
    QStringList kinds;
    for (const Request &request : notAsked) {
        if (!kinds.contains(request.kind))
            kinds << request.kind;
    }
    if (!period) {
        return kinds.size() == 1 ? QStringLiteral("Nie pytano o aktualną tabelę %1.").arg(kinds.first())
                                 : QStringLiteral("Nie pytano o aktualne tabele %1.").arg(kindList(kinds));
    }
    // The kind whose request failed may have later parts of the period left.
    QStringList phrases;
    const Request &first = notAsked.first();
    // Example: with parts P1 and P2, a failure on A's P1 leaves A's P2 first. P2 does not start
    // where the period does, so it reads "tabele A" from P2's start to the period's end, and A
    // leaves the kind list. The rest then reads "tabele B i C" for the whole period, joined with "
    // ani o ".
    if (first.part->from != period->from) {
        phrases << QStringLiteral("tabele %1 %2").arg(first.kind, daysOf(first.part->from, period->to));
        kinds.removeFirst();
    }
    if (!kinds.isEmpty())
        phrases << QStringLiteral("tabele %1 %2").arg(kindList(kinds), daysOf(period->from, period->to));
    return QStringLiteral("Nie pytano o %1.").arg(phrases.join(QStringLiteral(" ani o ")));
}

void NbpDownload::fetchAndStore(const Request &request)
{
    const QString &kind = request.kind;
    const std::optional<DatePeriod> &part = request.part;
    FetchAnswer answer;
    try {
        // Network and deadline failures are retold with the tables the request asked for.
        answer = m_fetcher.Fetch(kind, part, m_deadline);
    } catch (const std::exception &e) {
        fail(QStringLiteral("Nie pobrano %1. %2").arg(requestedTables(kind, part), QString::fromUtf8(e.what())));
    }
    // No body is the bank's 404: no table for this request, which is not a failure here.
    if (!answer.body)
        return;
    // Set before parsing, so a refused answer still counts as the bank having answered.
    m_answered = true;
    // The whole answer is checked before its first table is stored.
    QList<NbpTable> tables;
    try {
        tables = ParseNbpTables(*answer.body, kind, part, m_today);
    } catch (const MalformedAnswer &e) {
        m_notStored << QStringLiteral("Nie zapisano %1. %2").arg(requestedTables(kind, part), QString::fromUtf8(e.what()));
        return;
    }
    // StoreDeadlineExceeded is not a DbError, so it reaches Run's catch with its own Polish text.
    FixingStore store(m_database, m_deadline);
    StoredAnswer stored;
    try {
        stored = store.Store(tables);
    } catch (const db::DbError &e) {
        // The engine's words are for the log; the program's window tells it in Polish.
        qWarning().noquote() << "nbp-downloader: tables not stored:" << e.what();
        // The engine's message goes only to the log.
        fail(QStringLiteral("Nie zapisano tabel NBP: baza danych odmówiła zapisu."));
    }
    for (const NotStoredTable &table : stored.notStored)
        m_notStored << QStringLiteral("Nie zapisano tabeli %1 %2 z dnia %3: %4.")
                           .arg(table.table.kind, table.table.number, isoDate(table.table.effectiveDate), table.why);
    // An answer with nothing stored does not call the callback.
    if (stored.stored.isEmpty())
        return;
    for (const NbpTable &table : stored.stored)
        m_stored.append({table.kind, table.number, table.effectiveDate, {}});
    // The callback gets every table stored so far in this object, not only this answer's tables.
    if (m_onStored)
        m_onStored(m_stored);
}

} // namespace wx::nbp
