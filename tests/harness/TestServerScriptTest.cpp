// scripts/firebird-server.sh: two test runs on one machine each get a server of
// their own, and one run stopping its server leaves the other's serving.

#include "support/HangLimit.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts a first server in the background, then a second one; stops the first
// and checks that the second still serves, then that stopping the second ends
// it. Exits non-zero when something fails, mostly saying what.
const char *const kTwoRuns = R"sh(
set -euo pipefail # as in scripts/test.sh
source "$1/scripts/firebird-server.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
serves() {
  ISC_USER="$WX_FB_USER" ISC_PASSWORD="$WX_FB_PASSWORD" \
    fbsvcmgr "$WX_FB_SERVER${WX_FB_PORT:+/$WX_FB_PORT}:service_mgr" info_server_version >/dev/null 2>&1
}
# Called as scripts/test.sh calls them, so that errexit applies inside.
(
  start_firebird_server
  touch "$work/first-up"
  while [ ! -e "$work/stop-first" ]; do sleep 0.1; done
  stop_firebird_server
) &
first=$!
until [ -e "$work/first-up" ]; do
  kill -0 "$first" 2>/dev/null || { echo "the first server did not start"; exit 1; }
  sleep 0.1
done
start_firebird_server
touch "$work/stop-first"
wait "$first"
serves || { echo "stopping the first run's server stopped the second's"; exit 1; }
stopped="$(declare -p WX_FB_SERVER WX_FB_PORT WX_FB_USER WX_FB_PASSWORD)"
stop_firebird_server
eval "$stopped"
serves && { echo "the second server still serves after its stop"; exit 1; }
exit 0
)sh";

TEST(TestServerScript, TwoRunsSideBySideEachStopOnlyTheirOwnServer)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QString::fromUtf8(kTwoRuns), QStringLiteral("bash"),
                                              QStringLiteral(WX_SOURCE_DIR)});
    ASSERT_TRUE(shell.waitForFinished(wx::test::kHangLimitMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
}

} // namespace
