/*
 * Maps each NBP download button to a call on INbpDownloads and returns the date the rate window
 * should move to. It also reports the last download's outcome to the user. A third function wraps
 * the current-table download as a callback that returns success. All three act only through the
 * interface, so any INbpDownloads implementation can stand behind them.
 */
#include "src/trading/rates/nbp/NbpDownloadButtons.h"

#include "lib/base/OvMsgBox.h"
#include "src/trading/rates/nbp/NbpPeriods.h"

namespace wx::trading {

std::optional<QDate> RunNbpDownloadButton(INbpDownloads &downloads, NbpDownloadButton button, const QDate &today)
{
    // Every period button downloads all tables from the period's from date to its to date.
    const auto period = [&downloads](const NbpPeriod &chosen) { downloads.DownloadNbpTables(chosen.from, chosen.to); };
    switch (button) {
    case NbpDownloadButton::CurrentTable:
        downloads.DownloadCurrentNbpTable();
        return std::nullopt;
    case NbpDownloadButton::TodaysTable:
        downloads.DownloadTodaysNbpTable(today);
        return today;
    case NbpDownloadButton::CurrentMonth:
        period(CurrentMonthPeriod(today));
        // The period is computed again from the same today for the returned date.
        return CurrentMonthPeriod(today).from;
    case NbpDownloadButton::PreviousMonth:
        period(PreviousMonthPeriod(today));
        return PreviousMonthPeriod(today).to;
    case NbpDownloadButton::CurrentQuarter:
        period(CurrentQuarterPeriod(today));
        return std::nullopt;
    case NbpDownloadButton::PreviousQuarter:
        period(PreviousQuarterPeriod(today));
        return PreviousQuarterPeriod(today).to;
    }
    // Reached only for a value that none of the cases above matches.
    return std::nullopt;
}

bool ReportNbpDownloadResult(const INbpDownloads &downloads)
{
    // Starts no download; it reads the result kept from the last run.
    const TNBPDownloadResult &result = downloads.LastNbpDownloadResult();
    if (result.Success)
        return true;
    // Tables stored besides the failure are in the database and in the window:
    // "Nie pobrano" would tell the cashier nothing came.
    const QString heading = result.StoredSome()
                                ? QStringLiteral("Zapisano tabel NBP: %1. Pozostałych nie pobrano:\n")
                                      .arg(result.Tables.Items().size())
                                : QStringLiteral("Nie pobrano tabel NBP \n");
    MsgDlg(heading + result.ErrorMessage, MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
    return false;
}

std::function<bool()> CurrentTableDownload(INbpDownloads *downloads)
{
    // A null pointer yields a callback that always returns false and fetches nothing.
    if (!downloads)
        return [] { return false; };
    return [downloads] {
        downloads->DownloadCurrentNbpTable();
        // Success is read from the result the call above has just left.
        return downloads->LastNbpDownloadResult().Success;
    };
}

} // namespace wx::trading
