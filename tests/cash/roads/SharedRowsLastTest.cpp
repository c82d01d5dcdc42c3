// Every road that books into the day's shared rows (the office's funds,
// SRODKI, and its stock of a currency, STANY) or changes what they hold
// writes them last: after every row of its own (its documents and lines,
// their statuses, the desks' rows, links and bank operations). A desk whose
// network falls silent in the middle of a save then holds only its own rows,
// unless it falls silent between that last booking and its commit.
//
// Test triggers log, in the order written, each row a transaction writes;
// each road is pressed once through the program's own class and the order of
// its writes checked. The books then match the drawers' account.
#include "cash/roads/DrawerBooksTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wx;
using namespace wx::test;

namespace {

class SharedRowsLastTest : public DrawerBooksTest {
public:
    void SetUp() override
    {
        DrawerBooksTest::SetUp();
        exec(QStringLiteral("create table TEST_ZAPISY (N bigint, TABELA varchar(31), TX bigint)"));
        exec(QStringLiteral("create sequence TEST_ZAPIS"));
        for (const char *table : {"SRODKI", "STANY", "STANY_KASY", "DNI_KASY", "KASA", "TRANSAKCJE", "TRANSAKCJA_KLIENT",
                                  "TRANSFERY", "KONTO_OPERACJE", "POWIAZANE_POZYCJE", "ROZLICZENIA"})
            exec(QStringLiteral("create trigger TEST_ZAPIS_%1 for %1 after insert or update or delete position 200 as "
                                "begin insert into TEST_ZAPISY (N, TABELA, TX) values (gen_id(TEST_ZAPIS, 1), '%1', "
                                "current_transaction); end")
                     .arg(QLatin1String(table)));
    }

    // Each transaction that wrote a shared row wrote it after its own rows;
    // the log is emptied.
    ::testing::AssertionResult sharedRowsWrittenLast()
    {
        const QString shared = QStringLiteral("TABELA in ('SRODKI', 'STANY')");
        const qint64 late = queryValue(attachment,
                                       QStringLiteral("select count(*) from TEST_ZAPISY o where not (%1) and exists "
                                                      "(select 1 from TEST_ZAPISY s where s.TX = o.TX and s.N < o.N "
                                                      "and s.%1)")
                                           .arg(shared))
                                .toLongLong();
        const qint64 sharedWrites =
            queryValue(attachment, QStringLiteral("select count(*) from TEST_ZAPISY where %1").arg(shared)).toLongLong();
        const QString order =
            queryValue(attachment, QStringLiteral("select list(TABELA, ' ') from (select TABELA from TEST_ZAPISY order by TX, N)"))
                .toString();
        exec(QStringLiteral("delete from TEST_ZAPISY"));
        if (sharedWrites == 0)
            return ::testing::AssertionFailure() << "no shared row written: " << order.toStdString();
        if (late > 0)
            return ::testing::AssertionFailure() << late << " own rows written after a shared one: " << order.toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SharedRowsLastTest, EveryRoadWritesTheDaysSharedRowsLast)
{
    atStation(kStation1);
    ASSERT_TRUE(settlementOn());
    qint64 purchase = 0;
    qint64 kp = 0;
    qint64 supply = 0;
    qint64 corrected = 0;
    qint64 outflowLink = 0;
    qint64 deposit = 0;
    const QDate day = kCashDay2;
    struct Road {
        const char *name;
        std::function<RoadOutcome()> press;
    };
    const std::vector<Road> roads = {
        {"a purchase",
         [&] {
             const RoadOutcome met = pressRetail(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, money("10"));
             purchase = retailLinks.back();
             return met;
         }},
        {"a sale", [&] { return pressRetail(trading::LineKind::Sale, QStringLiteral("EUR"), 4.4, money("5")); }},
        {"a KP",
         [&] {
             const RoadOutcome met = pressCashDocument(data::kKpKind, money("300"), day);
             kp = documentBookings.rbegin()->first;
             return met;
         }},
        {"a KW", [&] { return pressCashDocument(data::kKwKind, money("100"), day); }},
        {"a KP dated back", [&] { return pressCashDocument(data::kKpKind, money("50"), kCashDay1); }},
        {"a supply paid from the desk",
         [&] {
             const RoadOutcome met = pressSupply(QStringLiteral("USD"), money("10"), 4.0, day);
             supply = supplyBookings.rbegin()->first;
             return met;
         }},
        {"a second supply paid from the desk",
         [&] {
             const RoadOutcome met = pressSupply(QStringLiteral("USD"), money("10"), 4.0, day);
             corrected = supplyBookings.rbegin()->first;
             return met;
         }},
        {"an outflow",
         [&] {
             const RoadOutcome met = pressOutflow(QStringLiteral("USD"), money("100"));
             outflowLink = outflowBookings.rbegin()->first;
             return met;
         }},
        {"a bank deposit paid from the desk",
         [&] {
             const RoadOutcome met = pressBankDeposit(money("10"), 4.0, day);
             deposit = bankBookings.rbegin()->first;
             return met;
         }},
        {"a bank exchange paid into the desk", [&] { return pressBankExchange(money("10"), 4.3, day); }},
        {"a settlement paid into the desk",
         [&] {
             // Not in the drawers' account: the account takes its KP.
             ledger.book({{1, day, kPln, DeskColumn::Kp, money("100")}});
             TRozliczenieTransData data = settlementOf(outflowLink, "100");
             return RoadOutcome{settlements.Insert(data).saved(), {}};
         }},
        {"a purchase cancelled", [&] { return pressRetailCancel(purchase); }},
        {"a supply cancelled", [&] { return pressSupplyCancel(supply); }},
        {"a supply's price corrected", [&] { return pressSupplyPrice(corrected, 4.05); }},
        {"a KP withdrawn", [&] { return pressWithdraw(kp); }},
        {"a bank deposit deleted", [&] { return pressBankDelete(deposit); }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        const RoadOutcome met = road.press();
        ASSERT_TRUE(met.saved) << qPrintable(met.reason);
        EXPECT_TRUE(sharedRowsWrittenLast());
    }
    EXPECT_TRUE(booksAsTheDrawers());
}

} // namespace
