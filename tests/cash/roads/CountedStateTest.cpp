// A desk's counted state (STAN_FAKT) is what the cashier counted plus the
// bookings made since. A booking made after the count moved the drawer, so it
// moves the count as it moves the books, and a fix of it (cancel, delete,
// correction, switch-off, withdrawal) takes its move out of the count again or
// moves it by the corrected figures: the difference stays what the count found.
// A fix of a booking made before the count leaves the count: the difference
// shows what the fix explained. Every road of a fix, each booking made on
// either side of the count, through the program's own classes.
#include "cash/roads/DeskRoadsTest.h"

#include "src/cash/ICashierReconsilationTools.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>

using namespace wx;
using namespace wx::test;

namespace {

const char *const kCurrencies[] = {"PLN", "USD", "EUR"};

struct Figures {
    Money books;   // BZ
    Money counted; // STAN_FAKT
    Money difference;
};
using Reading = std::map<QString, Figures>;

// A booking made on the desk's day and the fix of it, both as a cashier
// makes them; `prepare` makes what the booking needs beforehand.
struct Road {
    const char *name;
    std::function<qint64(DeskRoadsTest &)> book;
    std::function<void(DeskRoadsTest &, qint64)> fix;
    std::function<qint64(DeskRoadsTest &)> prepare = [](DeskRoadsTest &) { return qint64(0); };
    // The booking needs what `prepare` returned.
    std::function<qint64(DeskRoadsTest &, qint64)> bookWith = {};
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

Road withOutflow(const char *name, const char *cash, std::function<void(DeskRoadsTest &, qint64)> fix)
{
    Road road{name, {}, std::move(fix)};
    road.prepare = [](DeskRoadsTest &t) { return t.outflow("100"); };
    road.bookWith = [cash](DeskRoadsTest &t, qint64 outflow) { return t.settle(outflow, cash); };
    return road;
}

const std::vector<Road> &roads()
{
    static const std::vector<Road> all = {
        {"purchase cancelled in the history",
         [](DeskRoadsTest &t) { return t.retail(trading::LineKind::Purchase, "USD", 4.0, "100"); },
         [](DeskRoadsTest &t, qint64 link) { t.cancelRetail(link); }},
        {"sale cancelled and deleted in the history",
         [](DeskRoadsTest &t) { return t.retail(trading::LineKind::Sale, "EUR", 4.5, "20"); },
         [](DeskRoadsTest &t, qint64 link) {
             t.cancelRetail(link);
             t.deleteRetail(link);
         }},
        {"supply paid from the desk cancelled", [](DeskRoadsTest &t) { return t.supply("30", 4.1); },
         [](DeskRoadsTest &t, qint64 link) { t.done(t.history.Cancel(link)); }},
        {"outflow cancelled and deleted", [](DeskRoadsTest &t) { return t.outflow("40"); },
         [](DeskRoadsTest &t, qint64 link) {
             t.done(t.history.Cancel(link));
             t.done(t.history.Delete(link));
         }},
        {"\"Korekta ceny\" of a supply paid from the desk", [](DeskRoadsTest &t) { return t.supply("30", 4.1); },
         [](DeskRoadsTest &t, qint64 link) { t.done(t.history.CorrectPrice(t.tridOf(link), 4.3)); }},
        {"\"Korekta waluty\" of an outflow", [](DeskRoadsTest &t) { return t.outflow("40"); },
         [](DeskRoadsTest &t, qint64 link) { t.done(t.history.CorrectCurrency(t.tridOf(link), QStringLiteral("EUR"))); }},
        {"KP withdrawn (\"Wycofaj operację\")", [](DeskRoadsTest &t) { return t.cashDocument(data::kKpKind, "300"); },
         [](DeskRoadsTest &t, qint64 id) { t.kasa.Delete(id); }},
        {"KW corrected", [](DeskRoadsTest &t) { return t.cashDocument(data::kKwKind, "120"); },
         [](DeskRoadsTest &t, qint64 id) { t.kasa.UpdateDocument(QStringLiteral("Wypłata"), money("150"), id); }},
        {"KP switched off", [](DeskRoadsTest &t) { return t.cashDocument(data::kKpKind, "300"); },
         [](DeskRoadsTest &t, qint64 id) { t.kasa.SetStatus(0, id); }},
        withOutflow("settlement's KP corrected", "412",
                    [](DeskRoadsTest &t, qint64 settlement) {
                        TRozliczenieTransData changed = t.settlementOf(t.outflowLink, "400");
                        changed.settlementId = settlement;
                        EXPECT_TRUE(t.settlements.Update(changed).saved());
                    }),
        withOutflow("settlement corrected to move no money: its KP switched off", "412",
                    [](DeskRoadsTest &t, qint64 settlement) {
                        TRozliczenieTransData changed = t.settlementOf(t.outflowLink, "0");
                        changed.settlement.onlySettlement = true;
                        changed.settlementId = settlement;
                        EXPECT_TRUE(t.settlements.Update(changed).saved());
                    }),
        withOutflow("settlement deleted and its KP withdrawn", "412",
                    [](DeskRoadsTest &t, qint64 settlement) {
                        const qint64 kp = t.settlementKp(settlement);
                        EXPECT_TRUE(t.settlements.Delete(settlement).deleted);
                        t.kasa.Delete(kp);
                    }),
        // No window changes a transfer: the engine's own road, a changed or removed row.
        {"transfer changed", [](DeskRoadsTest &t) { return t.transfer(1, 2, "PLN", "250"); },
         [](DeskRoadsTest &t, qint64 id) {
             t.exec(QStringLiteral("update TRANSFERY set KWOTA = 100 where IDTRANSFERU = %1").arg(id));
         }},
        {"transfer received removed", [](DeskRoadsTest &t) { return t.transfer(2, 1, "USD", "15"); },
         [](DeskRoadsTest &t, qint64 id) {
             t.exec(QStringLiteral("delete from TRANSFERY where IDTRANSFERU = %1").arg(id));
         }},
    };
    return all;
}

class CountedStateTest : public DeskRoadsTest, public ::testing::WithParamInterface<std::tuple<Road, bool>> {
protected:
    Reading read()
    {
        Reading reading;
        for (const char *currency : kCurrencies)
            reading[QString::fromLatin1(currency)] = {deskMoney("BZ", 1, kCashDay2, currency),
                                                      deskMoney("STAN_FAKT", 1, kCashDay2, currency),
                                                      deskMoney("ROZNICA", 1, kCashDay2, currency)};
        return reading;
    }
    // The drawer counted 10 short of the books in every currency.
    void countAll()
    {
        for (const char *currency : kCurrencies)
            count(kCashDay2, currency, deskMoney("BZ", 1, kCashDay2, currency) - money("10"));
    }
    qint64 book(const Road &road)
    {
        return road.bookWith ? road.bookWith(*this, outflowLink) : road.book(*this);
    }
};

bool moved(const Reading &a, const Reading &b)
{
    for (const auto &[currency, figures] : a)
        if (figures.books != b.at(currency).books)
            return true;
    return false;
}

TEST_P(CountedStateTest, TheCountKeepsTheBookingsMadeSinceAndOnlyThose)
{
    const auto &[road, bookedAfterCount] = GetParam();
    outflowLink = road.prepare(*this);
    qint64 booking = 0;
    if (!bookedAfterCount)
        booking = book(road);
    countAll();
    const Reading counted = read();
    if (bookedAfterCount) {
        booking = book(road);
        const Reading booked = read();
        ASSERT_TRUE(moved(counted, booked)) << "the booking moved nothing";
        for (const auto &[currency, figures] : booked) {
            SCOPED_TRACE(currency.toStdString());
            // the drawer moved with the books
            EXPECT_EQ(figures.counted - counted.at(currency).counted, figures.books - counted.at(currency).books);
        }
    }
    const Reading before = read();
    road.fix(*this, booking);
    const Reading after = read();
    ASSERT_TRUE(moved(before, after)) << "the fix moved nothing";

    for (const auto &[currency, figures] : after) {
        SCOPED_TRACE(currency.toStdString());
        const Figures &atCount = counted.at(currency);
        if (bookedAfterCount) {
            // the count holds exactly the bookings made since, as they now stand
            EXPECT_EQ(figures.counted - atCount.counted, figures.books - atCount.books);
            EXPECT_EQ(figures.difference, money("-10"));
        } else {
            EXPECT_EQ(figures.counted, atCount.counted);
            EXPECT_EQ(figures.difference, money("-10") - (figures.books - atCount.books));
        }
    }
    // The other desk was never counted and still is not.
    for (const char *currency : kCurrencies)
        EXPECT_TRUE(deskColumn("STAN_FAKT", 2, kCashDay2, currency).isNull()) << currency;
}

INSTANTIATE_TEST_SUITE_P(Roads, CountedStateTest, ::testing::Combine(::testing::ValuesIn(roads()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Road, bool>> &info) {
                             std::string name;
                             for (const char *c = std::get<0>(info.param).name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                                 else if (!name.empty() && name.back() != '_')
                                     name += '_';
                             }
                             if (name.back() != '_')
                                 name += '_';
                             return name + (std::get<1>(info.param) ? "after_the_count" : "before_the_count");
                         });

using CountTest = DeskRoadsTest;

// The issue's own day: a purchase typed twice after the count and paid once,
// the duplicate cancelled: no difference, and a carried next day opens from
// the drawer.
TEST_F(CountTest, CancellingAPurchaseTypedTwiceAfterTheCountLeavesNoDifference)
{
    count(kCashDay2, "PLN", deskMoney("BZ", 1, kCashDay2));
    count(kCashDay2, "USD", deskMoney("BZ", 1, kCashDay2, "USD"));
    const Money drawerPln = deskMoney("STAN_FAKT", 1, kCashDay2) - money("400");
    const Money drawerUsd = deskMoney("STAN_FAKT", 1, kCashDay2, "USD") + money("100");
    retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    const qint64 duplicate = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    cancelRetail(duplicate);
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), Money());
    EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2, "USD"), Money());
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), drawerPln);
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2, "USD"), drawerUsd);
}

// Counting again is a new moment: a booking made before the new count no
// longer moves it when it is fixed, whatever the earlier count held; counting
// the same figure again is a count too.
TEST_F(CountTest, ARecountStartsANewMoment)
{
    count(kCashDay2, "PLN", money("4000"));
    const qint64 kp = cashDocument(data::kKpKind, "300");
    ASSERT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("4300"));
    count(kCashDay2, "PLN", money("4300"));
    kasa.Delete(kp);
    EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("4300"));

    // an emptied count is no count: nothing moves it
    count(kCashDay2, "PLN", std::nullopt);
    cashDocument(data::kKpKind, "50");
    EXPECT_TRUE(deskColumn("STAN_FAKT", 1, kCashDay2).isNull());
}

// Putting the turnovers right, in the settlement ("Przelicz", "Aktualizacja")
// or in the office's recomputation, is no movement of the drawer: the count
// stays what it is and the turnovers are what the stored rows say.
TEST_F(CountTest, RecomputingTheTurnoversLeavesTheCount)
{
    // 10 zł and 5 USD short of the books
    count(kCashDay2, "PLN", money("4160"));
    count(kCashDay2, "USD", money("95"));
    const auto spoil = [&] {
        exec(QStringLiteral("update STANY_KASY set KP = 4000 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
        exec(QStringLiteral("update STANY_KASY set ZAK = 1 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'USD'"));
    };
    const std::vector<std::pair<const char *, std::function<void()>>> recomputations = {
        {"Przelicz", [&] { cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kCashDay2); }},
        {"Aktualizacja",
         [&] {
             cash::CreateCashierReconsilationTools(service)->RecalculatePln(1, kCashDay2);
             cash::CreateCashierReconsilationTools(service)->RecalculateCurrency(1, QStringLiteral("USD"), kCashDay2);
         }},
        {"office", [&] { exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-03-01', null, 'PLN')")); }},
    };
    for (const auto &[name, recompute] : recomputations) {
        SCOPED_TRACE(name);
        spoil();
        recompute();
        EXPECT_EQ(deskMoney("KP", 1, kCashDay2), money("5000"));
        EXPECT_EQ(deskMoney("ZAK", 1, kCashDay2, "USD"), money("100"));
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), money("4160"));
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2, "USD"), money("95"));
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
    }
}

} // namespace
