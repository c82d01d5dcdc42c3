/*
 * Checks the rate export built from a rate table: the JSON text with CRLF line ends and fixed
 * indents, the checksum over a prefix, the rows and a timestamp, and the timestamp's own format.
 * The tests call the free functions directly, with no database. Every case is built from one
 * column list, so all of them feed the same seven fields. eurAndHuf supplies one fully filled row
 * and one with Null values.
 */
#include "src/trading/rates/RatesJson.h"

#include "platform/db/RowSet.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wx;
using namespace wx::core;

namespace {

// A fixed 14-digit timestamp keeps the expected text and both expected checksums stable; a value
// read from the clock would change them on every run.
const QString kTimestamp = QStringLiteral("20240305101530");

// The columns the file reads, as the rate window and the current rates carry them.
db::RowSet rateTable()
{
    using db::FieldType;
    // These are the seven columns the export reads. An empty RowSet of this shape also serves as
    // the empty-table case, so no other column is needed.
    return db::RowSet(db::FieldList({{"WALUTA", FieldType::String, 3},
                                     {"MNOZNIK", FieldType::Integer},
                                     {"TABLICA", FieldType::Integer},
                                     {"KURSZ", FieldType::Double},
                                     {"KURSS", FieldType::Double},
                                     {"KURSZ_HURT", FieldType::Double},
                                     {"KURSS_HURT", FieldType::Double}}));
}

// EUR with every value; HUF per 100 units without a board position or a
// wholesale sell rate.
db::RowSet eurAndHuf()
{
    db::RowSet rates = rateTable();
    rates.appendRow({"EUR", 1, 1, 4.1, 4.35, 4.12, 4.3275});
    // The Null TABLICA, the 0.0 wholesale buy rate and the Null KURSS_HURT show how missing values
    // are written. The expected text gives all three as 0, and the checksum input gets "0" "0" for
    // the two wholesale fields.
    rates.appendRow({"HUF", 100, QVariant(), 1.0875, 1.1525, 0.0, QVariant()});
    return rates;
}

TEST(RatesJson, WritesEveryRowWithTheChecksumOfTheWorkedExample)
{
    // sha256("OLVEK" "EUR" "4.1" "4.35" "4.12" "4.3275" "HUF" "1.0875" "1.1525" "0" "0" "20240305101530")
    const QString checksum = QStringLiteral("9214a5e516ff8eb65e411231d83813674033cc60ca8b2ffd406f86b4bface1d3");
    // Checksum and text are each checked on a fresh copy of the rows. The text must end with
    // exactly the value RatesJsonChecksum returns, so the two functions must agree on how they
    // read the prefix, the rows and the timestamp.
    EXPECT_EQ(RatesJsonChecksum(QStringLiteral("OLVEK"), eurAndHuf(), kTimestamp), checksum);
    // The argument order differs from RatesJsonChecksum: rows, timestamp, then prefix. Rates are
    // written in their shortest form (4.1, not 4.100000), and the HUF row shows its Null board
    // position as indeks 0.
    EXPECT_EQ(RatesJsonText(eurAndHuf(), kTimestamp, QStringLiteral("OLVEK")),
              QStringLiteral("{\r\n"
                             "  \"timestamp\": \"20240305101530\",\r\n"
                             "  \"kursy\": [\r\n"
                             "  {\r\n"
                             "   \"waluta\": \"EUR\",\r\n"
                             "   \"mnoznik\": 1,\r\n"
                             "   \"indeks\": 1,\r\n"
                             "   \"kupno\": 4.1,\r\n"
                             "   \"sprzedaz\": 4.35,\r\n"
                             "   \"kupno_hurt\": 4.12,\r\n"
                             "   \"kupno_sprzedaz\": 4.3275\r\n"
                             "  },\r\n"
                             "  {\r\n"
                             "   \"waluta\": \"HUF\",\r\n"
                             "   \"mnoznik\": 100,\r\n"
                             "   \"indeks\": 0,\r\n"
                             "   \"kupno\": 1.0875,\r\n"
                             "   \"sprzedaz\": 1.1525,\r\n"
                             "   \"kupno_hurt\": 0,\r\n"
                             "   \"kupno_sprzedaz\": 0\r\n"
                             "  }\r\n"
                             "  ],\r\n"
                             "  \"checksum\": \"")
                  + checksum + QStringLiteral("\"\r\n}\r\n"));
}

// With no rows the checksum input is only the prefix followed by the timestamp. The line that
// closes the list comes right after the line that opens it, with no empty object between them.
TEST(RatesJson, AnEmptyTableClosesTheListRightAfterItOpens)
{
    // sha256("OLVEK20240305101530")
    EXPECT_EQ(RatesJsonText(rateTable(), kTimestamp, QStringLiteral("OLVEK")),
              QStringLiteral("{\r\n"
                             "  \"timestamp\": \"20240305101530\",\r\n"
                             "  \"kursy\": [\r\n"
                             "  ],\r\n"
                             "  \"checksum\": \"a2bce70fa2dee0893160feb3756e395ef8aa7bf5cb8c0b33ed1a5a0280a63506\"\r\n"
                             "}\r\n"));
}

// Each change alters a single value on a fresh copy of the inputs and compares the new checksum
// with the unchanged one.
TEST(RatesJson, TheChecksumCoversPrefixCodesRatesAndTimeButNotMultiplierOrPosition)
{
    const QString prefix = QStringLiteral("OLVEK");
    const QString base = RatesJsonChecksum(prefix, eurAndHuf(), kTimestamp);

    // apply receives the rows, the prefix and the timestamp by reference, so one lambda type can
    // alter any of the three inputs; covered says whether the checksum must then differ.
    struct Change {
        const char *what;
        std::function<void(db::RowSet &, QString &, QString &)> apply;
        bool covered;
    };
    const Change changes[] = {
        {"prefix", [](db::RowSet &, QString &p, QString &) { p = QStringLiteral("KANTOR"); }, true},
        {"timestamp", [](db::RowSet &, QString &, QString &t) { t = QStringLiteral("20240305101531"); }, true},
        {"code", [](db::RowSet &r, QString &, QString &) { r.setValue(0, "WALUTA", "USD"); }, true},
        {"buy rate", [](db::RowSet &r, QString &, QString &) { r.setValue(0, "KURSZ", 4.11); }, true},
        {"sell rate", [](db::RowSet &r, QString &, QString &) { r.setValue(1, "KURSS", 1.15); }, true},
        {"wholesale buy", [](db::RowSet &r, QString &, QString &) { r.setValue(1, "KURSZ_HURT", 1.0); }, true},
        {"wholesale sell", [](db::RowSet &r, QString &, QString &) { r.setValue(0, "KURSS_HURT", 4.33); }, true},
        {"multiplier", [](db::RowSet &r, QString &, QString &) { r.setValue(0, "MNOZNIK", 10); }, false},
        {"board position", [](db::RowSet &r, QString &, QString &) { r.setValue(0, "TABLICA", 7); }, false},
    };
    for (const Change &change : changes) {
        db::RowSet rates = eurAndHuf();
        QString changedPrefix = prefix;
        QString timestamp = kTimestamp;
        change.apply(rates, changedPrefix, timestamp);
        // Comparing "!= base" with covered checks both directions at once. A covered field that
        // leaves the checksum unchanged fails, and so does a change to MNOZNIK or TABLICA that
        // alters it.
        EXPECT_EQ(RatesJsonChecksum(changedPrefix, rates, timestamp) != base, change.covered) << change.what;
    }
}

TEST(RatesJson, TheTimestampIsTheLocalTimeToTheSecond)
{
    // The 999 milliseconds are dropped, not rounded up: 09:07:03.999 gives 090703. The hour,
    // minute and second are zero-padded to two digits.
    EXPECT_EQ(RatesJsonTimestamp(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 999))), QStringLiteral("20240305090703"));
}

} // namespace
