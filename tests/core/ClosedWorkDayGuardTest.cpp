// The guard of the saves on the session's working day: which states of the
// books refuse them, what the cashier is told, what the change-day watch
// shows, how a desk closing the day at the same moment meets a save on a
// connection of its own, and that saves of different desks pass one another.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ChangeDayWatch.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TDniDb.h"

#include "core/UnconnectedDatabase.h"
#include "support/DatabaseTest.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx::core {
void PrintTo(const ClosedWorkDay &day, std::ostream *os)
{
    *os << day.closed.toString(Qt::ISODate).toStdString() << " closed, " << day.open.toString(Qt::ISODate).toStdString()
        << " open";
}
} // namespace wx::core

using namespace wx;
using namespace wx::core;

namespace {

const QDate kDay1(2026, 12, 14);
const QDate kDay2(2026, 12, 15);
const QDate kDay3(2026, 12, 16);
const QDate kDay4(2026, 12, 17);

class ClosedWorkDayGuardTest : public test::DatabaseTest {
protected:
    void addDay(const QDate &day, int state)
    {
        exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('%1', 1, %2)")
                 .arg(day.toString(Qt::ISODate))
                 .arg(state));
    }

    AttachedDatabase desk1{database.attach()};
};

struct DayCase {
    const char *name;
    std::vector<std::pair<QDate, int>> days; // DNI rows: date and STAN
    QDate workDate;
    QDate documentDate;
    std::optional<ClosedWorkDay> closed; // what the watch sees
    bool saveRefused;
};

TEST_F(ClosedWorkDayGuardTest, OnlyTheWorkingDayClosedWithALaterDayOpenRefusesItsSaves)
{
    const std::vector<DayCase> cases = {
        {"the working day is the open last day", {{kDay1, 2}, {kDay2, 1}}, kDay2, kDay2, std::nullopt, false},
        {"another desk opened the next day", {{kDay1, 2}, {kDay2, 2}, {kDay3, 1}}, kDay2, kDay2,
         ClosedWorkDay{kDay2, kDay3}, true},
        {"two days were opened since: the open one is named", {{kDay2, 2}, {kDay3, 2}, {kDay4, 1}}, kDay2, kDay2,
         ClosedWorkDay{kDay2, kDay4}, true},
        {"a document dated on purpose before the working day", {{kDay1, 2}, {kDay2, 2}, {kDay3, 1}}, kDay2, kDay1,
         ClosedWorkDay{kDay2, kDay3}, false},
        {"a closed day continued after its successor was removed", {{kDay1, 2}, {kDay2, 2}}, kDay2, kDay2,
         std::nullopt, false},
        {"a working day the books do not hold", {{kDay1, 1}}, kDay2, kDay2, std::nullopt, false},
    };
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from DNI");
        for (const auto &[day, state] : c.days)
            addDay(day, state);
        const ClosedWorkDayGuard guard(desk1, c.workDate);
        EXPECT_EQ(guard.Look(), c.closed);
        WriteScope save(desk1);
        EXPECT_EQ(guard.Check(save.Transaction(), c.documentDate, {1}).has_value(), c.saveRefused);
        // A change of bookings of several days: refused when one of them is.
        EXPECT_EQ(guard.Check(save.Transaction(), QList<QDate>{kDay1.addDays(-1), c.documentDate}, {1}).has_value(),
                  c.saveRefused);
    }
}

TEST_F(ClosedWorkDayGuardTest, TheRefusalNamesBothDaysAndTheButtonThatChangesTheDay)
{
    PinnedRegionalSettings polish;
    EXPECT_EQ(ClosedWorkDayRefusal({kDay2, kDay3}),
              "Dzień roboczy 2026-12-15 został zamknięty, bo otwarto już dzień 2026-12-16. Operacji nie zapisano.\n"
              "Zmień dzień roboczy przyciskiem \"Zmień dzień\" w oknie głównym programu.");
}

TEST_F(ClosedWorkDayGuardTest, TheWatchShowsTheButtonAfterMidnightOrOnceTheDayIsClosedElsewhere)
{
    TemporaryAppLog log;
    addDay(kDay2, 2);
    addDay(kDay3, 1);
    ChangeDayWatch watch;
    EXPECT_FALSE(watch.ShowsChangeDay(&desk1, kDay3, kDay3));
    EXPECT_TRUE(watch.ShowsChangeDay(&desk1, kDay2, kDay2)) << "closed by the later day";
    EXPECT_TRUE(watch.ShowsChangeDay(nullptr, kDay3, kDay4)) << "after midnight";
    EXPECT_FALSE(watch.ShowsChangeDay(&desk1, QDate(), kDay4)) << "no working day";

    // A connection lost: nothing seen, and written to the log once, not at every look.
    test::UnconnectedDatabase lost;
    const qsizetype before = log.texts().size();
    EXPECT_FALSE(watch.ShowsChangeDay(&lost, kDay2, kDay2));
    const qsizetype afterFirst = log.texts().size();
    EXPECT_GT(afterFirst, before);
    EXPECT_FALSE(watch.ShowsChangeDay(&lost, kDay2, kDay2));
    EXPECT_EQ(log.texts().size(), afterFirst) << qPrintable(log.texts().join('\n'));
}

// Desk 2 opens the next day as the start of work does: the last day closed and
// the new one inserted in one transaction.
class DayClosingDeskTest : public ClosedWorkDayGuardTest {
protected:
    void SetUp() override
    {
        ClosedWorkDayGuardTest::SetUp();
        addDay(kDay1, 2);
        addDay(kDay2, 1);
    }
    void openNextDay(WriteScope &scope)
    {
        scope.Bind(days);
        days.CloseDay(kDay2, 2, QDateTime(kDay3, QTime(8, 0)));
        days.InsertDay(kDay3, 2, 2, QDateTime(kDay3, QTime(8, 0)));
    }
    // A save's check on the working day, committed.
    void saveAt(AttachedDatabase &desk, int deskNo)
    {
        WriteScope save(desk);
        ASSERT_FALSE(ClosedWorkDayGuard(desk, kDay2).Check(save.Transaction(), kDay2, {deskNo}));
        save.Commit();
    }
    template <typename Call>
    static ::testing::AssertionResult meetsALockConflict(Call call)
    {
        try {
            call();
        } catch (const std::exception &e) {
            if (IsLockConflict(e))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "not a lock conflict: " << e.what();
        }
        return ::testing::AssertionFailure() << "went through";
    }

    AttachedDatabase desk2{database.attach()};
    TDniDb days{desk2};
};

// Desk 1 saves for the first time (its row is created then) or as a desk that
// saved before.
class DayClosingDuringASaveTest : public DayClosingDeskTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DayClosingDeskTest::SetUp();
        if (GetParam())
            saveAt(desk1, 1);
    }
};

INSTANTIATE_TEST_SUITE_P(Desk1, DayClosingDuringASaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "SavedBefore" : "FirstSave";
                         });

TEST_P(DayClosingDuringASaveTest, ASaveMeetingTheCloseInProgressRunsAgainAndThenSeesTheDayClosed)
{
    WriteScope opening(desk2);
    openNextDay(opening);
    {
        WriteScope save(desk1);
        EXPECT_TRUE(meetsALockConflict(
            [&] { (void)ClosedWorkDayGuard(desk1, kDay2).Check(save.Transaction(), kDay2, {1}); }))
            << "the save read the day as open while desk 2 was closing it";
    }
    opening.Commit();
    WriteScope again(desk1);
    EXPECT_EQ(ClosedWorkDayGuard(desk1, kDay2).Check(again.Transaction(), kDay2, {1}), (ClosedWorkDay{kDay2, kDay3}));
}

TEST_P(DayClosingDuringASaveTest, ADeskClosingTheDayDuringASaveWaitsUntilTheSaveHasEnded)
{
    WriteScope save(desk1);
    ASSERT_FALSE(ClosedWorkDayGuard(desk1, kDay2).Check(save.Transaction(), kDay2, {1}));
    {
        WriteScope opening(desk2);
        EXPECT_TRUE(meetsALockConflict([&] { openNextDay(opening); }))
            << "desk 2 closed the day under a save still booking into it";
    }
    save.Commit();
    WriteScope opening(desk2);
    openNextDay(opening);
    opening.Commit();
    EXPECT_EQ(ClosedWorkDayGuard(desk1, kDay2).Look(), (ClosedWorkDay{kDay2, kDay3}));
}

// A change of a document dated on an earlier day is not refused on the
// closed day, but it holds its desk all the same: the engine carries it on
// into the working day, so the next day's opening waits for it and carries it.
TEST_P(DayClosingDuringASaveTest, AChangeOfAnEarlierDayHoldsItsDeskSoTheClosingWaitsForIt)
{
    WriteScope change(desk1);
    ASSERT_FALSE(ClosedWorkDayGuard(desk1, kDay2).Check(change.Transaction(), kDay1, {1}));
    {
        WriteScope opening(desk2);
        EXPECT_TRUE(meetsALockConflict([&] { openNextDay(opening); }))
            << "desk 2 closed the day under a change still being carried into it";
    }
    change.Commit();
    WriteScope opening(desk2);
    openNextDay(opening);
    opening.Commit();
}

// A desk's save left open (its network gone silent, its program hanging),
// its first save too, holds only its own desk's row: the other desks' saves,
// a desk's first save among them, go on; a save that touches that desk's books
// and the opening of the next day wait for it.
TEST_P(DayClosingDuringASaveTest, ASaveLeftOpenAtOneDeskHoldsOnlyTheSavesThatTouchThatDesk)
{
    AttachedDatabase desk3{database.attach()};
    saveAt(desk2, 2);
    WriteScope silent(desk1);
    ASSERT_FALSE(ClosedWorkDayGuard(desk1, kDay2).Check(silent.Transaction(), kDay2, {1}));

    struct Save {
        const char *name;
        AttachedDatabase &at;
        QList<int> desks;
        bool waitsForDesk1;
    };
    const std::vector<Save> saves = {
        {"desk 2's save", desk2, {2}, false},
        {"desk 3's first save", desk3, {3}, false},
        {"a transfer from desk 2 to desk 3", desk2, {2, 3}, false},
        {"a transfer from desk 2 to desk 1", desk2, {2, 1}, true},
        {"desk 3's count of desk 1's cash", desk3, {1}, true},
    };
    for (const Save &save : saves) {
        SCOPED_TRACE(save.name);
        WriteScope scope(save.at);
        if (save.waitsForDesk1) {
            EXPECT_TRUE(meetsALockConflict(
                [&] { (void)ClosedWorkDayGuard(save.at, kDay2).Check(scope.Transaction(), kDay2, save.desks); }));
        } else {
            EXPECT_FALSE(ClosedWorkDayGuard(save.at, kDay2).Check(scope.Transaction(), kDay2, save.desks));
            scope.Commit();
        }
    }
    {
        WriteScope opening(desk2);
        EXPECT_TRUE(meetsALockConflict([&] { openNextDay(opening); })) << "the day closed under desk 1's save";
    }

    silent.Rollback();
    WriteScope opening(desk2);
    openNextDay(opening);
    opening.Commit();
    WriteScope late(desk3);
    EXPECT_EQ(ClosedWorkDayGuard(desk3, kDay2).Check(late.Transaction(), kDay2, {3}), (ClosedWorkDay{kDay2, kDay3}));
}

} // namespace
