#pragma once
// The downloads of the NBP fixing tables that windows and rules start: each runs
// the downloader and keeps its result until the next run.

#include "src/trading/rates/nbp/NbpDownloadResult.h"

#include <QDate>

namespace wx::trading {

class INbpDownloads {
public:
    virtual ~INbpDownloads() = default;
    // The tables of every day from `from` to `to`.
    virtual void DownloadNbpTables(const QDate &from, const QDate &to) = 0;
    // The tables of `today`.
    virtual void DownloadTodaysNbpTable(const QDate &today) = 0;
    // The bank's current tables.
    virtual void DownloadCurrentNbpTable() = 0;
    // The result of the last run (LastNbpDownloadResult); unsuccessful before the first.
    virtual const TNBPDownloadResult &LastNbpDownloadResult() const = 0;
};

} // namespace wx::trading
