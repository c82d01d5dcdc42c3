// A desk's counted state (STAN_FAKT) is the till at the moment of counting:
// after the count only new bookings move money in or out of the drawer, so
// they move the count and the difference stays; cancelling, correcting,
// switching off or deleting a booking puts the books right without touching
// the drawer, so the count stays and the difference shows what the fix
// explained. The next day opens from what the till holds. A desk nobody
// counted keeps no count.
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
    }

    // The cashier counts the drawer: 10 zł and 5 USD short of the books.
    void count(const char *pln = "4520", const char *usd = "95")
    {
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = %1 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'PLN'")
                 .arg(QLatin1StringView(pln)));
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = %1 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'USD'")
                 .arg(QLatin1StringView(usd)));
    }

    qint64 kp = 0;
    qint64 kw = 0;
    qint64 purchase = 0;
};

struct Figures {
    Money closing;
    Money counted;
    Money difference;
};

struct Movement {
    const char *name;
    bool moneyMoves; // a new booking; otherwise a fix of the books
    std::function<void()> make;
};

TEST_F(CountedStateTest, NewBookingsMoveTheCountFixesOfTheBooksLeaveIt)
{
    count();
    data::TKasaDb kasa(service);
    const std::vector<Movement> movements = {
        {"KP", true, [&] { office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("300"), kCashDay2); }},
        {"KW", true, [&] { office.saveCashDocument(kCashDay2, 1, data::kKwKind, money("120"), kCashDay2); }},
        {"purchase", true,
         [&] { office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("50"), money("200")}}); }},
        {"sale", true,
         [&] { office.saveTransaction(kCashDay2, 1, {{kSale, QStringLiteral("USD"), money("20"), money("84")}}); }},
        {"supply", true,
         [&] { office.saveTransaction(kCashDay2, 1, {{kSupply, QStringLiteral("USD"), money("30"), money("120")}}); }},
        {"outflow", true,
         [&] { office.saveTransaction(kCashDay2, 1, {{kOutflow, QStringLiteral("USD"), money("40"), money("160")}}); }},
        {"transfer sent", true, [&] { office.transfer(kCashDay2, 1, 2, QStringLiteral("PLN"), money("250")); }},
        {"transfer received", true, [&] { office.transfer(kCashDay2, 2, 1, QStringLiteral("USD"), money("15")); }},
        {"cancelled purchase", false, [&] { office.cancel(purchase); }},
        // What the correction of a settlement's linked cash document does.
        {"corrected KP", false, [&] { kasa.UpdateDocument(QStringLiteral("rozliczenie"), money("4900"), kp); }},
        {"KP that no longer counts", false, [&] { kasa.SetStatus(0, kp); }},
        {"deleted KW", false, [&] { kasa.Delete(kw); }},
        {"removed transfer", false,
         [&] { exec(QStringLiteral("delete from TRANSFERY where NRKASY1 = 1 and WALUTA = 'PLN'")); }},
    };
    const auto read = [&](const char *currency) {
        return Figures{deskMoney("BZ", 1, kCashDay2, currency), deskMoney("STAN_FAKT", 1, kCashDay2, currency),
                       deskMoney("ROZNICA", 1, kCashDay2, currency)};
    };
    for (const Movement &movement : movements) {
        SCOPED_TRACE(movement.name);
        const Figures plnBefore = read("PLN");
        const Figures usdBefore = read("USD");
        movement.make();
        const Figures plnAfter = read("PLN");
        const Figures usdAfter = read("USD");
        EXPECT_TRUE(plnAfter.closing != plnBefore.closing || usdAfter.closing != usdBefore.closing)
            << "the movement moved nothing";
        for (const auto &[before, after] : {std::pair{plnBefore, plnAfter}, std::pair{usdBefore, usdAfter}}) {
            const Money moved = after.closing - before.closing;
            if (movement.moneyMoves) {
                EXPECT_EQ(after.counted, before.counted + moved);
                EXPECT_EQ(after.difference, before.difference);
            } else {
                EXPECT_EQ(after.counted, before.counted);
                EXPECT_EQ(after.difference, before.difference - moved);
            }
        }
    }
    // The receiving desk was never counted and still is not.
    EXPECT_TRUE(deskColumn("STAN_FAKT", 2, kCashDay2).isNull());
    EXPECT_TRUE(deskColumn("STAN_FAKT", 2, kCashDay2, "USD").isNull());

    // "Stan początkowy" of the next day takes what the till holds after all of it.
    const Money plnHeld = deskMoney("STAN_FAKT", 1, kCashDay2);
    const Money usdHeld = deskMoney("STAN_FAKT", 1, kCashDay2, "USD");
    cash::CreateCashierReconsilationTools(service)->CreateDeskDay(1, 3, kNextDay);
    EXPECT_EQ(deskMoney("BO", 1, kNextDay), plnHeld);
    EXPECT_EQ(deskMoney("BO", 1, kNextDay, "USD"), usdHeld);
}

TEST_F(CountedStateTest, CancellingAPurchaseTypedTwiceExplainsTheShortage)
{
    const qint64 duplicate =
        office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    // The drawer holds what one purchase left: 400 zł more and 100 USD fewer than the books say.
    count("4530", "100");
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("400"));
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2, "USD"), money("-100"));

    office.cancel(duplicate);
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), Money());
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2, "USD"), Money());

    cash::CreateCashierReconsilationTools(service)->CreateDeskDay(1, 3, kNextDay);
    EXPECT_EQ(deskMoney("BO", 1, kNextDay), money("4530"));
    EXPECT_EQ(deskMoney("BO", 1, kNextDay, "USD"), money("100"));
}

TEST_F(CountedStateTest, RecomputingTheTurnoversLeavesTheCount)
{
    count();
    // The turnovers spoilt, as a failed booking or a hand edit would leave them:
    // putting them right, in the settlement or in the office's recomputation,
    // is no movement of the till.
    const auto spoil = [&] {
        exec(QStringLiteral("update STANY_KASY set KP = 4000 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
        exec(QStringLiteral("update STANY_KASY set ZAK = 1 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'USD'"));
    };
    const std::vector<std::pair<const char *, std::function<void()>>> recomputations = {
        {"settlement", [&] { cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kCashDay2); }},
        {"office", [&] { exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-03-01', null, 'PLN')")); }},
    };
    for (const auto &[name, recompute] : recomputations) {
        SCOPED_TRACE(name);
        spoil();
        recompute();
        EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("5000"));
        EXPECT_EQ(deskMoney("ZAK", 1, kCashDay2, "USD"), money("100"));
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("4520"));
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2, "USD"), money("95"));
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
    }
}

} // namespace
