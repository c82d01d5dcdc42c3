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
    if (readFile(dir.filePath(QLatin1String(kNbpErrorFileName)), bytes)) {
        result.ErrorMessage = QString::fromUtf8(bytes);
        return result;
    }
    const QString jsonPath = dir.filePath(QLatin1String(kNbpResultJsonName));
    if (!readFile(jsonPath, bytes)) {
        result.ErrorMessage = QStringLiteral("Brak pliku ") + QDir::toNativeSeparators(jsonPath);
        return result;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // A success file that cannot be read tells nothing of the tables.
        result.ErrorMessage = QStringLiteral("Niepoprawny plik ") + QDir::toNativeSeparators(jsonPath);
        return result;
    }
    result.Success = true;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject table = value.toObject();
        result.Tables.Add({table.value(QLatin1String("no")).toString(),
                           table.value(QLatin1String("effectiveDate")).toString(),
                           table.value(QLatin1String("table")).toString()});
    }
    return result;
}

} // namespace wx::trading
