#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database beside the
# executable when it is absent, and starts the program.
#
#   scripts/run.sh [--sample] [program switches...]
#
# --sample  fills a newly created database with sample master data (cashiers
#           KASJER / 1111 and KIEROWNIK / 2222, EUR, USD, GBP, CHF with their
#           denominations and today's rates). An existing database is left alone.
# Everything else is passed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WX_BUILD_DIR:-$root/build}"

sample=0
if [ "${1:-}" = "--sample" ]; then
  sample=1
  shift
fi

"$root/scripts/install-deps.sh"
WX_BUILD_DIR="$build" "$root/scripts/build.sh"

db="$build/bin/db/wexlor2019.fdb"
if [ ! -e "$db" ]; then
  echo "Creating the database $db"
  "$root/scripts/create-db.sh" "$db"
  if [ "$sample" -eq 1 ]; then
    echo "Adding the sample data"
    "$root/scripts/add-sample-data.sh" "$db"
  fi
elif [ "$sample" -eq 1 ]; then
  echo "The database $db exists already; the sample data goes only into a new one." >&2
  echo "Remove that file to start again with the sample data." >&2
fi

exec "$build/bin/wexlor10" "$@"
