#pragma once
// The value-threshold rule for GIIF: an operation whose PLN value reaches the
// threshold (an amount in a foreign currency converted at the newest NBP
// fixing) is refused or must be registered, as setting 83 says. Each call
// reads the settings and the fixing again, outside any write transaction.

#include "lib/base/Money.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace wx::core {
class ISqlDataHelper;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

// The rule's results.
inline constexpr quint8 kThresholdNoRate = 0;   // no fixing of the threshold currency: not applied
inline constexpr quint8 kThresholdPassed = 1;   // rule off, or below the threshold
inline constexpr quint8 kThresholdRefused = 2;  // refused, or the cashier stopped
inline constexpr quint8 kThresholdRegister = 3; // at or above, the cashier goes on: GIIF registration required

// Fetches the current NBP table into CURRENCYFIXING; returns whether a table
// was fetched.
using NbpTableDownload = std::function<bool()>;

// The download offered while the program has no NBP downloader: nothing can be
// fetched.
bool NoNbpTableDownload();

// Runs the download while a notice with the text is shown; the window layer
// passes its information window (RunWithInfo).
using DownloadNotice = std::function<void(const QString &text, const std::function<void()> &work)>;

// Runs the work without a notice.
void RunWithoutNotice(const QString &text, const std::function<void()> &work);

quint8 CheckTransactionThreshold(Money value, core::ISqlDataHelper &sql, const core::TAppParams &params,
                                 const NbpTableDownload &download = NoNbpTableDownload,
                                 const DownloadNotice &notice = RunWithoutNotice);

} // namespace wx::trading
