// The cashier settlement's recomputations, the opening states taken again, the
// save of an edited row, the transfers list and the all-desks summary.
#include "CashTest.h"

#include "src/cash/DeskSettlementData.h"
#include "src/cash/Denominations.h"
#include "src/cash/ICashierReconsilationTools.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::DeskSettlementData;

namespace {

// Desks 1 and 2 get names here, and the summary test below expects them. The two members are built
// with the fixture, before SetUp runs, from the base fixture's service; data is fixed to kCashDay2
// for every Days, Stock, Transfers and Summary call.
class SettlementTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa główna', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa boczna', 2)"));
    }

    std::unique_ptr<cash::ICashierReconsilationTools> tools = cash::CreateCashierReconsilationTools(service);
    DeskSettlementData data{service, kCashDay2};
};

TEST_F(SettlementTest, RecalculatingCountsTheDesksValidTransactionsDocumentsAndTransfers)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("5000"), kCashDay2);
    // Desk 1 buys 100 USD for 400 PLN. This should become USD ZAK 100 and PLN ZAK 400 after the
    // recalculation.
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    const qint64 cancelled =
        office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("7"), money("28")}});
    // The cancelled 7 USD purchase must drop out: USD ZAK ends at 100, not 107.
    office.cancel(cancelled);
    // Desk 2's purchase must not count towards desk 1's turnovers.
    office.saveTransaction(kCashDay2, 2, {{kPurchase, QStringLiteral("USD"), money("50"), money("200")}});
    // Desk 1 sends 30 USD, so its USD TRW ends at 30. The PLN transfer back from desk 2 becomes
    // its PLN TRP of 20.
    office.transfer(kCashDay2, 1, 2, QStringLiteral("USD"), money("30"));
    office.transfer(kCashDay2, 2, 1, QStringLiteral("PLN"), money("20"));
    // The turnovers spoilt, as a failed booking or a hand edit would leave
    // them; the openings typed and the counts made by the cashier.
    exec(QStringLiteral("update STANY_KASY set ZAK = 1, SPR = 2, KP = 3, KW = 4, TRP = 5, TRW = 6, BO = 10, "
                        "BO_WPISANY = 1, STAN_FAKT = 11 where NRKASY = 1 and DATA = '2024-03-05'"));

    // Its optional refusal is ignored here. Every turnover column is rebuilt from the stored rows,
    // replacing the spoilt 1 to 6.
    tools->RecalculateDesk(1, kCashDay2);
    EXPECT_EQ(deskMoney("ZAK", 1, kCashDay2, "USD"), money("100"));
    EXPECT_EQ(deskMoney("SPR", 1, kCashDay2, "USD"), Money());
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2, "USD"), money("30"));
    EXPECT_EQ(deskMoney("ZAK", 1, kCashDay2), money("400"));
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("5000"));
    EXPECT_EQ(deskMoney("KW", 1, kCashDay2), Money());
    EXPECT_EQ(deskMoney("TRP", 1, kCashDay2), money("20"));
    // What the cashier set stays.
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2, "USD"), money("10"));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("11"));
}

TEST_F(SettlementTest, ACurrencyCodeIsBoundNotPastedIntoTheStatement)
{
    // The doubled quote stores the code X'Y. The recalculation must accept that code as a bound
    // value and reset the spoilt ZAK of 9 to zero, since no transaction uses it.
    exec(QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, ZAK) values (1, '2024-03-05', 'X''Y', 9)"));
    EXPECT_NO_THROW(tools->RecalculateCurrency(1, QStringLiteral("X'Y"), kCashDay2));
    EXPECT_EQ(deskMoney("ZAK", 1, kCashDay2, "X'Y"), Money());
}

TEST_F(SettlementTest, TakingTheOpeningStatesAgainUsesThePreviousDaysCountOrClosingAndReopensTheDay)
{
    // On kCashDay1 desk 1 ends with USD 100 and PLN -400. The USD row is then counted at 95, while
    // PLN stays uncounted.
    office.saveTransaction(kCashDay1, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 95 where NRKASY = 1 and DATA = '2024-03-04' and WALUTA = 'USD'"));
    // The day is emptied of openings and set to state 2, so the assertions show that CreateDeskDay
    // rewrites both.
    exec(QStringLiteral("update STANY_KASY set BO = 0 where NRKASY = 1 and DATA = '2024-03-05'"));
    exec(QStringLiteral("update DNI_KASY set STAN = 2 where NRKASY = 1 and DATA = '2024-03-05'"));
    // USD takes the previous day's count of 95 rather than its closing of 100. PLN has no count,
    // so it takes the closing of -400.
    tools->CreateDeskDay(1, 3, kCashDay2);
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2, "USD"), money("95"));
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("-400"));
    // Days lists the latest day first. The retaken day is back in state 1 with cashier 3.
    const QList<cash::DeskDay> days = data.Days(1);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days.first().date, kCashDay2);
    EXPECT_EQ(days.first().state, 1);
    EXPECT_EQ(days.first().cashier, 3);
}

TEST_F(SettlementTest, TheWindowsDayIsTheWorkingDayWhenTheDeskHasOneElseItsLatest)
{
    // Lists kCashDay2 first, as Days returns it.
    const QList<cash::DeskDay> days{{kCashDay2, 1, 1}, {kCashDay1, 1, 2}};
    // A date the desk has is kept. A missing date falls back to the first (latest) day, and an
    // empty list keeps the given date.
    EXPECT_EQ(DeskSettlementData::InitialDate(days, kCashDay1), kCashDay1);
    EXPECT_EQ(DeskSettlementData::InitialDate(days, QDate(2024, 3, 9)), kCashDay2);
    EXPECT_EQ(DeskSettlementData::InitialDate({}, QDate(2024, 3, 9)), QDate(2024, 3, 9));
    // Locate also falls back to the first day for a date not in the list, and yields nothing only
    // on an empty list.
    EXPECT_EQ(DeskSettlementData::Locate(days, QDate(2024, 3, 9))->date, kCashDay2);
    EXPECT_FALSE(DeskSettlementData::Locate({}, kCashDay2).has_value());
    EXPECT_TRUE(data.Days(9).isEmpty());
}

TEST_F(SettlementTest, SavingAnEditedRowWritesOnlyWhatTheCashierChanged)
{
    exec(QStringLiteral("update STANY_KASY set BO = 20, STAN_FAKT = 30 where NRKASY = 1 and DATA = '2024-03-05' and "
                        "WALUTA = 'PLN'"));
    // Read before the concurrent KP, so this snapshot holds the stale count of 30.
    const db::RowSet before = data.Stock(1, kCashDay2);
    ASSERT_GT(before.rowCount(), 0);
    // Another workstation books a KP into the row while the cashier edits it:
    // the turnover and the count move.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("250"), kCashDay2);
    // The booking moved the count from 30 to 280, by the 250 booked.
    ASSERT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("280"));

    cash::DeskRowEdit opening;
    opening.opening = money("100");
    // An empty optional means the row was saved with no refusal message. Only the opening is
    // written: BZ = 100 + 250 = 350. The newer count of 280 is not overwritten by the snapshot's
    // 30.
    EXPECT_FALSE(data.SaveRow(1, kCashDay2, QStringLiteral("PLN"), opening));
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("250"));
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("100"));
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("350"));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("280"));

    // Meanwhile the opening is taken again elsewhere; the cashier's count keeps it.
    exec(QStringLiteral("update STANY_KASY set BO = 120 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    cash::DeskRowEdit count;
    count.countEdited = true;
    count.counted = money("360");
    // Only the count is written, so the opening of 120 set elsewhere stays. ROZNICA = counted - BZ
    // = 360 - (120 + 250) = -10.
    EXPECT_FALSE(data.SaveRow(1, kCashDay2, QStringLiteral("PLN"), count));
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("120"));
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));

    // An emptied count is no count.
    count.counted.reset();
    // A cleared counted value with countEdited set writes a null STAN_FAKT rather than zero.
    EXPECT_FALSE(data.SaveRow(1, kCashDay2, QStringLiteral("PLN"), count));
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull());
    EXPECT_EQ(deskMoney("BO", 1, kCashDay2), money("120"));
}

// Another desk's start opened desk 2's day without a cashier: the first
// transaction or cash document desk 2 books gives the day its cashier; a day
// with a cashier keeps it, and taking the openings again without a cashier
// leaves the day's own.
TEST_F(SettlementTest, ADeskDayWithoutACashierTakesTheOneWhoFirstBooksInIt)
{
    // Desk 2's cashier on kCashDay2, read fresh each time. It stays a null QVariant when the day
    // has none.
    const auto dayCashier = [&] {
        return queryValue(attachment, QStringLiteral("select IDKASJERA from DNI_KASY where NRKASY = 2 and DATA = :D"),
                          {{"D", kCashDay2}});
    };
    // The same checks run once for a cash document and once for a currency purchase. Each run
    // starts from a day stripped of its cashier.
    const struct {
        const char *name;
        std::function<void()> book;
    } bookings[] = {
        {"KP", [&] { office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("100"), kCashDay2); }},
        {"purchase",
         [&] { office.saveTransaction(kCashDay2, 2, {{kPurchase, QStringLiteral("USD"), money("10"), money("40")}}); }},
    };
    for (const auto &b : bookings) {
        SCOPED_TRACE(b.name);
        exec(QStringLiteral("update DNI_KASY set IDKASJERA = null where NRKASY = 2"));
        // Retaking the openings with cashier 0 must not store 0 as the day's cashier.
        tools->CreateDeskDay(2, 0, kCashDay2);
        EXPECT_TRUE(dayCashier().isNull()) << "no cashier 0";
        // Desk 1's bookings are not desk 2's work.
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("5"), kCashDay2);
        EXPECT_TRUE(dayCashier().isNull());
        b.book();
        EXPECT_EQ(dayCashier(), QVariant(1)); // the driver books as cashier 1
    }
    // A day that was given cashier 0 (no such cashier) has none either.
    exec(QStringLiteral("update DNI_KASY set IDKASJERA = 0 where NRKASY = 2"));
    // A stored 0 is treated like null and replaced by the booking cashier.
    office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("1"), kCashDay2);
    EXPECT_EQ(dayCashier(), QVariant(1));
    // From cashier 4 on, neither a desk 2 KW nor CreateDeskDay with cashier 0 replaces the day's
    // cashier.
    exec(QStringLiteral("update DNI_KASY set IDKASJERA = 4 where NRKASY = 2"));
    office.saveCashDocument(kCashDay2, 2, data::kKwKind, money("10"), kCashDay2);
    tools->CreateDeskDay(2, 0, kCashDay2);
    EXPECT_EQ(dayCashier(), QVariant(4));
}

TEST_F(SettlementTest, TransfersShowWhatTheDeskSentAsNegative)
{
    // The 500 KP gives desk 1 the funds for the 120 it sends.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("500"), kCashDay2);
    office.transfer(kCashDay2, 1, 2, QStringLiteral("PLN"), money("120"));
    office.transfer(kCashDay2, 2, 1, QStringLiteral("PLN"), money("20"));
    const db::RowSet transfers = data.Transfers(1, kCashDay2);
    ASSERT_EQ(transfers.rowCount(), 2);
    // Desk 1 sees its outgoing 120 as -120 and the incoming 20 as +20. Desk 2 sees the same 120 as
    // incoming, so positive.
    EXPECT_EQ(transfers.value(0, QStringLiteral("KWOTA")).value<Money>(), money("-120"));
    EXPECT_EQ(transfers.value(1, QStringLiteral("KWOTA")).value<Money>(), money("20"));
    EXPECT_EQ(data.Transfers(2, kCashDay2).value(0, QStringLiteral("KWOTA")).value<Money>(), money("120"));
}

TEST_F(SettlementTest, TheSummarySetsEachDesksStateAgainstTheOffice)
{
    // Desk 1: 1000 PLN in, 400 PLN out for 100 USD, leaving 600 PLN. It then sends 40 USD to desk
    // 2, keeping 60.
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    office.transfer(kCashDay2, 1, 2, QStringLiteral("USD"), money("40"));
    const cash::SettlementSummary summary = data.Summary(kCashDay2);
    ASSERT_EQ(summary.desks.size(), 2);
    // Desk 2 ('Kasa boczna') comes first, so column 0 of each row is desk 2 and column 1 is desk
    // 1.
    EXPECT_EQ(summary.desks[0].name, QStringLiteral("Kasa boczna"));
    EXPECT_EQ(summary.desks[0].id, QStringLiteral("KASA2"));
    EXPECT_TRUE(summary.desks[0].shown);
    EXPECT_TRUE(summary.desks[1].shown);
    // A missing currency fails the test and yields an empty row, so the later checks fail instead
    // of reading past the list.
    const auto rowOf = [&](const char *code) {
        for (const cash::SummaryRow &row : summary.rows)
            if (row.currency == QLatin1String(code))
                return row;
        ADD_FAILURE() << code;
        return cash::SummaryRow();
    };
    const cash::SummaryRow usd = rowOf("USD");
    // The office's 100 USD is split 40 to desk 2 and 60 to desk 1. Since the desks hold it all,
    // the saldo is zero.
    EXPECT_EQ(usd.office, money("100"));
    EXPECT_EQ(usd.desks[0], money("40"));
    EXPECT_EQ(usd.desks[1], money("60"));
    EXPECT_TRUE(usd.saldo.isZero()); // held entirely by the desks
    const cash::SummaryRow pln = rowOf("PLN");
    EXPECT_EQ(pln.office, money("600"));
    EXPECT_EQ(pln.desks[1], money("600"));
    // Desk 2 holds no PLN: its cell is empty, not zero.
    EXPECT_FALSE(pln.desks[0].has_value());
    EXPECT_TRUE(pln.saldo.isZero());
}

TEST_F(SettlementTest, ADeskWithoutMoneyIsNotShownInTheSummary)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    const cash::SettlementSummary summary = data.Summary(kCashDay2);
    // Desk 2 stays listed but hidden, because it holds nothing.
    ASSERT_EQ(summary.desks.size(), 2);
    EXPECT_FALSE(summary.desks[0].shown);
    EXPECT_TRUE(summary.desks[1].shown);
}

TEST(DenominationsTest, PlnCountsFromTheGroszToTheFiveHundredNote)
{
    const QList<cash::Denomination> pln = cash::PlnDenominations();
    ASSERT_EQ(pln.size(), 15);
    EXPECT_EQ(pln.first().nominal, money("0.01"));
    EXPECT_EQ(pln.last().nominal, money("500"));
    EXPECT_FALSE(pln.last().coin);
    for (const cash::Denomination &d : pln)
        EXPECT_EQ(d.coin, d.nominal < money("10")) << qPrintable(d.nominal.toString(2));
    // The value is nominal times pieces: 200×2 + 0.5×3 = 400 + 1.50 = 401.50.
    EXPECT_EQ(cash::DenominationValue(money("200"), 2) + cash::DenominationValue(money("0.5"), 3), money("401.50"));
}

TEST_F(SettlementTest, ACurrencysOwnDenominationsComeInAscendingOrder)
{
    // Inserted as 100, 0.25, 20 and expected back as 0.25, 20, 100. BILON 1 marks the coin.
    exec(QStringLiteral("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 100)"));
    exec(QStringLiteral("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 1, 0.25)"));
    exec(QStringLiteral("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 20)"));
    const QList<cash::Denomination> usd = cash::CurrencyDenominations(service, QStringLiteral("USD"));
    ASSERT_EQ(usd.size(), 3);
    EXPECT_EQ(usd[0].nominal, money("0.25"));
    EXPECT_TRUE(usd[0].coin);
    EXPECT_EQ(usd[2].nominal, money("100"));
    // A currency with no stored denominations gives an empty list.
    EXPECT_TRUE(cash::CurrencyDenominations(service, QStringLiteral("EUR")).isEmpty());
}

} // namespace
