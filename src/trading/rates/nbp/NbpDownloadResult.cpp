#include "src/trading/rates/nbp/NbpDownloadResult.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace wx::trading {

namespace {

// The downloader's files are small; a bigger one is not its.
constexpr qint64 kMaxResultBytes = 2 * 1024 * 1024;

bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.read(kMaxResultBytes);
    return true;
}

// Adds the tables of the JSON file; false, adding none, when it is not an array.
bool readTables(const QByteArray &bytes, TNbpTables &tables)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject table = value.toObject();
        tables.Add({table.value(QLatin1String("no")).toString(), table.value(QLatin1String("effectiveDate")).toString(),
                    table.value(QLatin1String("table")).toString()});
    }
    return true;
}

} // namespace

void TNbpTables::Add(const TNbpTable &table)
{
    m_items.append(table);
    m_dates.insert(std::upper_bound(m_dates.begin(), m_dates.end(), table.EffectiveDate), table.EffectiveDate);
}

TNBPDownloadResult ReadNbpDownloadResult(const QString &folder)
{
    const QDir dir(folder);
    TNBPDownloadResult result;
    QByteArray bytes;
    const QString jsonPath = dir.filePath(QLatin1String(kNbpResultJsonName));
    if (readFile(dir.filePath(QLatin1String(kNbpErrorFileName)), bytes)) {
        result.ErrorMessage = QString::fromUtf8(bytes);
        // The tables stored beside the failure, when it lists them.
        if (readFile(jsonPath, bytes))
            readTables(bytes, result.Tables);
        return result;
    }
    if (!readFile(jsonPath, bytes)) {
        result.ErrorMessage = QStringLiteral("Brak pliku ") + QDir::toNativeSeparators(jsonPath);
        return result;
    }
    // A success file that cannot be read tells nothing of the tables.
    if (!readTables(bytes, result.Tables)) {
        result.ErrorMessage = QStringLiteral("Niepoprawny plik ") + QDir::toNativeSeparators(jsonPath);
        return result;
    }
    result.Success = true;
    return result;
}

TNbpTables ReadStoredNbpTables(const QString &folder)
{
    TNbpTables tables;
    QByteArray bytes;
    if (readFile(QDir(folder).filePath(QLatin1String(kNbpResultJsonName)), bytes) && !readTables(bytes, tables))
        return {};
    return tables;
}

} // namespace wx::trading
