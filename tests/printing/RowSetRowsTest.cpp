// A memory table walked as report rows.

#include "src/printing/RowSetRows.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(RowSetRowsTest, WalksTheTableAndReadsItsFields)
{
    // A memory table with a three-character string field and a money field.
    db::RowSet table{db::FieldList({{QStringLiteral("WALUTA"), db::FieldType::String, 3},
                                    {QStringLiteral("KWOTA"), db::FieldType::Money}})};
    // The amount is given as the text 12.50 and read back as Money. The second row leaves KWOTA
    // out, so that field reads as an invalid value, shown as Null.
    table.appendRow({QStringLiteral("USD"), QStringLiteral("12.50")});
    table.appendRow({QStringLiteral("EUR")});
    RowSetRows rows(table, QStringLiteral("Lines"));

    QStringList walked;
    for (rows.first(); !rows.atEnd(); rows.next()) {
        const QVariant amount = rows.value(QStringLiteral("KWOTA"));
        walked << rows.value(QStringLiteral("waluta")).toString() + u'='
                + (amount.isValid() ? amount.value<Money>().toString(2) : QStringLiteral("Null"));
    }
    EXPECT_EQ(walked, (QStringList{"USD=12.50", "EUR=Null"})) << "fields by any letter case";
    EXPECT_FALSE(rows.value(QStringLiteral("WALUTA")).isValid()) << "past the last row";
    // Unlike rows read from a cursor, a memory table can go back to its first row after the walk.
    rows.first();
    EXPECT_FALSE(rows.value(QStringLiteral("NIE_MA")).isValid());
    EXPECT_FALSE(rows.hasField(QStringLiteral("NIE_MA")));
    EXPECT_EQ(rows.name(), u"Lines");
    EXPECT_EQ(rows.layout(QStringLiteral("KWOTA")).alignment, 1) << "numbers to the right";
    EXPECT_EQ(rows.layout(QStringLiteral("WALUTA")).displayWidth, 3);

    // The table is changed after the rows were made, yet the rows still read USD.
    table.setValue(0, 0, QStringLiteral("CHF"));
    EXPECT_EQ(rows.value(QStringLiteral("WALUTA")), QStringLiteral("USD")) << "the rows keep their own copy";
}

TEST(RowSetRowsTest, FieldsAreFoundByNameHoweverTheNamesAreAskedFor)
{
    const QStringList names{QStringLiteral("NRKASY"), QStringLiteral("WALUTA"), QStringLiteral("ILOSC")};
    db::RowSet table{db::FieldList({{names[0], db::FieldType::Integer},
                                    {names[1], db::FieldType::String, 3},
                                    {names[2], db::FieldType::Integer}})};
    table.appendRow({1, QStringLiteral("USD"), 100});
    table.appendRow({2, QStringLiteral("EUR"), 200});
    RowSetRows rows(table);
    const QVariantList expected{2, QStringLiteral("EUR"), 200};

    // next() without a first() moves from the first row to the second, whose values are
    // `expected`.
    rows.next();
    // The same names in turn, then out of turn, then each made afresh (more of
    // them than the rows keep apart) and in other letter cases.
    for (int round = 0; round < 100; ++round) {
        // Rounds 0–29 take the names in order 0, 1, 2. Later rounds use (round*7/3)%3: round 30
        // gives 70%3 = 1, round 31 gives 72%3 = 0, round 32 gives 74%3 = 2.
        const int at = round < 30 ? round % 3 : (round * 7 / 3) % 3;
        // From round 60 on, each name is rebuilt from its characters into a new QString, so a
        // lookup cannot rely on meeting the same string object again.
        const QString name = round < 60 ? names[at] : QString(names[at].constData(), names[at].size());
        // Odd rounds ask in lower case.
        EXPECT_EQ(rows.value(round % 2 ? name.toLower() : name), expected[at]) << round;
        // Three absent names in rotation must each read as invalid.
        EXPECT_FALSE(rows.value(QStringLiteral("NIE_MA") + QString::number(round % 3)).isValid()) << round;
    }
}

} // namespace
