// An opening the program carried from the desk's previous day (setting 70 at
// the start of work, a closed desk day, F4 "Stan początkowy") follows that
// day: when a booking or a fix changes what the day hands on (its count where
// counted, else its books), every later carried day follows, as the office's
// days do. An opening the cashier typed stays as typed, and one left at 0
// because it was not carried stays 0. The desk's and the office's
// recomputations keep the rule. The day an opening comes from is the
// drawer's previous desk day on every road: a day the desk booked on without
// a desk day hands nothing on, a renumbered desk's day follows its drawer's
// previous day under the old number, and a number's new holder starts from
// its own drawer.
#include "cash/roads/DeskRoadsTest.h"

#include "src/cash/ICashierReconsilationTools.h"
#include "src/core/workdays/UncarriedDeskOpening.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay3(2024, 3, 6);
const QDate kDay4(2024, 3, 7);

enum class Opening { Setting70, ClosedDay, F4, Typed, TypedThenF4, NotCarried };

struct CarryCase {
    const char *name;
    Opening opening;
    bool counted; // the second day was counted before the mistaken booking
    // desk 1's day-3 opening once the mistaken purchase is cancelled
    const char *pln;
    const char *usd;
};

void PrintTo(const CarryCase &c, std::ostream *os)
{
    *os << c.name;
}

class CarriedOpeningTest : public DeskRoadsTest, public ::testing::WithParamInterface<CarryCase> {
protected:
    // The desk's day as the start of work opens it: ZAWSZE is setting 70.
    void startDeskDay(const QDate &day, bool setting70)
    {
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 3, :Z, 0)"),
                     {{"D", day}, {"Z", setting70 ? 1 : 0}});
    }

    void openDay3(Opening opening)
    {
        office.openDay(kDay3);
        switch (opening) {
        case Opening::Setting70:
            startDeskDay(kDay3, true);
            break;
        case Opening::ClosedDay:
            exec(QStringLiteral("update DNI_KASY set STAN = 2 where NRKASY = 1 and DATA = '2024-03-05'"));
            startDeskDay(kDay3, false);
            break;
        case Opening::F4:
            startDeskDay(kDay3, false);
            stanPoczatkowy(kDay3);
            break;
        case Opening::Typed:
        case Opening::TypedThenF4:
            startDeskDay(kDay3, true);
            typeOpening(kDay3, "PLN", money("3000"));
            typeOpening(kDay3, "USD", money("80"));
            if (opening == Opening::TypedThenF4)
                stanPoczatkowy(kDay3);
            break;
        case Opening::NotCarried:
            startDeskDay(kDay3, false);
            break;
        }
    }
    // What a desk day hands on in a currency.
    Money handsOn(const QDate &day, const char *currency)
    {
        const QVariant counted = deskColumn("STAN_FAKT", 1, day, currency);
        return counted.isNull() ? deskMoney("BZ", 1, day, currency) : counted.value<Money>();
    }
};

TEST_P(CarriedOpeningTest, FollowsTheDayItWasCarriedFromThroughEveryLaterCarriedDay)
{
    const CarryCase &c = GetParam();
    // Desk 1 holds 4170 zł and 100 USD on the second day.
    if (c.counted) {
        count(kCashDay2, "PLN", money("4160"));
        count(kCashDay2, "USD", money("95"));
    }
    const qint64 mistaken = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    openDay3(c.opening);
    // The third day sells 10 USD; the fourth is carried from it.
    office.saveTransaction(kDay3, 1, {{kSale, QStringLiteral("USD"), money("10"), money("45")}});
    office.openDay(kDay4);
    startDeskDay(kDay4, true);
    params.Login().SetWorkDate(kDay4);

    // Two days back the mistaken purchase is cancelled.
    cancelRetail(mistaken);

    EXPECT_EQ(deskMoney("BO", 1, kDay3), money(c.pln));
    EXPECT_EQ(deskMoney("BO", 1, kDay3, "USD"), money(c.usd));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money(c.pln) + money("45"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4, "USD"), money(c.usd) - money("10"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), handsOn(kDay3, "PLN"));

    // A count of the third day reaches the fourth at once.
    count(kDay3, "PLN", money("1234"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money("1234"));
}

INSTANTIATE_TEST_SUITE_P(
    Openings, CarriedOpeningTest,
    ::testing::Values(CarryCase{"Setting70", Opening::Setting70, false, "4170", "100"},
                      CarryCase{"Setting70Counted", Opening::Setting70, true, "4160", "95"},
                      CarryCase{"ClosedDay", Opening::ClosedDay, false, "4170", "100"},
                      CarryCase{"ClosedDayCounted", Opening::ClosedDay, true, "4160", "95"},
                      CarryCase{"F4", Opening::F4, false, "4170", "100"},
                      CarryCase{"F4Counted", Opening::F4, true, "4160", "95"},
                      CarryCase{"Typed", Opening::Typed, false, "3000", "80"},
                      CarryCase{"TypedCounted", Opening::Typed, true, "3000", "80"},
                      CarryCase{"TypedThenF4", Opening::TypedThenF4, false, "4170", "100"},
                      CarryCase{"NotCarried", Opening::NotCarried, false, "0", "0"},
                      CarryCase{"NotCarriedCounted", Opening::NotCarried, true, "0", "0"}),
    [](const ::testing::TestParamInfo<CarryCase> &info) { return std::string(info.param.name); });

// A currency the day gains after the next day was carried reaches the next
// day too; a back-dated cash document of the day moves the carried day.
TEST_F(CarriedOpeningTest, ANewCurrencyAndABackDatedDocumentReachTheCarriedDay)
{
    office.openDay(kDay3);
    startDeskDay(kDay3, true);
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(deskColumn("BO", 1, kDay3, "CHF").isNull());
    office.addCurrency(QStringLiteral("CHF"), 3);
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("CHF"), money("20"), money("90")}});
    EXPECT_EQ(deskMoney("BO", 1, kDay3, "CHF"), money("20"));
    EXPECT_EQ(deskMoney("BO", 1, kDay3), money("4080"));

    cashDocument(data::kKpKind, "100", kCashDay2);
    EXPECT_EQ(deskMoney("BO", 1, kDay3), money("4180"));
}

// "Przelicz" and "Aktualizacja" put the turnovers right and the carried days
// follow them; the office's recomputation takes a carried opening again from
// the day before and leaves a typed one.
TEST_F(CarriedOpeningTest, TheRecomputationsKeepTheRule)
{
    office.openDay(kDay3);
    startDeskDay(kDay3, true);
    office.openDay(kDay4);
    startDeskDay(kDay4, true);
    params.Login().SetWorkDate(kDay4);
    typeOpening(kDay4, "USD", money("7"));

    exec(QStringLiteral("update STANY_KASY set KP = 0 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    ASSERT_EQ(deskMoney("BO", 1, kDay4), money("-830"));
    cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kCashDay2);
    EXPECT_EQ(deskMoney("BO", 1, kDay3), money("4170"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money("4170"));

    exec(QStringLiteral("update STANY_KASY set KP = 0 where NRKASY = 1 and DATA = '2024-03-05' and WALUTA = 'PLN'"));
    cash::CreateCashierReconsilationTools(service)->RecalculatePln(1, kCashDay2);
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money("4170"));

    exec(QStringLiteral("update STANY_KASY set BO = 1 where NRKASY = 1 and DATA = '2024-03-06'"));
    exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-03-01', null, 'PLN')"));
    EXPECT_EQ(deskMoney("BO", 1, kDay3), money("4170"));
    EXPECT_EQ(deskMoney("BO", 1, kDay3, "USD"), money("100"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4, "USD"), money("7"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money("4170"));

    // The desk's own recomputations take a carried opening again by the same
    // rule and leave a typed one.
    const std::vector<std::pair<const char *, std::function<void()>>> recomputations = {
        {"Przelicz", [&] { cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kDay3); }},
        {"Aktualizacja",
         [&] {
             cash::CreateCashierReconsilationTools(service)->RecalculatePln(1, kDay3);
             cash::CreateCashierReconsilationTools(service)->RecalculateCurrency(1, QStringLiteral("USD"), kDay3);
         }},
    };
    for (const auto &[name, recompute] : recomputations) {
        SCOPED_TRACE(name);
        exec(QStringLiteral("update STANY_KASY set BO = 1 where NRKASY = 1 and DATA = '2024-03-06' and WALUTA in "
                            "('PLN', 'USD')"));
        recompute();
        EXPECT_EQ(deskMoney("BO", 1, kDay3), money("4170"));
        EXPECT_EQ(deskMoney("BO", 1, kDay3, "USD"), money("100"));
        EXPECT_EQ(deskMoney("BO", 1, kDay4), money("4170"));
        cash::CreateCashierReconsilationTools(service)->RecalculateDesk(1, kDay4);
        EXPECT_EQ(deskMoney("BO", 1, kDay4, "USD"), money("7"));
        EXPECT_TRUE(deskRowsAsRecomputed());
    }
}

// ---- a day the desk booked on without a desk day -----------------------------

// A road taken once desk 1's fourth day was carried from its second: a booking
// on or a fix of the third day, which the desk worked with cashier settlement
// off, so that it has rows but no desk day; or one of the recomputations.
struct UnopenedDayRoad {
    const char *name;
    std::function<void(DeskRoadsTest &, qint64 purchase)> road;
    // desk 1's fourth-day openings afterwards
    const char *pln;
    const char *usd;
};

void PrintTo(const UnopenedDayRoad &road, std::ostream *os)
{
    *os << road.name;
}

class UnopenedDayTest : public DeskRoadsTest, public ::testing::WithParamInterface<UnopenedDayRoad> {};

TEST_P(UnopenedDayTest, HandsNothingOnToTheNextDeskDay)
{
    // The third day, worked without cashier settlement: a purchase of 100 USD
    // for 400 zł leaves desk 1 rows of that day and no desk day.
    office.openDay(kDay3);
    params.Login().SetWorkDate(kDay3);
    settlement(false);
    const qint64 purchase = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    settlement(true);
    ASSERT_EQ(deskMoney("ZAK", 1, kDay3), money("400"));
    // The fourth day is carried (setting 70) from the desk's previous desk day, the second.
    office.openDay(kDay4);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 3, 1, 0)"), {{"D", kDay4}});
    params.Login().SetWorkDate(kDay4);
    ASSERT_EQ(deskMoney("BO", 1, kDay4), money("4170"));
    ASSERT_EQ(deskMoney("BO", 1, kDay4, "USD"), money("100"));

    GetParam().road(*this, purchase);

    EXPECT_EQ(deskMoney("BO", 1, kDay4), money(GetParam().pln));
    EXPECT_EQ(deskMoney("BO", 1, kDay4, "USD"), money(GetParam().usd));
    EXPECT_EQ(deskMoney("BO", 1, kDay4, "EUR"), money("100"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UnopenedDayTest,
    ::testing::Values(
        UnopenedDayRoad{"PurchaseCancelledInTheHistory", [](DeskRoadsTest &t, qint64 p) { t.cancelRetail(p); }, "4170",
                        "100"},
        UnopenedDayRoad{"PurchaseCancelledAndDeleted",
                        [](DeskRoadsTest &t, qint64 p) {
                            t.cancelRetail(p);
                            t.deleteRetail(p);
                        },
                        "4170", "100"},
        UnopenedDayRoad{"KpDatedOnThatDay", [](DeskRoadsTest &t, qint64) { t.cashDocument(data::kKpKind, "300", kDay3); },
                        "4170", "100"},
        UnopenedDayRoad{"KpDatedOnThatDayWithdrawn",
                        [](DeskRoadsTest &t, qint64) { t.kasa.Delete(t.cashDocument(data::kKpKind, "300", kDay3)); },
                        "4170", "100"},
        UnopenedDayRoad{"ThatDayCounted", [](DeskRoadsTest &t, qint64) { t.count(kDay3, "PLN", money("-350")); }, "4170",
                        "100"},
        UnopenedDayRoad{"ThatDaysOpeningTyped",
                        [](DeskRoadsTest &t, qint64) { t.typeOpening(kDay3, "PLN", money("1000")); }, "4170", "100"},
        UnopenedDayRoad{"PrzeliczOfThatDayAndOfTheCarriedDay",
                        [](DeskRoadsTest &t, qint64) {
                            t.przelicz(1, kDay3);
                            t.przelicz(1, kDay4);
                        },
                        "4170", "100"},
        UnopenedDayRoad{"OfficeRecomputation",
                        [](DeskRoadsTest &t, qint64 p) {
                            t.cancelRetail(p);
                            t.officeRecomputation(kCashDay1);
                        },
                        "4170", "100"},
        // F4 on the third day makes it a desk day (carried from the second): the
        // fourth day is carried from it from then on.
        UnopenedDayRoad{"StanPoczatkowyMakesItTheDayTheNextIsCarriedFrom",
                        [](DeskRoadsTest &t, qint64) {
                            t.stanPoczatkowy(kDay3);
                        },
                        "3770", "200"}),
    [](const ::testing::TestParamInfo<UnopenedDayRoad> &info) { return std::string(info.param.name); });

// "Do dyspozycji" of a KW dated on that day is the day's own cash: the next
// desk day does not follow it, so it neither limits the KW nor moves with it.
TEST_F(DeskRoadsTest, AKwOnADayWithoutADeskDayHasThatDaysCashToGive)
{
    office.openDay(kDay3);
    params.Login().SetWorkDate(kDay3);
    settlement(false);
    retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    settlement(true);
    office.openDay(kDay4);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 3, 1, 0)"), {{"D", kDay4}});
    params.Login().SetWorkDate(kDay4);
    cashDocument(data::kKpKind, "1000", kDay3);
    cashDocument(data::kKwKind, "4000");
    ASSERT_EQ(deskMoney("BZ", 1, kDay3), money("600"));
    ASSERT_EQ(deskMoney("BZ", 1, kDay4), money("170"));

    cash::CashDocumentEntry entry(service, params, workDays());
    EXPECT_EQ(entry.AvailableShown(kDay3), money("600"));
    EXPECT_EQ(entry.AvailableShown(kDay4), money("170"));
    cashDocument(data::kKwKind, "500", kDay3);
    EXPECT_EQ(deskMoney("BZ", 1, kDay3), money("100"));
    EXPECT_EQ(deskMoney("BO", 1, kDay4), money("4170"));
    EXPECT_EQ(deskMoney("BZ", 1, kDay4), money("170"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

// ---- a renumbered desk -------------------------------------------------------

// A road taken once desk 1 was renumbered to 3 on its third day, whose opening
// had been carried from its second.
struct RenumberedRoad {
    const char *name;
    std::function<void(DeskRoadsTest &, qint64 purchase)> road;
    // desk 3's third-day openings afterwards: what the drawer holds
    const char *pln = "3770";
    const char *usd = "200";
};

void PrintTo(const RenumberedRoad &road, std::ostream *os)
{
    *os << road.name;
}

// With the flag, the number 3 has an earlier desk day of its own, left by a
// workstation that once had it: 777 zł on the first day, which is not this
// drawer's money.
class RenumberedDeskTest : public DeskRoadsTest, public ::testing::WithParamInterface<std::tuple<RenumberedRoad, bool>> {
};

TEST_P(RenumberedDeskTest, FollowsItsDrawersPreviousDayAndCarriesOnFromIt)
{
    const auto &[road, earlierDay] = GetParam();
    addWorkstations();
    if (earlierDay) {
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 3, 3, 0, 0)"), {{"D", kCashDay1}});
        office.saveCashDocument(kCashDay1, 3, data::kKpKind, money("777"), kCashDay2);
    }
    // Desk 1 holds 3770 zł and 200 USD at the end of the second day.
    const qint64 purchase = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    office.openDay(kDay3);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 3, 1, 0)"), {{"D", kDay3}});
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    ASSERT_EQ(params.Login().DeskNo(), 3);
    ASSERT_EQ(deskMoney("BO", 3, kDay3), money("3770"));
    ASSERT_EQ(deskMoney("BO", 3, kDay3, "USD"), money("200"));

    road.road(*this, purchase);

    EXPECT_EQ(deskMoney("BO", 3, kDay3), money(road.pln));
    EXPECT_EQ(deskMoney("BO", 3, kDay3, "USD"), money(road.usd));
    EXPECT_EQ(deskMoney("BO", 3, kDay3, "EUR"), money("100"));
    EXPECT_TRUE(deskRowsAsRecomputed());

    // The next day is carried from the renumbered day.
    office.openDay(kDay4);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 3, 3, 1, 0)"), {{"D", kDay4}});
    const QVariant counted = deskColumn("STAN_FAKT", 3, kDay3);
    EXPECT_EQ(deskMoney("BO", 3, kDay4), counted.isNull() ? deskMoney("BZ", 3, kDay3) : counted.value<Money>());
    EXPECT_EQ(deskMoney("BO", 3, kDay4, "USD"), deskMoney("BZ", 3, kDay3, "USD"));
    EXPECT_TRUE(deskRowsAsRecomputed());
}

const RenumberedRoad kRenumberedRoads[] = {
    {"KpTypedAndWithdrawn", [](DeskRoadsTest &t, qint64) { t.kasa.Delete(t.cashDocument(data::kKpKind, "100")); }},
    {"Przelicz", [](DeskRoadsTest &t, qint64) { t.przelicz(3, kDay3); }},
    {"OfficeRecomputation", [](DeskRoadsTest &t, qint64) { t.officeRecomputation(kCashDay1); }},
    {"Counted", [](DeskRoadsTest &t, qint64) { t.count(kDay3, "PLN", money("3760"), 3); }},
    // The purchase cancelled: the drawer holds the 400 zł again and not the 100 USD.
    {"TheOldNumbersPreviousDayFixed", [](DeskRoadsTest &t, qint64 p) { t.cancelRetail(p); }, "4170", "100"},
    // F4 takes the openings again from the drawer's previous day, not from the
    // earlier day the number had under another workstation.
    {"StanPoczatkowy", [](DeskRoadsTest &t, qint64) { t.stanPoczatkowy(kDay3, 3); }},
};

INSTANTIATE_TEST_SUITE_P(Roads, RenumberedDeskTest, ::testing::Combine(::testing::ValuesIn(kRenumberedRoads), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<RenumberedRoad, bool>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_NumberWithAnEarlierDay" : "_NewNumber");
                         });

// ---- the number a renumbered desk left --------------------------------------

// A road taken by the workstation KASA-2 once it has the number 1, which KASA-1
// left on the third day with the 3770 zł and 200 USD carried into it. That
// money is KASA-1's drawer's, now desk 3: number 1's earlier days hand nothing
// on to KASA-2's days under number 1, which go on from KASA-2's own drawer
// (800 zł and 50 USD at the end of its second day as desk 2), however they are
// opened, fixed or recomputed.
struct OldNumberRoad {
    const char *name;
    std::function<void(DeskRoadsTest &, qint64 purchase)> road;
    // KASA-2's openings under number 1: its drawer's, or 0 when not carried
    bool carried = true;
    // desk 3's third-day openings: what KASA-1's drawer holds
    const char *renumberedPln = "3770";
    const char *renumberedUsd = "200";
};

void PrintTo(const OldNumberRoad &road, std::ostream *os)
{
    *os << road.name;
}

class OldNumberTest : public DeskRoadsTest, public ::testing::WithParamInterface<std::tuple<OldNumberRoad, bool>> {
};

TEST_P(OldNumberTest, GoesOnFromItsOwnDrawerWhileTheOldMoneyStaysWithTheRenumberedDesk)
{
    const auto &[road, sameDay] = GetParam();
    const PinnedRegionalSettings polish;
    addWorkstations();
    const qint64 purchase = retail(trading::LineKind::Purchase, "USD", 4.0, "100");
    office.openDay(kDay3);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 3, 1, 0)"), {{"D", kDay3}});
    params.Login().SetWorkDate(kDay3);
    ASSERT_TRUE(renumber(3));
    ASSERT_TRUE(renumber(1, "KASA-2"));
    const QDate day = sameDay ? kDay3 : kDay4;
    if (!sameDay) {
        office.openDay(kDay4);
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 3, 3, 1, 0)"), {{"D", kDay4}});
        params.Login().SetWorkDate(kDay4);
    }

    road.road(*this, purchase);

    EXPECT_EQ(deskMoney("BO", 1, day), road.carried ? money("800") : Money());
    EXPECT_EQ(deskMoney("BO", 1, day, "USD"), road.carried ? money("50") : Money());
    EXPECT_EQ(deskMoney("BO", 1, day, "EUR"), Money());
    EXPECT_EQ(deskMoney("BO", 3, kDay3), money(road.renumberedPln));
    EXPECT_EQ(deskMoney("BO", 3, kDay3, "USD"), money(road.renumberedUsd));
    EXPECT_EQ(deskMoney("BO", 3, kDay3, "EUR"), money("100"));
    // A day not carried is told where its drawer's money stayed.
    const std::optional<QString> notice = core::UncarriedDeskOpeningNotice(service, 1, day);
    EXPECT_EQ(notice.has_value(), !road.carried);
    if (notice) {
        EXPECT_TRUE(notice->startsWith(QStringLiteral("Stan początkowy kasy nr 1 nie został przeniesiony z dnia "
                                                      "2024-03-05, w którym była to kasa nr 2 (800,00 PLN, 50,00 USD)")))
            << notice->toStdString();
    }
    EXPECT_TRUE(deskRowsAsRecomputed());
}

void openNumberOne(DeskRoadsTest &t, bool setting70)
{
    t.startWorkDay(1, setting70);
}

const OldNumberRoad kOldNumberRoads[] = {
    {"OpenedWithSetting70", [](DeskRoadsTest &t, qint64) { openNumberOne(t, true); }},
    {"OpenedWithoutCarry", [](DeskRoadsTest &t, qint64) { openNumberOne(t, false); }, false},
    {"StanPoczatkowy", [](DeskRoadsTest &t, qint64) { t.stanPoczatkowy(t.workDate(), 1); }},
    // The old number's earlier day fixed: the fix reaches KASA-1's drawer, desk 3.
    {"TheOldDaysFixedAfterwards",
     [](DeskRoadsTest &t, qint64 p) {
         openNumberOne(t, true);
         t.cancelRetail(p);
     },
     true, "4170", "100"},
    {"Przelicz",
     [](DeskRoadsTest &t, qint64) {
         openNumberOne(t, true);
         t.przelicz(1, t.workDate());
     }},
    {"OfficeRecomputation",
     [](DeskRoadsTest &t, qint64) {
         openNumberOne(t, true);
         t.officeRecomputation(kCashDay1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Roads, OldNumberTest, ::testing::Combine(::testing::ValuesIn(kOldNumberRoads), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<OldNumberRoad, bool>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_OnTheDayItWasLeft" : "_OnALaterDay");
                         });

} // namespace
