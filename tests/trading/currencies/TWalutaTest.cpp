// The currency model: multipliers and their list items, and the way a row
// travels through the table.
#include "trading/currencies/WalutaSamples.h"

#include "src/trading/currencies/TWaluta.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

using db::FieldInfo;
using db::FieldType;

// A memory table with the columns of WALUTY.
db::RowSet currencyTable()
{
    // An empty in-memory RowSet with WALUTY's column names, types and string lengths, so a TWaluta
    // can be saved and loaded without a database.
    return db::RowSet(db::FieldList({
        {QStringLiteral("WALUTA"), FieldType::String, 3},
        {QStringLiteral("KODWALUTY"), FieldType::String, 10},
        {QStringLiteral("NAZWA"), FieldType::String, 40},
        {QStringLiteral("PANSTWO"), FieldType::String, 60},
        {QStringLiteral("MNOZNIK"), FieldType::Integer},
        {QStringLiteral("TABLICA"), FieldType::Integer},
        {QStringLiteral("TABELA"), FieldType::Integer},
        {QStringLiteral("ODDNIA"), FieldType::Date},
        {QStringLiteral("DODNIA"), FieldType::Date},
        {QStringLiteral("USUNIETA"), FieldType::Integer},
        {QStringLiteral("LOKALNA"), FieldType::Integer},
        {QStringLiteral("GOLD"), FieldType::String, 1},
        {QStringLiteral("DPT"), FieldType::Integer},
        {QStringLiteral("DPE"), FieldType::Integer},
    }));
}

} // namespace

TEST(TWaluta, IndexFromMultiplierCountsTrailingZerosWithinTheList)
{
    // IndexFromMultiplier counts trailing decimal zeros and caps at the list's last item: 2000 has
    // three zeros and gives 3, 120 gives 1, and 10000000 has seven, capped at 6.
    const struct {
        std::int32_t multiplier;
        int index;
    } cases[] = {
        {1, 0},       {10, 1},      {100, 2},   {1000, 3},       {10000, 4},         {100000, 5}, {1000000, 6},
        // Not powers of ten: the item of their trailing zeros.
        {5, 0},       {2000, 3},    {120, 1},
        // 0 would divide by ten for ever; Null reads as -1.
        {0, 0},       {-1, 0},      {-100, 0},
        // Beyond the list: its last item.
        {10000000, 6}, {1000000000, 6}, {2000000000, 6},
    };
    // The multiplier is streamed so a failing case is named.
    for (const auto &c : cases)
        EXPECT_EQ(TWaluta::IndexFromMultiplier(c.multiplier), c.index) << c.multiplier;
}

TEST(TWaluta, MultiplierFromIndexIsTenToThePowerOfTheIndexWithinTheList)
{
    // The seven list items are 10 to the powers 0 through 6, and each must round-trip through both
    // conversions.
    const std::int32_t powers[kMultiplierCount] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    for (int index = 0; index < kMultiplierCount; ++index) {
        EXPECT_EQ(TWaluta::MultiplierFromIndex(index), powers[index]);
        EXPECT_EQ(TWaluta::IndexFromMultiplier(powers[index]), index);
    }
    // Indices out of range clamp: below 0 to 1, and 7 or more to the last item.
    EXPECT_EQ(TWaluta::MultiplierFromIndex(-1), 1);
    EXPECT_EQ(TWaluta::MultiplierFromIndex(7), 1000000);
    EXPECT_EQ(TWaluta::MultiplierFromIndex(40), 1000000);
}

TEST(TWaluta, ClearGivesTheStartingValues)
{
    // goldBar, a sample with non-default values, is cleared and compared field by field with a
    // default TWaluta. The default multiplier is 1, not the -1 that a null column reads as.
    TWaluta waluta = goldBar();
    waluta.Clear();
    expectSame(waluta, TWaluta());
    EXPECT_EQ(waluta.multiplier, 1);
    EXPECT_FALSE(waluta.gold);
    EXPECT_TRUE(waluta.symbol.isEmpty());
}

TEST(TWaluta, TravelsThroughATableRowAndLeavesTheOtherColumnsAlone)
{
    db::RowSet table = currencyTable();
    const int row = table.appendRow();
    // ODDNIA and USUNIETA are set first; the model has no fields for them, so SaveToDataSet must
    // leave them alone.
    table.setValue(row, QStringLiteral("ODDNIA"), QDate(2024, 1, 2));
    table.setValue(row, QStringLiteral("USUNIETA"), 1);

    goldBar().SaveToDataSet(table, row);
    EXPECT_EQ(table.value(row, QStringLiteral("GOLD")), QVariant(QStringLiteral("T")));
    EXPECT_EQ(table.value(row, QStringLiteral("MNOZNIK")), QVariant(1000));
    EXPECT_EQ(table.value(row, QStringLiteral("ODDNIA")), QVariant(QDate(2024, 1, 2)));
    EXPECT_EQ(table.value(row, QStringLiteral("USUNIETA")), QVariant(1));
    // LOKALNA is not written either and stays null.
    EXPECT_TRUE(table.value(row, QStringLiteral("LOKALNA")).isNull());

    TWaluta read;
    // Loading the same row back gives every field goldBar had.
    read.LoadFromDataSet(table.row(row));
    expectSame(read, goldBar());

    TWaluta currency;
    // A default model writes GOLD as 'N', overwriting the earlier 'T'.
    currency.SaveToDataSet(table, row);
    EXPECT_EQ(table.value(row, QStringLiteral("GOLD")), QVariant(QStringLiteral("N")));
}

TEST(TWaluta, NullColumnsReadAsTheirDefaults)
{
    db::RowSet table = currencyTable();
    // A row with only WALUTA filled; every other column is null.
    const int row = table.appendRow({QStringLiteral("XAU")});
    // Loaded over goldBar, so a field the load skipped would keep the sample's value and fail its
    // check.
    TWaluta waluta = goldBar();
    waluta.LoadFromDataSet(table.row(row));

    EXPECT_EQ(waluta.symbol, QStringLiteral("XAU"));
    EXPECT_EQ(waluta.alternativeSymbol, QString());
    EXPECT_EQ(waluta.name, QString());
    EXPECT_EQ(waluta.country, QString());
    // A null MNOZNIK becomes -1, while every other null number becomes 0.
    EXPECT_EQ(waluta.multiplier, -1);
    EXPECT_EQ(waluta.boardPosition, 0);
    EXPECT_EQ(waluta.tablePosition, 0);
    EXPECT_FALSE(waluta.gold);
    EXPECT_EQ(waluta.boardDecimals, 0);
    EXPECT_EQ(waluta.screenDecimals, 0);
}
