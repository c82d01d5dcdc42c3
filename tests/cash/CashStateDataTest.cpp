// The cash state window's data of a day: the cash book with the bank operation
// that the export reads, totals that count only valid documents, the documents
// that may not be withdrawn alone, and a delete that puts the desk's PLN right.
#include "CashTest.h"

#include "src/cash/CashStateData.h"
#include "src/cash/TStanWaluty.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::CashStateData;

namespace {

class CashStateDataTest : public CashTest {
protected:
    // Built over the fixture's service, so it reads what the fixture's helpers write.
    CashStateData data{service};
};

TEST_F(CashStateDataTest, TheCashBookOfTheDayCarriesItsLinksAndCountsOnlyValidDocuments)
{
    const auto kp = addDocument(kCashDay2, data::kKpKind, money("300"));
    const auto kw = addDocument(kCashDay2, data::kKwKind, money("120"));
    const auto cancelled = addDocument(kCashDay2, data::kKpKind, money("1000"));
    // Status 0 leaves the document listed in the cash book but out of the totals.
    data::TKasaDb(service).SetStatus(0, cancelled.Id);
    // Marking the KW as a deposit moves its amount from the plain outflow total into the deposit
    // one and gives it a bank operation number.
    exec(QStringLiteral("update KASA set DEPOZYT = 1, IDOPERACJI = 77 where ID = %1").arg(kw.Id));
    // A first-day document, which the second day's cash book must leave out.
    addDocument(kCashDay1, data::kKpKind, money("5"));

    const db::RowSet kasa = data.Kasa(kCashDay2);
    // Three rows: the cancelled document is still there.
    ASSERT_EQ(kasa.rowCount(), 3);
    ASSERT_GE(kasa.fieldIndex(QStringLiteral("IDOPERACJI")), 0);
    // Row 0 is the first KP added; a KP fills PRZYCHOD and leaves ROZCHOD null.
    EXPECT_EQ(kasa.value(0, QStringLiteral("ID")).toLongLong(), kp.Id);
    EXPECT_EQ(kasa.value(0, QStringLiteral("PRZYCHOD")).value<Money>(), money("300"));
    EXPECT_TRUE(kasa.value(0, QStringLiteral("ROZCHOD")).isNull());

    // The cancelled 1000 is in no total and the deposit KW counts only in depositRozchod.
    const cash::CashBookTotals totals = CashStateData::Totals(kasa);
    EXPECT_EQ(totals.przychod, money("300"));
    EXPECT_EQ(totals.rozchod, Money());
    EXPECT_EQ(totals.depositRozchod, money("120"));
    EXPECT_EQ(totals.depositPrzychod, Money());
}

TEST_F(CashStateDataTest, ADocumentOfATransactionOrADepositIsNotWithdrawnAlone)
{
    // Four equal KP documents, told apart only by the column each gets below.
    const auto plain = addDocument(kCashDay2, data::kKpKind, money("10"));
    const auto bank = addDocument(kCashDay2, data::kKpKind, money("10"));
    const auto transaction = addDocument(kCashDay2, data::kKpKind, money("10"));
    const auto deposit = addDocument(kCashDay2, data::kKpKind, money("10"));
    // The bank operation this document was written with has been deleted since.
    exec(QStringLiteral("update KASA set IDOPERACJI = 5 where ID = %1").arg(bank.Id));
    exec(QStringLiteral("update KASA set TRID = 6 where ID = %1").arg(transaction.Id));
    exec(QStringLiteral("update KASA set DEPOZYT = 2 where ID = %1").arg(deposit.Id));
    const db::RowSet kasa = data.Kasa(kCashDay2);
    // Finds the document's row by ID; a missing one is recorded as a failure and gives no refusal.
    const auto refusalOf = [&](std::int64_t id) {
        for (int row = 0; row < kasa.rowCount(); ++row)
            if (kasa.value(row, QStringLiteral("ID")).toLongLong() == id)
                return data.DeleteRefusal(kasa.row(row));
        ADD_FAILURE() << id;
        return std::optional<QString>();
    };
    EXPECT_FALSE(refusalOf(plain.Id).has_value());
    // A bank operation number alone does not block the delete.
    EXPECT_FALSE(refusalOf(bank.Id).has_value());
    EXPECT_TRUE(refusalOf(transaction.Id).value_or(QString()).contains(QStringLiteral("transakcji")));
    EXPECT_TRUE(refusalOf(deposit.Id).value_or(QString()).contains(QStringLiteral("depozytu")));
}

TEST_F(CashStateDataTest, DeletingADocumentRecomputesTheDesksPlnRowAndTheFunds)
{
    office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("1000"), kCashDay2);
    const qint64 kw = office.saveCashDocument(kCashDay1, 1, data::kKwKind, money("200"), kCashDay2);
    ASSERT_EQ(deskMoney("KW", 1, kCashDay1), money("200"));
    // The delete through TKasaDb recomputes desk 1's PLN row for the first day: KW back to zero,
    // BZ 1000, and the funds of the second day 1000.
    data::TKasaDb(service).Delete(kw);
    EXPECT_EQ(deskMoney("KW", 1, kCashDay1), Money());
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay1), money("1000"));
    EXPECT_EQ(funds(kCashDay2), money("1000"));
}

TEST_F(CashStateDataTest, TheStateOfTheDayListsTheFundsAndTheCurrenciesWithTheirDerivedColumns)
{
    // 10000 zł in, then 100 USD bought for 400 zł, leaving 9600 zł and 100 USD.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("10000"), kCashDay2);
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    const db::RowSet stany = data.Stany(kCashDay2, false);
    int pln = -1, usd = -1;
    for (int row = 0; row < stany.rowCount(); ++row) {
        const QString code = stany.value(row, QStringLiteral("WALUTA")).toString().trimmed();
        (code == QLatin1String("PLN") ? pln : code == QLatin1String("USD") ? usd : row) = row;
    }
    ASSERT_GE(pln, 0);
    ASSERT_GE(usd, 0);
    // The local currency has no average rate or commission computed.
    EXPECT_TRUE(stany.value(pln, QStringLiteral("KSR_CALC")).isNull());
    EXPECT_TRUE(stany.value(pln, QStringLiteral("PROWIZJA_CALC")).isNull());
    EXPECT_EQ(stany.value(usd, QStringLiteral("PRZYCHOD")).value<Money>(), money("100"));
    // KSR_CALC is 400 zł over 100 USD, that is 4.0.
    EXPECT_DOUBLE_EQ(stany.value(usd, QStringLiteral("KSR_CALC")).toDouble(), 4.0);

    const cash::TStanWaluty usdState = cash::TStanWaluty::FromRow(stany.row(usd));
    EXPECT_EQ(usdState.ClosingQuantity(), money("100"));
    EXPECT_EQ(usdState.ClosingValue(), money("400"));
    const cash::TStanWaluty plnState = cash::TStanWaluty::FromRow(stany.row(pln));
    EXPECT_TRUE(plnState.Lokalna);
    // 10000 less the 400 paid for the dollars.
    EXPECT_EQ(plnState.ClosingQuantity(), money("9600"));
}

TEST(StanWalutyTest, TheClosingValueOfACurrencyIsRoundedHalfToEven)
{
    cash::TStanWaluty s;
    s.Waluta = QStringLiteral("EUR");
    s.BO = *Money::parse(QStringLiteral("0.0001"));
    s.KSR = 0.5; // 0.00005: the tie goes to the even figure
    EXPECT_EQ(s.ClosingValue(), Money());
    // 0.0003 times 0.5 is 0.00015, a tie that goes up to the even 0.0002.
    s.BO = *Money::parse(QStringLiteral("0.0003"));
    EXPECT_EQ(s.ClosingValue(), *Money::parse(QStringLiteral("0.0002")));
    s.BO = Money();
    s.BOW = *Money::parse(QStringLiteral("12"));
    // With no opening quantity the shown opening value is zero, even with BOW at 12.
    EXPECT_EQ(s.OpeningValueShown(), Money());
}

} // namespace
