/*
 * Writes and removes the downloader's two result files in the folder it is given. Writing goes
 * through writeFileAtomically. A file is removed only if it is present.
 */
#include "src/nbp/ResultFiles.h"

#include "lib/base/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wx::nbp {

namespace {

QString pathIn(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

bool removeIfPresent(const QString &path)
{
    // An absent file counts as removed, so a first run in an empty folder succeeds; false only
    // when a present file cannot be deleted.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace

bool RemoveResultFiles(const QString &folder)
{
    // Both removals run before the results are combined, so a failure on the first does not skip
    // the second.
    const bool json = removeIfPresent(pathIn(folder, kResultJsonName));
    const bool error = removeIfPresent(pathIn(folder, kErrorFileName));
    return json && error;
}

void WriteStoredTablesFile(const QString &folder, const QList<NbpTable> &tables)
{
    QJsonArray array;
    // Only each table's number, date and kind go into the listing, not its rates; an empty list
    // writes "[]".
    for (const NbpTable &table : tables)
        array.append(QJsonObject{{QStringLiteral("no"), table.number},
                                 {QStringLiteral("effectiveDate"), table.effectiveDate.toString(Qt::ISODate)},
                                 {QStringLiteral("table"), table.kind}});
    writeFileAtomically(pathIn(folder, kResultJsonName), QJsonDocument(array).toJson());
}

void WriteErrorFile(const QString &folder, const QString &text)
{
    writeFileAtomically(pathIn(folder, kErrorFileName), text.toUtf8());
}

QString UnfinishedRunText()
{
    return QStringLiteral("Program pobierający tabele NBP przerwał pracę przed końcem pobierania.");
}

bool RemoveErrorFile(const QString &folder)
{
    return removeIfPresent(pathIn(folder, kErrorFileName));
}

} // namespace wx::nbp
