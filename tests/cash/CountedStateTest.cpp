// A desk's counted state (STAN_FAKT) follows every movement of its desk and
// currency made after the count, whichever road the movement takes, so the
// difference stays what the count found and the next day opens from what the
// till holds. A desk nobody counted keeps no count.
#include "CashTest.h"

#include "src/cash/ICashierReconsilationTools.h"
#include "src/data/TKasaDb.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kNextDay(2024, 3, 6);

class CountedStateTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        kp = office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("5000"), kCashDay2);
        kw = office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("70"), kCashDay2);
        purchase = office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
        // The next day is already open: its openings were taken before the movements below.
        openDay(kNextDay);
        // The cashier counts 10 zł and 5 USD short.
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 4520 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'PLN'"));
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 95 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'USD'"));
    }

    qint64 kp = 0;
    qint64 kw = 0;
    qint64 purchase = 0;
};

struct Movement {
    const char *name;
    std::function<void()> make;
};

TEST_F(CountedStateTest, EveryLaterMovementMovesTheCountSoTheDifferenceStays)
{
    data::TKasaDb kasa(service);
    const std::vector<Movement> movements = {
        {"KP", [&] { office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("300"), kCashDay2); }},
        {"KW", [&] { office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("120"), kCashDay2); }},
        {"purchase",
         [&] { office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("50"), money("200")}}); }},
        {"sale", [&] { office.saveTransaction(kCashDay2, 1, {{kSale, QStringLiteral("USD"), money("20"), money("84")}}); }},
        {"supply", [&] { office.saveTransaction(kCashDay2, 1, {{kSupply, QStringLiteral("USD"), money("30"), money("120")}}); }},
        {"outflow", [&] { office.saveTransaction(kCashDay2, 1, {{kOutflow, QStringLiteral("USD"), money("40"), money("160")}}); }},
        {"transfer sent", [&] { office.transfer(kCashDay2, 1, 2, QStringLiteral("PLN"), money("250")); }},
        {"transfer received", [&] { office.transfer(kCashDay2, 2, 1, QStringLiteral("USD"), money("15")); }},
        {"cancelled purchase", [&] { office.cancel(purchase); }},
        // What the correction of a settlement's linked cash document does.
        {"corrected KP", [&] { kasa.UpdateDocument(QStringLiteral("rozliczenie"), money("4900"), kp); }},
        {"KP that no longer counts", [&] { kasa.SetStatus(0, kp); }},
        {"deleted KW", [&] { kasa.Delete(kw); }},
    };
    for (const Movement &movement : movements) {
        SCOPED_TRACE(movement.name);
        const Money plnBefore = deskMoney("BZ", 1, kCashDay2);
        const Money usdBefore = deskMoney("BZ", 1, kCashDay2, "USD");
        movement.make();
        EXPECT_TRUE(deskMoney("BZ", 1, kCashDay2) != plnBefore || deskMoney("BZ", 1, kCashDay2, "USD") != usdBefore)
            << "the movement moved nothing";
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2, "USD"), money("-5"));
    }
    // The receiving desk was never counted and still is not.
    EXPECT_TRUE(deskColumn("STAN_FAKT", 2, kCashDay2).isNull());
    EXPECT_TRUE(deskColumn("STAN_FAKT", 2, kCashDay2, "USD").isNull());

    // "Stan początkowy" of the next day takes what the till holds after all of it.
    const Money plnHeld = deskMoney("STAN_FAKT", 1, kCashDay2);
    const Money usdHeld = deskMoney("STAN_FAKT", 1, kCashDay2, "USD");
    EXPECT_EQ(plnHeld, deskMoney("BZ", 1, kCashDay2) - money("10"));
    cash::CreateCashierReconsilationTools(service)->CreateDeskDay(1, 3, kNextDay);
    EXPECT_EQ(deskMoney("BO", 1, kNextDay), plnHeld);
    EXPECT_EQ(deskMoney("BO", 1, kNextDay, "USD"), usdHeld);
}

TEST_F(CountedStateTest, RecomputingTheTurnoversInTheSettlementLeavesTheCountAlone)
{
    // The turnovers spoilt, as a failed booking or a hand edit would leave them:
    // putting them right is no movement of the till.
    exec(QStringLiteral("update STANY_KASY set KP = 4000 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kCashDay2);
    EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("5000"));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("4520"));
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2, "USD"), money("95"));
}

} // namespace
