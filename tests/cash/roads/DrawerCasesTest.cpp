// The cases in which a desk's books once parted from its drawer, each driven
// step by step against the drawers' account (DrawerBooksTest.h), so that a
// failure names the step and the rows: a renumbering (a closed day, a fix of a
// day before it, a number put back, a number handed on), a payment dated on a
// day the desk has no row, a day worked without cashier settlement taken in
// by F4, a cancel or withdrawal meeting the next day's opening, and a bank
// exchange deleted while its KP is booked.
//
// Desk 1 holds 4170 zł, 100 USD and 100 EUR on the second day, desk 2 800 zł
// and 50 USD.
#include "cash/roads/DrawerBooksTest.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kDay3(2024, 3, 6);
const QDate kDay4(2024, 3, 7);
// A Sunday before the office's first day.
const QDate kSunday(2024, 3, 3);

class DrawerCasesTest : public DrawerBooksTest {};

// ---- renumbering -----------------------------------------------------------------

// KASA-1 stayed on the third day while KASA-2 opened the fourth: "Numer kasy"
// there is refused as any save on the closed day, and after "Zmień dzień" the
// drawer's money opens once.
TEST_F(DrawerCasesTest, ARenumberingOnADayClosedByTheNextIsRefused)
{
    newDay(kDay3, DeskDays::Carried);
    ASSERT_TRUE(booksAsTheDrawers());
    newDay(kDay4, DeskDays::Carried);
    params.Login().SetWorkDate(kDay3);
    pressRenumber(kStation1, 3, true);
    ASSERT_TRUE(booksAsTheDrawers());
    // "Zmień dzień": the fourth day's desk days are opened, carried.
    params.Login().SetWorkDate(kDay4);
    NoDialogs dialogs;
    core::TStartup startup(service, params, dialogs);
    openDeskDays(startup, true);
    EXPECT_TRUE(booksAsTheDrawers());
}

// A fix of a day before the renumbering reaches the renumbered desk's day,
// whose openings were carried from it.
TEST_F(DrawerCasesTest, AFixOfADayBeforeTheRenumberingReachesTheRenumberedDay)
{
    atStation(kStation1);
    ASSERT_TRUE(pressRetail(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, money("100")).saved);
    const qint64 purchase = retailLinks.back();
    newDay(kDay3, DeskDays::Carried);
    ASSERT_TRUE(pressRenumber(kStation1, 3).saved);
    ASSERT_TRUE(booksAsTheDrawers());

    atStation(kStation1);
    pressRetailCancel(purchase);
    EXPECT_TRUE(booksAsTheDrawers());
    // F4 on the renumbered day takes its openings from the same drawer's day.
    pressStanPoczatkowy(3, kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    newDay(kDay4, DeskDays::Carried);
    EXPECT_TRUE(booksAsTheDrawers());
}

// A number typed by mistake and put back the same day leaves the desk with
// its own earlier days: a fix of one reaches the day, and so does F4.
TEST_F(DrawerCasesTest, ANumberPutBackRestoresTheDesk)
{
    atStation(kStation1);
    ASSERT_TRUE(pressCashDocument(data::kKpKind, money("300"), kCashDay2).saved);
    const qint64 kp = documentBookings.rbegin()->first;
    newDay(kDay3, DeskDays::Carried);
    ASSERT_TRUE(pressRenumber(kStation1, 3).saved);
    ASSERT_TRUE(pressRenumber(kStation1, 1).saved);
    ASSERT_TRUE(booksAsTheDrawers());

    atStation(kStation1);
    pressWithdraw(kp);
    EXPECT_TRUE(booksAsTheDrawers());
    pressStanPoczatkowy(1, kCashDay2);
    pressStanPoczatkowy(1, kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
}

// KASA-2 took the number 1 that KASA-1 left: a KW it dates on a day before the
// hand-over is not paid from KASA-1's old money.
TEST_F(DrawerCasesTest, TheNewHoldersDocumentDatedBeforeTheHandOverIsRefused)
{
    newDay(kDay3, DeskDays::Carried);
    ASSERT_TRUE(pressRenumber(kStation1, 3).saved);
    newDay(kDay4, DeskDays::Carried);
    ASSERT_TRUE(pressRenumber(kStation2, 1).saved);
    ASSERT_TRUE(booksAsTheDrawers());

    atStation(kStation2);
    pressCashDocument(data::kKwKind, money("4000"), kCashDay2);
    EXPECT_TRUE(booksAsTheDrawers());
    pressCashDocument(data::kKpKind, money("100"), kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    pressBankDeposit(money("10"), 4.0, kCashDay2);
    EXPECT_TRUE(booksAsTheDrawers());
    // Its own money is where it was: carried from its days under number 2.
    pressCashDocument(data::kKwKind, money("800"), kDay4);
    EXPECT_TRUE(booksAsTheDrawers());
}

// ---- a day without the desk's row ---------------------------------------------------

// The third day was worked without cashier settlement at desk 1 only; desk 2
// has no row there. With settlement on again, what pays out of desk 2 on the
// third day is held to its own row of the day, and a day the office did not
// work takes no payment from a desk.
TEST_F(DrawerCasesTest, APaymentDatedOnADayWithoutTheDesksRowIsHeldToIt)
{
    newDay(kDay3, DeskDays::None);
    atStation(kStation1);
    ASSERT_FALSE(settlementOn());
    ASSERT_TRUE(pressRetail(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, money("10")).saved);
    newDay(kDay4, DeskDays::Carried);
    ASSERT_TRUE(booksAsTheDrawers());

    atStation(kStation2);
    ASSERT_TRUE(settlementOn());
    pressCashDocument(data::kKwKind, money("100"), kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    pressBankDeposit(money("20"), 4.2, kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    pressSupply(QStringLiteral("EUR"), money("10"), 4.3, kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    pressBankDeposit(money("20"), 4.2, kSunday);
    EXPECT_TRUE(booksAsTheDrawers());
    pressBankExchange(money("20"), 4.3, kSunday);
    EXPECT_TRUE(booksAsTheDrawers());
    pressSupply(QStringLiteral("EUR"), money("10"), 4.3, kSunday);
    EXPECT_TRUE(booksAsTheDrawers());
}

// ---- a day worked without cashier settlement --------------------------------------

// The third day was worked with setting 68 off; F4 makes it a desk day of
// desk 1, carried from the second, with what was booked there, and the
// fourth day, carried, follows it.
TEST_F(DrawerCasesTest, ADayWorkedWithoutSettlementTakenInByF4HoldsTheDrawer)
{
    newDay(kDay3, DeskDays::None);
    atStation(kStation1);
    ASSERT_TRUE(pressRetail(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, money("50")).saved);
    ASSERT_TRUE(pressCashDocument(data::kKpKind, money("1000"), kDay3).saved);
    newDay(kDay4, DeskDays::Carried);
    ASSERT_TRUE(booksAsTheDrawers());

    pressStanPoczatkowy(1, kDay3);
    EXPECT_TRUE(booksAsTheDrawers());
    pressPrzelicz(1, kDay4);
    EXPECT_TRUE(booksAsTheDrawers());
}

// ---- a change meeting the next day's opening -----------------------------------------

struct MeetingCase {
    const char *name;
    DrawerBooksTest::Opening moment;
    // Books at desk 2 on the second day what the change takes back; the change.
    std::function<std::function<RoadOutcome()>(DrawerBooksTest &)> prepare;
};

void PrintTo(const MeetingCase &c, std::ostream *os)
{
    *os << c.name;
}

class MeetingTest : public DrawerBooksTest, public ::testing::WithParamInterface<MeetingCase> {};

// Desk 2 presses the change while KASA-1 opens the third day: it is refused
// as on the closed day, or it ends first and the third day's openings carry it.
TEST_P(MeetingTest, IsRefusedOrCarriedIntoTheNextDaysOpenings)
{
    atStation(kStation2);
    const std::function<RoadOutcome()> change = GetParam().prepare(*this);
    ASSERT_TRUE(booksAsTheDrawers());

    newDayMeeting(kDay3, GetParam().moment, kStation2, change);
    EXPECT_TRUE(booksAsTheDrawers());
}

std::function<RoadOutcome()> cancelOfAPurchase(DrawerBooksTest &t)
{
    EXPECT_TRUE(t.pressRetail(trading::LineKind::Purchase, QStringLiteral("EUR"), 4.0, money("10")).saved);
    const qint64 link = t.retailLinks.back();
    return [&t, link] { return t.pressRetailCancel(link); };
}
std::function<RoadOutcome()> withdrawalOfAKp(DrawerBooksTest &t)
{
    EXPECT_TRUE(t.pressCashDocument(data::kKpKind, money("40"), kCashDay2).saved);
    const qint64 kp = t.documentBookings.rbegin()->first;
    return [&t, kp] { return t.pressWithdraw(kp); };
}
std::function<RoadOutcome()> cancelOfASupply(DrawerBooksTest &t)
{
    EXPECT_TRUE(t.pressSupply(QStringLiteral("USD"), money("10"), 4.0, kCashDay2).saved);
    const qint64 link = t.supplyBookings.rbegin()->first;
    return [&t, link] { return t.pressSupplyCancel(link); };
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MeetingTest,
    ::testing::Values(
        MeetingCase{"PurchaseCancelledWhileTheDayCloses", DrawerBooksTest::Opening::ClosingTheDay, cancelOfAPurchase},
        MeetingCase{"PurchaseCancelledWhileTheDeskDayOpens", DrawerBooksTest::Opening::OpeningTheDeskDay,
                    cancelOfAPurchase},
        MeetingCase{"KpWithdrawnWhileTheDayCloses", DrawerBooksTest::Opening::ClosingTheDay, withdrawalOfAKp},
        MeetingCase{"KpWithdrawnWhileTheDeskDayOpens", DrawerBooksTest::Opening::OpeningTheDeskDay, withdrawalOfAKp},
        MeetingCase{"SupplyCancelledWhileTheDayCloses", DrawerBooksTest::Opening::ClosingTheDay, cancelOfASupply},
        MeetingCase{"SupplyCancelledWhileTheDeskDayOpens", DrawerBooksTest::Opening::OpeningTheDeskDay,
                    cancelOfASupply}),
    [](const ::testing::TestParamInfo<MeetingCase> &info) { return std::string(info.param.name); });

// ---- a bank exchange and its deletion ---------------------------------------------------

// Deleting an exchange paid into the desk takes its KP with it; when the desk
// no longer holds the money, the deletion is refused and nothing is stored.
TEST_F(DrawerCasesTest, ABankExchangeDeletedTakesItsKpWithIt)
{
    atStation(kStation1);
    ASSERT_TRUE(pressBankExchange(money("100"), 4.3, kCashDay2).saved);
    const qint64 first = bankBookings.rbegin()->first;
    ASSERT_TRUE(booksAsTheDrawers());
    pressBankDelete(first);
    EXPECT_TRUE(booksAsTheDrawers());

    ASSERT_TRUE(pressBankExchange(money("100"), 4.3, kCashDay2).saved);
    const qint64 second = bankBookings.rbegin()->first;
    ASSERT_TRUE(pressCashDocument(data::kKwKind, money("4500"), kCashDay2).saved);
    pressBankDelete(second);
    EXPECT_TRUE(booksAsTheDrawers());
}

} // namespace
