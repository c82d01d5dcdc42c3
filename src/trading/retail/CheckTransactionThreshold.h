#pragma once
// The value-threshold rule for GIIF: an operation whose PLN value reaches the
// threshold (an amount in a foreign currency converted at the newest NBP
// fixing) is refused or must be registered, as setting 83 says. Each call
// reads the settings and the fixing again, outside any write transaction.

#include "lib/base/Money.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>

namespace wx::core {
class ISqlDataHelper;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class INbpDownloads;

// The rule's results.
inline constexpr quint8 kThresholdNoRate = 0;   // no fixing of the threshold currency: not applied
inline constexpr quint8 kThresholdPassed = 1;   // rule off, or below the threshold
inline constexpr quint8 kThresholdRefused = 2;  // refused, or the cashier stopped
inline constexpr quint8 kThresholdRegister = 3; // at or above, the cashier goes on: GIIF registration required

// What a download of the current NBP table brought: whether a table was
// fetched, and the downloader's error when none was. A plain yes or no converts
// to it (no error text).
struct NbpTableFetch {
    NbpTableFetch(bool fetched, QString error = {}) : fetched(fetched), error(std::move(error)) {}
    bool fetched;
    QString error;
};

// Fetches the current NBP table into CURRENCYFIXING.
using NbpTableDownload = std::function<NbpTableFetch()>;

// The download offered while the program has no NBP downloader: nothing can be
// fetched.
NbpTableFetch NoNbpTableDownload();
// The current table through the downloads, with the last run's error; without
// downloads nothing is fetched.
NbpTableDownload CurrentNbpTableFetch(INbpDownloads *downloads);

// Runs the download while a notice with the text is shown; the window layer
// passes its information window (RunWithInfo).
using DownloadNotice = std::function<void(const QString &text, const std::function<void()> &work)>;

// Runs the work without a notice.
void RunWithoutNotice(const QString &text, const std::function<void()> &work);

// When the cashier asked for the missing table and the rule still has no rate
// (the download failed, or brought no rate of the threshold currency), the rule
// is skipped as before (kThresholdNoRate), but the cashier is told why and that
// the threshold was not checked, so that the transaction can be registered by
// hand.
quint8 CheckTransactionThreshold(Money value, core::ISqlDataHelper &sql, const core::TAppParams &params,
                                 const NbpTableDownload &download = NoNbpTableDownload,
                                 const DownloadNotice &notice = RunWithoutNotice);

} // namespace wx::trading
