/*
 * Checks the plain record types and lookup tables in SharedTypes. This covers the month bit mask
 * of a work year, the reset done by InitOperacjaBankowa, and the copies handed out by the
 * settlement class. It also covers the starting values of the currency movement and client rows,
 * and the index ranges of the kind and board name tables.
 */
#include "lib/base/SharedTypes.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

TEST(SharedTypes, WorkYearCollectsMonths)
{
    // A new year starts with no months set. In the months mask, month n sets bit n.
    TWorkYear year(2024);
    EXPECT_EQ(year.year, 2024);
    EXPECT_EQ(year.months, 0);
    // 16 is ignored and leaves the mask at 0, as -1 does below. 15 is accepted, so the mask holds
    // bits up to 15.
    year.AddMonth(16);
    EXPECT_EQ(year.months, 0);
    // AddMonth returns the year itself, so calls chain. The mask ends as (1 << 12) | (1 << 3),
    // which is 4096 + 8 = 4104.
    year.AddMonth(12).AddMonth(3).AddMonth(-1);
    EXPECT_TRUE(year.hasMonth(12));
    EXPECT_TRUE(year.hasMonth(3));
    EXPECT_FALSE(year.hasMonth(4));
    EXPECT_FALSE(year.hasMonth(16));
    EXPECT_EQ(year.months, (1 << 12) | (1 << 3));
    year.AddMonth(15);
    EXPECT_TRUE(year.hasMonth(15));
}

TEST(SharedTypes, InitOperacjaBankowaSetsDefaultsButNotPaymentSource)
{
    TOperacjaBankowa op;
    // Every field gets a non-default value first, so the checks can tell which fields the reset
    // touches.
    op.accountId = 7;
    op.operationId = 99;
    op.description = "x";
    op.kind = 2;
    op.amount = Money::fromUnits(5);
    op.status = 0;
    op.date = QDate(2024, 1, 2);
    op.transactionId = qint64(12);
    op.price = 4.5;
    op.exchangeRate = 4.1;
    op.exchangeValue = QVariant();
    op.localAccountId = 3;
    op.cashAmount = QVariant();
    op.paymentSource = 2;

    // Resets the operation in place. accountId and localAccountId become -1 and status becomes 1.
    // transactionId becomes null, while exchangeRate, exchangeValue and cashAmount hold typed zero
    // values instead of null. paymentSource keeps its value of 2.
    InitOperacjaBankowa(op);
    EXPECT_EQ(op.accountId, -1);
    EXPECT_EQ(op.operationId, 0);
    EXPECT_TRUE(op.description.isEmpty());
    EXPECT_EQ(op.kind, 0);
    EXPECT_EQ(op.amount, Money());
    EXPECT_EQ(op.status, 1);
    EXPECT_FALSE(op.date.isValid());
    EXPECT_TRUE(op.transactionId.isNull());
    EXPECT_EQ(op.price, 0.0);
    EXPECT_EQ(op.exchangeRate.toDouble(), 0.0);
    EXPECT_FALSE(op.exchangeRate.isNull());
    EXPECT_EQ(op.exchangeValue.value<Money>(), Money());
    EXPECT_FALSE(op.exchangeValue.isNull());
    EXPECT_EQ(op.localAccountId.toInt(), -1);
    EXPECT_EQ(op.cashAmount.value<Money>(), Money());
    EXPECT_FALSE(op.cashAmount.isNull());
    EXPECT_EQ(op.paymentSource, 2);
}

TEST(SharedTypes, SettlementClassHandsOutCopiesOfItsParts)
{
    TRozliczenieTransData data;
    data.transaction.documentNumber = "12/2024";
    data.transaction.transactionId = 55;
    data.transaction.quantity = Money::fromUnits(100);
    data.settlementId = 9;
    data.settlement.price = 4.25;
    data.settlement.cashAmount = Money::fromUnits(425);
    data.settlement.plnAccountId = 3;

    // The settlement keeps its own copy of data, so the changes on the next two lines must not
    // show through its getters.
    const TRozliczenieTransClass settlement(data);
    data.transaction.documentNumber = "changed";
    data.settlement.price = 1;

    const TTransakcjaDoRozliczenia transaction = settlement.GetTransaction();
    EXPECT_EQ(transaction.documentNumber, "12/2024");
    EXPECT_EQ(transaction.transactionId, 55);
    EXPECT_EQ(transaction.quantity, Money::fromUnits(100));
    const RozliczenieSettlement part = settlement.GetSettlementPart();
    EXPECT_EQ(part.price, 4.25);
    EXPECT_EQ(part.cashAmount, Money::fromUnits(425));
    EXPECT_EQ(part.plnAccountId, 3);
    // currencyAccountId was never set, so -1 is its default.
    EXPECT_EQ(part.currencyAccountId, -1);

    // A default-constructed transaction also starts with transactionId -1.
    EXPECT_EQ(TTransakcjaDoRozliczenia().transactionId, -1);
}

TEST(SharedTypes, CurrencyMovementRowsStartReadyForTheWriter)
{
    const TTransakcjaWplatyDewiz supply;
    const TTransakcjaWyplatyDewiz outflow;
    // The inflow row starts as kind 5 and the outflow row as kind 6, matching the entries those
    // kinds have in TransKindNames below.
    EXPECT_EQ(supply.kind, 5);
    EXPECT_EQ(outflow.kind, 6);
    EXPECT_EQ(outflow.transactionNumber, -1);
    EXPECT_EQ(outflow.lineNumber, 1);
    EXPECT_EQ(outflow.status, 1);
    EXPECT_TRUE(outflow.transactionId.isNull());
    const TTransakcjaKlient client;
    EXPECT_EQ(client.transactionNumber, -1);
    // linkId starts at -1 while customerId starts null, so the two fields mark "not set"
    // differently.
    EXPECT_EQ(client.linkId.toLongLong(), -1);
    EXPECT_TRUE(client.customerId.isNull());
}

TEST(SharedTypes, KindNames)
{
    struct Case { int kind; const char *name; const char *code; };
    // Kinds 1 to 6 have names and codes. 0 and 7 lie outside the table, and lookups for them must
    // give empty strings.
    const Case cases[] = {
        {1, "Zakup dewiz", "ZAK"},        {2, "Sprzedaż dewiz", "SPR"},
        {3, "Wpłata do depozytu", "DEP+"}, {4, "Zwrot do depozytu", "DEP-"},
        {5, "Wpłata dewiz", "MM-"},        {6, "Wypłata dewiz", "MM+"},
        {0, "", ""},                       {7, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TransKindNames[c.kind], QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(TransKindCodes[c.kind], QString::fromUtf8(c.code)) << c.kind;
    }
    // first is the lowest valid index and lastIndex the highest, so first to lastIndex covers
    // exactly the named kinds.
    EXPECT_EQ(TransKindNames.first, 1);
    EXPECT_EQ(TransKindNames.lastIndex(), 6);

    const QStringList boards{"brak tablicy", "Tablica Hades", "Tablica PeZeT", "Monitor (HTML)",
                             "Tablica NESTEC", "Tablica Nautica"};
    QStringList listed;
    // Six names, plus an empty string at index 6, mean the board table runs from index 0 to 5.
    for (int i = BoardKindNames.first; i <= BoardKindNames.lastIndex(); ++i)
        listed << BoardKindNames[i];
    EXPECT_EQ(listed, boards);
    EXPECT_EQ(BoardKindNames[6], "");
}
