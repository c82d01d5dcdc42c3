#pragma once
// A sample currency and the comparison of every field, shared by the tests of
// the currency model and of its edit dialog.

#include "src/trading/currencies/TWaluta.h"

#include <gtest/gtest.h>

inline wx::trading::TWaluta goldBar()
{
    wx::trading::TWaluta waluta;
    waluta.symbol = QStringLiteral("001");
    waluta.alternativeSymbol = QStringLiteral("AU");
    waluta.name = QStringLiteral("Sztabka 1 oz");
    waluta.country = QStringLiteral("Szwajcaria");
    waluta.multiplier = 1000;
    waluta.boardPosition = 4;
    waluta.tablePosition = 9;
    waluta.gold = true;
    waluta.boardDecimals = 3;
    waluta.screenDecimals = 5;
    return waluta;
}

inline void expectSame(const wx::trading::TWaluta &a, const wx::trading::TWaluta &b)
{
    EXPECT_EQ(a.symbol, b.symbol);
    EXPECT_EQ(a.alternativeSymbol, b.alternativeSymbol);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.country, b.country);
    EXPECT_EQ(a.multiplier, b.multiplier);
    EXPECT_EQ(a.boardPosition, b.boardPosition);
    EXPECT_EQ(a.tablePosition, b.tablePosition);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.boardDecimals, b.boardDecimals);
    EXPECT_EQ(a.screenDecimals, b.screenDecimals);
}
