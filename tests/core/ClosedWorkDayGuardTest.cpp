// The guard of the saves on the session's working day: which states of the
// books refuse them, what the cashier is told, what the change-day watch
// shows, and how a desk closing the day at the same moment meets a save on a
// connection of its own.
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
        EXPECT_EQ(guard.Check(save.Transaction(), c.documentDate).has_value(), c.saveRefused);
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

    AttachedDatabase desk2{database.attach()};
    TDniDb days{desk2};
};

TEST_F(DayClosingDeskTest, ASaveMeetingTheCloseInProgressRunsAgainAndThenSeesTheDayClosed)
{
    WriteScope opening(desk2);
    openNextDay(opening);
    {
        WriteScope save(desk1);
        try {
            (void)ClosedWorkDayGuard(desk1, kDay2).Check(save.Transaction(), kDay2);
            ADD_FAILURE() << "the save read the day as open while desk 2 was closing it";
        } catch (const std::exception &e) {
            EXPECT_TRUE(IsLockConflict(e)) << e.what();
        }
    }
    opening.Commit();
    WriteScope again(desk1);
    EXPECT_EQ(ClosedWorkDayGuard(desk1, kDay2).Check(again.Transaction(), kDay2), (ClosedWorkDay{kDay2, kDay3}));
}

TEST_F(DayClosingDeskTest, ADeskClosingTheDayDuringASaveWaitsUntilTheSaveHasEnded)
{
    WriteScope save(desk1);
    ASSERT_FALSE(ClosedWorkDayGuard(desk1, kDay2).Check(save.Transaction(), kDay2));
    {
        WriteScope opening(desk2);
        try {
            openNextDay(opening);
            ADD_FAILURE() << "desk 2 closed the day under a save still booking into it";
        } catch (const std::exception &e) {
            EXPECT_TRUE(IsLockConflict(e)) << e.what();
        }
    }
    save.Commit();
    WriteScope opening(desk2);
    openNextDay(opening);
    opening.Commit();
    EXPECT_EQ(ClosedWorkDayGuard(desk1, kDay2).Look(), (ClosedWorkDay{kDay2, kDay3}));
}

} // namespace
