#pragma once
// What the download buttons of the NBP windows do, shared by the rate window's
// NBP page and the NBP tables window.

#include "src/trading/rates/nbp/INbpDownloads.h"

#include <QDate>

#include <functional>
#include <optional>

namespace wx::trading {

enum class NbpDownloadButton { CurrentTable, TodaysTable, CurrentMonth, PreviousMonth, CurrentQuarter, PreviousQuarter };

// Runs the button's download. Returns the date the rate window then shows:
// today, the first day of the current month, the last day of the previous
// month or quarter; none for the current table and the current quarter.
std::optional<QDate> RunNbpDownloadButton(INbpDownloads &downloads, NbpDownloadButton button, const QDate &today);

// Tells an unsuccessful last download ("Nie pobrano tabel NBP " and the error on
// the next line, button "Anuluj"; "Zapisano tabel NBP: n. Pozostałych nie
// pobrano:" when it stored some); true when it succeeded.
bool ReportNbpDownloadResult(const INbpDownloads &downloads);

// The value-threshold rule's download: the current table, true when it
// succeeded; without downloads nothing is fetched.
std::function<bool()> CurrentTableDownload(INbpDownloads *downloads);

// The busy text of the NBP tables window.
inline const QString kNbpBusyText = QStringLiteral("Pobieranie tabel danych z NBP");

} // namespace wx::trading
