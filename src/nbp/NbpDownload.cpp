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

// The tables one request asked for, as "Nie zapisano ..." names them.
QString requestedTables(const QString &kind, const std::optional<DatePeriod> &part)
{
    if (!part)
        return QStringLiteral("aktualnej tabeli %1").arg(kind);
    if (part->from == part->to)
        return QStringLiteral("tabel %1 z dnia %2").arg(kind, isoDate(part->from));
    return QStringLiteral("tabel %1 z okresu od %2 do %3").arg(kind, isoDate(part->from), isoDate(part->to));
}

} // namespace

void NbpDownload::Run(const std::optional<DatePeriod> &period)
{
    m_answered = false;
    m_refused.clear();
    try {
        for (const char *kindName : {"A", "B", "C"}) {
            const QString kind = QString::fromLatin1(kindName);
            if (!period) {
                fetchAndStore(kind, std::nullopt);
                continue;
            }
            for (const DatePeriod &part : SplitPeriod(period->from, period->to))
                fetchAndStore(kind, part);
        }
    } catch (const std::exception &e) {
        // The answers refused before the failure are told with it.
        fail((m_refused + QStringList{QString::fromUtf8(e.what())}).join(QLatin1Char('\n')));
    }
    if (!m_refused.isEmpty())
        fail(m_refused.join(QLatin1Char('\n')));
    if (!m_answered)
        noTables(period);
}

void NbpDownload::fetchAndStore(const QString &kind, const std::optional<DatePeriod> &part)
{
    const FetchAnswer answer = m_fetcher.Fetch(kind, part, m_deadline);
    if (!answer.body)
        return;
    m_answered = true;
    // The whole answer is checked before its first table is stored.
    QList<NbpTable> tables;
    try {
        tables = ParseNbpTables(*answer.body, kind, part, m_today);
    } catch (const MalformedAnswer &e) {
        m_refused << QStringLiteral("Nie zapisano %1. %2").arg(requestedTables(kind, part), QString::fromUtf8(e.what()));
        return;
    }
    FixingStore store(m_database, m_deadline);
    QList<NbpTable> stored;
    try {
        stored = store.Store(tables);
    } catch (const db::DbError &e) {
        // The engine's words are for the log; the program's window tells it in Polish.
        qWarning().noquote() << "nbp-downloader: tables not stored:" << e.what();
        fail(QStringLiteral("Nie zapisano tabel NBP: baza danych odmówiła zapisu."));
    }
    for (const NbpTable &table : stored)
        m_stored.append({table.kind, table.number, table.effectiveDate, {}});
}

} // namespace wx::nbp
