// scripts/firebird-server.sh and scripts/cups-server.sh: two test runs on one
// machine each get a server of their own, and one run stopping its server
// leaves the other's serving.

#include "support/HangLimit.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts a first server in the background, then a second one; stops the first
// and checks that the second still serves, then that stopping the second ends
// it. Exits non-zero when something fails, mostly saying what. Arguments: the
// source folder, the script, its start and stop functions, the check that the
// server serves, the variables that check reads.
const char *const kTwoRuns = R"sh(
set -euo pipefail # as in scripts/test.sh
source "$1/scripts/$2"
start="$3" stop="$4" check="$5" vars="$6"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
serves() { eval "$check" >/dev/null 2>&1; }
# Called as scripts/test.sh calls them, so that errexit applies inside.
(
  "$start"
  touch "$work/first-up"
  while [ ! -e "$work/stop-first" ]; do sleep 0.1; done
  "$stop"
) &
first=$!
until [ -e "$work/first-up" ]; do
  kill -0 "$first" 2>/dev/null || { echo "the first server did not start"; exit 1; }
  sleep 0.1
done
"$start"
touch "$work/stop-first"
wait "$first"
serves || { echo "stopping the first run's server stopped the second's"; exit 1; }
stopped="$(declare -p $vars)"
"$stop"
eval "$stopped"
serves && { echo "the second server still serves after its stop"; exit 1; }
exit 0
)sh";

struct ServerScript {
    const char *script;
    const char *start;
    const char *stop;
    const char *serves;
    const char *vars;
};

const ServerScript kServerScripts[] = {
    {"firebird-server.sh", "start_firebird_server", "stop_firebird_server",
     R"(ISC_USER="$WX_FB_USER" ISC_PASSWORD="$WX_FB_PASSWORD" fbsvcmgr "$WX_FB_SERVER${WX_FB_PORT:+/$WX_FB_PORT}:service_mgr" info_server_version)",
     "WX_FB_SERVER WX_FB_PORT WX_FB_USER WX_FB_PASSWORD"},
    {"cups-server.sh", "start_cups_server", "stop_cups_server", R"(lpstat -h "$WX_CUPS_SERVER" -p "$WX_CUPS_QUEUE")",
     "WX_CUPS_SERVER WX_CUPS_QUEUE"},
};

TEST(TestServerScript, TwoRunsSideBySideEachStopOnlyTheirOwnServer)
{
    for (const ServerScript &s : kServerScripts) {
        SCOPED_TRACE(s.script);
        QProcess shell;
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("/bin/bash"),
                    {QStringLiteral("-c"), QString::fromUtf8(kTwoRuns), QStringLiteral("bash"),
                     QStringLiteral(WX_SOURCE_DIR), QString::fromUtf8(s.script), QString::fromUtf8(s.start),
                     QString::fromUtf8(s.stop), QString::fromUtf8(s.serves), QString::fromUtf8(s.vars)});
        ASSERT_TRUE(shell.waitForFinished(wx::test::kHangLimitMs));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
    }
}

} // namespace
