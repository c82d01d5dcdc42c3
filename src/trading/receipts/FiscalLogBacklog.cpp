/*
 * A backlog of fiscal log rows is kept as semicolon-separated lines in one file. Add reads the
 * whole file, appends one entry and rewrites it. Flush reads all entries, inserts each one the
 * database lacks, and rewrites the file with only the entries whose database calls threw.
 */
#include "src/trading/receipts/FiscalLogBacklog.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "src/trading/receipts/TFiscalLogDb.h"

#include <QDir>
#include <QFile>

namespace wx::trading {

FiscalLogBacklog::FiscalLogBacklog(const QString &supportFolder)
    : m_path(QDir(supportFolder).filePath(QString::fromLatin1(kFileName)))
{
}

std::vector<FiscalLogEntry> FiscalLogBacklog::Entries() const
{
    std::vector<FiscalLogEntry> entries;
    QFile file(m_path);
    // A missing or unreadable file counts as an empty backlog.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // date;desk;number;status
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(';');
        // Lines without exactly four fields, or with an invalid ISO date, are skipped rather than
        // failing the read.
        if (fields.size() != 4)
            continue;
        FiscalLogEntry entry;
        entry.date = QDate::fromString(QString::fromLatin1(fields[0]), Qt::ISODate);
        entry.desk = fields[1].toInt();
        entry.number = fields[2].toInt();
        entry.fiscal = fields[3].toInt() == 1;
        if (entry.date.isValid())
            entries.push_back(entry);
    }
    return entries;
}

bool FiscalLogBacklog::write(const std::vector<FiscalLogEntry> &entries) const
{
    if (entries.empty())
        return !QFile::exists(m_path) || QFile::remove(m_path);
    QByteArray text;
    for (const FiscalLogEntry &entry : entries)
        text += QStringLiteral("%1;%2;%3;%4\n")
                    .arg(entry.date.toString(Qt::ISODate))
                    .arg(entry.desk)
                    .arg(entry.number)
                    .arg(entry.fiscal ? 1 : 0)
                    .toLatin1();
    // A failed write is logged and reported as false instead of throwing.
    try {
        writeFileAtomically(m_path, text);
        return true;
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("FISCAL_LOG"));
        return false;
    }
}

bool FiscalLogBacklog::Add(const FiscalLogEntry &entry)
{
    // Entries are appended without checking for duplicates; Flush's existence check keeps repeats
    // out of the database.
    std::vector<FiscalLogEntry> entries = Entries();
    entries.push_back(entry);
    return write(entries);
}

void FiscalLogBacklog::Flush(TFiscalLogDb &log)
{
    const std::vector<FiscalLogEntry> entries = Entries();
    if (entries.empty())
        return;
    std::vector<FiscalLogEntry> kept;
    for (const FiscalLogEntry &entry : entries) {
        try {
            // The existence check lets a flush run again after a partial one without inserting a
            // row twice.
            if (!log.Exists(entry.desk, entry.number, entry.date))
                log.Insert(entry.desk, entry.number, entry.fiscal, entry.date);
        } catch (const std::exception &e) {
            LogException(nullptr, e, QStringLiteral("FISCAL_LOG"));
            kept.push_back(entry);
        }
    }
    // When every entry was taken, the empty list removes the file; the result of the write is not
    // checked.
    write(kept);
}

} // namespace wx::trading
