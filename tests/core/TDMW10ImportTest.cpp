// Reading the currencies of an older database over a connection of its own.
#include "TDMW10ImportFixture.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

// The import is handed a factory that attaches to the test database whenever it needs a
// connection.
TEST_F(TDMW10ImportTest, LoadsEveryColumnOfTheCurrenciesNotFlaggedAsDeleted)
{
    TDMW10Import import([this] { return std::optional<db::Attachment>(database.attach()); });
    ASSERT_TRUE(import.LoadCurrencies());
    // GBP, flagged 1, is dropped; EUR with a null flag is kept and sorts first.
    EXPECT_EQ(symbols(import.memWaluty()), QStringList({"EUR", "USD"}));
    for (const char *column : {"WALUTA", "NAZWA", "MNOZNIK", "ODDNIA", "GOLD", "DPT", "DPE"})
        EXPECT_GE(import.memWaluty().fieldIndex(QString::fromLatin1(column)), 0) << column;
    // Row 1 is therefore USD.
    EXPECT_EQ(import.memWaluty().value(1, QStringLiteral("NAZWA")), QVariant(QStringLiteral("Dolar")));
}
