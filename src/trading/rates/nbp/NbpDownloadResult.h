#pragma once
// What a run of the NBP downloader left: the result files in the folder the
// program gives it. "error.txt" (its text is the error) wins over
// "last_download.json" (an array of the stored tables with their "no",
// "effectiveDate" and "table"); with neither the run failed with
// "Brak pliku " and the JSON file's path. Beside an error the array lists the
// tables stored before or besides what failed; the downloader lists them after
// each answer, so a run stopped from outside leaves them too.

#include <QList>
#include <QString>
#include <QStringList>

namespace wx::trading {

struct TNbpTable {
    QString Number;
    QString EffectiveDate;
    QString TableKind;
};

class TNbpTables {
public:
    void Add(const TNbpTable &table);
    const QList<TNbpTable> &Items() const { return m_items; }
    // The tables' effective dates, sorted.
    const QStringList &Dates() const { return m_dates; }

private:
    QList<TNbpTable> m_items;
    QStringList m_dates;
};

struct TNBPDownloadResult {
    bool Success = false;
    // The stored tables, after a failure too.
    TNbpTables Tables;
    QString ErrorMessage;

    // A failed run that still stored tables.
    bool StoredSome() const { return !Tables.Items().isEmpty(); }
};

inline constexpr auto kNbpResultJsonName = "last_download.json";
inline constexpr auto kNbpErrorFileName = "error.txt";

TNBPDownloadResult ReadNbpDownloadResult(const QString &folder);
// The tables "last_download.json" lists; none when it is missing or damaged.
TNbpTables ReadStoredNbpTables(const QString &folder);

} // namespace wx::trading
