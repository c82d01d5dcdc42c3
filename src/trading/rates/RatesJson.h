#pragma once
// The text of "kursy.json": the rates of one table for the programs that show or
// forward them, with a timestamp and a checksum by which a reader recognises a
// file that this program wrote and nobody changed.
//
//   {
//     "timestamp": "20240305101500",
//     "kursy": [
//     {
//      "waluta": "EUR",
//      "mnoznik": 1,
//      "indeks": 1,
//      "kupno": 4.3,
//      "sprzedaz": 4.35,
//      "kupno_hurt": 4.31,
//      "kupno_sprzedaz": 4.34
//     }
//     ],
//     "checksum": "<64 hex digits>"
//   }
//
// Lines end with CR LF. Numbers are written as "#0.######" with "."; a Null
// number and a Null board position ("indeks") as 0.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace wx::db {
class RowSet;
}

namespace wx::core {

// The timestamp as it stands in the file: "YYYYMMDDHHNNSS".
QString RatesJsonTimestamp(const QDateTime &when);

// SHA-256, in lower-case hex, of the prefix, then per row the currency code and
// KURSZ, KURSS, KURSZ_HURT and KURSS_HURT as written in the file, then the
// timestamp; the text is hashed as code page 1250 bytes.
QString RatesJsonChecksum(const QString &prefix, const db::RowSet &rates, const QString &timestamp);

// The whole file as text. The rows need WALUTA, MNOZNIK, TABLICA, KURSZ, KURSS,
// KURSZ_HURT and KURSS_HURT (DbError otherwise).
QString RatesJsonText(const db::RowSet &rates, const QString &timestamp, const QString &checksumPrefix);

} // namespace wx::core
