#!/usr/bin/env bash
# Fills a newly created database with the sample master data of
# resources/sample/sample-data.sql.
# Usage: add-sample-data.sh <database file>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
db="${1:?usage: add-sample-data.sh <database file>}"
isql-fb -q -bail -ch UTF8 -user SYSDBA -i "$root/resources/sample/sample-data.sql" "$db"
