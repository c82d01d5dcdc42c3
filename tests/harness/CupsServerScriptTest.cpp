// scripts/cups-server.sh: two test runs on one machine each get a CUPS
// scheduler of their own, and one run stopping its scheduler leaves the
// other's serving.

#include "support/HangLimit.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts a first scheduler in the background, then a second one; stops the
// first and checks that the second still serves its queue, then that stopping
// the second ends it. Exits non-zero when something fails, mostly saying what.
const char *const kTwoRuns = R"sh(
set -euo pipefail # as in scripts/test.sh
source "$1/scripts/cups-server.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
serves() { lpstat -h "$WX_CUPS_SERVER" -p "$WX_CUPS_QUEUE" >/dev/null 2>&1; }
(
  start_cups_server
  echo "$WX_CUPS_SERVER" >"$work/first-up"
  while [ ! -e "$work/stop-first" ]; do sleep 0.1; done
  stop_cups_server
) &
first=$!
until [ -e "$work/first-up" ]; do
  kill -0 "$first" 2>/dev/null || { echo "the first scheduler did not start"; exit 1; }
  sleep 0.1
done
start_cups_server
[ "$(cat "$work/first-up")" != "$WX_CUPS_SERVER" ] || { echo "both runs got one scheduler"; exit 1; }
touch "$work/stop-first"
wait "$first"
serves || { echo "stopping the first run's scheduler stopped the second's"; exit 1; }
stopped="$(declare -p WX_CUPS_SERVER WX_CUPS_QUEUE)"
stop_cups_server
eval "$stopped"
serves && { echo "the second scheduler still serves after its stop"; exit 1; }
exit 0
)sh";

TEST(CupsServerScript, TwoRunsSideBySideEachStopOnlyTheirOwnScheduler)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QString::fromUtf8(kTwoRuns), QStringLiteral("bash"),
                                              QStringLiteral(WX_SOURCE_DIR)});
    ASSERT_TRUE(shell.waitForFinished(wx::test::kHangLimitMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
}

} // namespace
