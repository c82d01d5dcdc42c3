#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database beside the
# executable when it is absent, and starts the program.
# Arguments after the options are passed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
WX_BUILD_DIR="$build" "$root/scripts/build.sh"

db="$build/bin/db/wexlor2019.fdb"
if [ ! -e "$db" ]; then
  echo "Creating the database $db"
  "$root/scripts/create-db.sh" "$db"
fi

exec "$build/bin/wexlor10" "$@"
