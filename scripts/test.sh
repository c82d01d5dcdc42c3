#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest.
# The run starts a Firebird server of its own on a free port of 127.0.0.1 for
# the multi-connection tests and stops it again afterwards; likewise a CUPS
# scheduler of its own for the raw print jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
WX_BUILD_DIR="$build" "$root/scripts/build.sh"

source "$root/scripts/firebird-server.sh"
source "$root/scripts/cups-server.sh"
trap 'stop_firebird_server; stop_cups_server' EXIT
start_firebird_server
start_cups_server

export QT_QPA_PLATFORM=offscreen
cd "$build"
# A test that hangs fails after five minutes instead of holding up the run.
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
