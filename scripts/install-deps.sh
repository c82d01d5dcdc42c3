#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and be tested.
# Idempotent: asks apt (and the network) only when something is missing.
#
# Only real package names belong in the list: a virtual one (a name another
# package provides, such as libqt6serialport6-dev) never reads as installed and
# would make every run call apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-serialport-dev
  # Qt's own dialogs and buttons in Polish (qtbase_pl)
  qt6-translations-l10n
  # the server (its own per test run), isql-fb and fbsvcmgr, the client library
  firebird3.0-server firebird3.0-utils firebird-dev
  # raw print jobs through libcups; the scheduler (its own per test run)
  cups libcups2-dev
  libarchive-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # the web server fixture that stands in for the central bank in the tests
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
