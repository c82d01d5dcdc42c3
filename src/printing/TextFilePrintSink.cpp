/*
 * Print and Preview both go through append. It builds the whole job as one text: a header line
 * with the job's settings, each line of the job ended by LF, and an end line. It then opens the
 * file in append mode for that job and writes the text as UTF-8, so the jobs of successive calls
 * pile up in the order they came.
 */
#include "src/printing/TextFilePrintSink.h"

#include "lib/base/Exceptions.h"

#include <QFile>

#include <utility>

namespace wx::core {

TextFilePrintSink::TextFilePrintSink(QString path) : m_path(std::move(path)) {}

void TextFilePrintSink::Print(const TextPrintJob &job)
{
    append(QStringLiteral("Print"), job);
}

void TextFilePrintSink::Preview(const TextPrintJob &job)
{
    append(QStringLiteral("Preview"), job);
}

void TextFilePrintSink::append(const QString &what, const TextPrintJob &job)
{
    QString text = QStringLiteral("--- %1 \"%2\" printer=\"%3\" textMode=%4 noFeed=%5 feedLines=%6 reverseFeed=%7 codePage=%8\n")
                       .arg(what, job.title, job.printerName)
                       .arg(int(job.textMode))
                       .arg(int(job.noFeed))
                       .arg(job.feedLines)
                       .arg(job.reverseFeed)
                       .arg(job.codePage);
    for (const QString &line : job.lines)
        text += line + QLatin1Char('\n');
    text += QStringLiteral("--- end\n");

    QFile file(m_path);
    // The file is opened anew for each job and closed when `file` leaves scope. A failed open and
    // a failed write both throw, with Qt's error string.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(text.toUtf8()) < 0)
        throw InOutError(QStringLiteral("Cannot write the print file %1: %2").arg(m_path, file.errorString()));
}

} // namespace wx::core
