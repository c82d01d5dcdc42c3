#!/usr/bin/env bash
# Creates an empty embedded Firebird database at the given path and builds the
# schema in it from resources/sql/*.sql, run in file-name order.
# Usage: create-db.sh <database file>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
db="${1:?usage: create-db.sh <database file>}"
if [ -e "$db" ]; then
  echo "create-db: $db already exists" >&2
  exit 1
fi
mkdir -p "$(dirname "$db")"
db="$(cd "$(dirname "$db")" && pwd)/$(basename "$db")"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
# A half-built database is worse than none: remove it when any step fails.
trap 'rm -f "$db"' ERR
printf "create database '%s' page_size 8192 default character set WIN1250;\n" "$db" >"$tmp"
isql-fb -q -ch UTF8 -user SYSDBA -i "$tmp"
for script in "$root"/resources/sql/*.sql; do
  [ -e "$script" ] || continue
  isql-fb -q -bail -ch UTF8 -user SYSDBA -i "$script" "$db"
done
