#pragma once
// A stand-in for the NBP downloads: records each call as text ("from to",
// "today <date>", "current") and answers with `result`; `during` runs inside
// each call, as the downloader's work would.

#include "src/trading/rates/nbp/INbpDownloads.h"

#include <QStringList>

#include <functional>

namespace wx::test {

class RecordingNbpDownloads : public trading::INbpDownloads {
public:
    void DownloadNbpTables(const QDate &from, const QDate &to) override
    {
        record(from.toString(Qt::ISODate) + QLatin1Char(' ') + to.toString(Qt::ISODate));
    }
    void DownloadTodaysNbpTable(const QDate &today) override
    {
        record(QStringLiteral("today ") + today.toString(Qt::ISODate));
    }
    void DownloadCurrentNbpTable() override { record(QStringLiteral("current")); }
    const trading::TNBPDownloadResult &LastNbpDownloadResult() const override { return result; }

    QStringList calls;
    trading::TNBPDownloadResult result;
    std::function<void()> during;

private:
    void record(const QString &call)
    {
        calls << call;
        if (during)
            during();
    }
};

} // namespace wx::test
