#pragma once
// The downloader's command line: the database's host (empty for a local
// database), its path and the user, then optionally " -f " and the first and
// " -t " and the last day of a period ("YYYY-MM-DD"); no period means the
// current tables. The password and the rest come from the environment, so that
// no secret shows in the process list:
//   WX_NBP_DB_PASSWORD    the database password
//   WX_NBP_RESULT_FOLDER  where the result files go
//   WX_NBP_API_ADDRESS    the root of the bank's web API
//   WX_NBP_TIMEOUT_MS     the longest one table's answer may take, from the
//                         request to its last byte (default 30000)
//   WX_NBP_DEADLINE_MS    the longest the whole run may take (default 120000);
//                         the program stops a downloader that runs longer

#include "src/nbp/NbpPeriodSplit.h"

#include "platform/db/ConnectionParams.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <optional>

namespace wx::nbp {

inline constexpr auto kPasswordVariable = "WX_NBP_DB_PASSWORD";
inline constexpr auto kResultFolderVariable = "WX_NBP_RESULT_FOLDER";
inline constexpr auto kApiAddressVariable = "WX_NBP_API_ADDRESS";
inline constexpr auto kTimeoutVariable = "WX_NBP_TIMEOUT_MS";
inline constexpr auto kDeadlineVariable = "WX_NBP_DEADLINE_MS";
inline constexpr int kDefaultTableTimeoutMs = 30000;
inline constexpr int kDefaultRunDeadlineMs = 120000;

struct DownloaderArguments {
    db::ConnectionParams connection;
    std::optional<DatePeriod> period;
    QString resultFolder;
    QString apiAddress;
    int timeoutMs = kDefaultTableTimeoutMs;
    int runDeadlineMs = kDefaultRunDeadlineMs;
};

// The arguments without the program's name. std::invalid_argument with a Polish
// text when they are not as above.
DownloaderArguments ParseDownloaderArguments(const QStringList &arguments, const QProcessEnvironment &environment);

} // namespace wx::nbp
