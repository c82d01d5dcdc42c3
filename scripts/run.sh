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

# Two runs at once (two programs started together on a new machine) would
# install, build and create the database over each other: the later one waits
# until the first is done with them. The lock goes with this script's
# descriptor, which no program it starts keeps: a service that installing a
# package starts would otherwise hold it for good, and so would the program.
mkdir -p "$build"
exec {lock}>"$build/.run.lock"
if ! flock -n "$lock"; then
  echo "Inne uruchomienie scripts/run.sh instaluje pakiety, buduje program lub tworzy bazę danych." >&2
  echo "Czekam, aż skończy; potem program uruchomi się na tej samej bazie." >&2
  flock "$lock"
fi

"$root/scripts/install-deps.sh" {lock}>&-
WX_BUILD_DIR="$build" "$root/scripts/build.sh" {lock}>&-

db="$build/bin/db/wexlor2019.fdb"
if [ ! -e "$db" ]; then
  echo "Creating the database $db"
  # Made whole, sample data included, beside the path and only then put at it.
  mkdir -p "$(dirname "$db")"
  new="$(mktemp -d "$(dirname "$db")/.new.XXXXXX")"
  trap 'rm -rf "$new"' EXIT
  "$root/scripts/create-db.sh" "$new/$(basename "$db")" {lock}>&-
  if [ "$sample" -eq 1 ]; then
    echo "Adding the sample data"
    "$root/scripts/add-sample-data.sh" "$new/$(basename "$db")" {lock}>&-
  fi
  # ln refuses a path that exists.
  if ! ln "$new/$(basename "$db")" "$db" 2>"$new/ln.err"; then
    [ -e "$db" ] || { cat "$new/ln.err" >&2; exit 1; }
    echo "Baza danych $db powstała w międzyczasie poza scripts/run.sh; program uruchomi się na niej." >&2
  fi
  rm -rf "$new"
  trap - EXIT
elif [ "$sample" -eq 1 ]; then
  echo "The database $db exists already; the sample data goes only into a new one." >&2
  echo "Remove that file to start again with the sample data." >&2
fi

exec {lock}>&-
exec "$build/bin/wexlor10" "$@"
