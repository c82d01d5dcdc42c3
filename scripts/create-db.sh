#!/usr/bin/env bash
# Creates an empty embedded Firebird database at the given path and builds the
# schema in it from resources/sql/*.sql, run in file-name order.
# Usage: create-db.sh <database file>
#
# The database is built in a folder of its own beside the path and appears at
# the path, by a hard link, only when it is whole: a program opening the path
# meanwhile finds no file rather than half a schema (which it would hold open
# against the next script), and a second creation of the same path at the same
# moment fails without touching the first one's file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
db="${1:?usage: create-db.sh <database file>}"
if [ -e "$db" ]; then
  echo "create-db: $db already exists" >&2
  exit 1
fi
mkdir -p "$(dirname "$db")"
db="$(cd "$(dirname "$db")" && pwd)/$(basename "$db")"
building="$(mktemp -d "$(dirname "$db")/.$(basename "$db").XXXXXX")"
tmp="$(mktemp)"
# Only what this run made goes, whether it ends whole or not.
trap 'rm -rf "$building" "$tmp"' EXIT
new="$building/$(basename "$db")"
printf "create database '%s' page_size 8192 default character set WIN1250;\n" "$new" >"$tmp"
isql-fb -q -ch UTF8 -user SYSDBA -i "$tmp"
for script in "$root"/resources/sql/*.sql; do
  [ -e "$script" ] || continue
  isql-fb -q -bail -ch UTF8 -user SYSDBA -i "$script" "$new"
done
# ln refuses a path that exists: of two creations, the later one stops here.
if ! ln "$new" "$db" 2>"$tmp"; then
  if [ -e "$db" ]; then
    echo "create-db: $db already exists" >&2
  else
    cat "$tmp" >&2
  fi
  exit 1
fi
