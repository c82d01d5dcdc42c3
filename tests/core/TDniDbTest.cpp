/*
 * Tests the working-days table access, covering reads and how writes join a caller's transaction.
 * TDniDb works through the AttachedDatabase service, while stored() reads DNI through the test's
 * own attachment in a separate read transaction and so sees only committed rows. Comparing the two
 * shows whether a write has been committed. A TransactionBinding routes the storage's work into a
 * given transaction for the binding's scope.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/workdays/TDniDb.h"
#include "src/core/sql/WriteScope.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class DniDbTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        days = std::make_unique<TDniDb>(*service);
    }

    // The days as the test's own connection sees them: DATA, STAN, NRKASJERAZ.
    QList<QList<QVariant>> stored()
    {
        // A transaction of its own on the test's attachment, so uncommitted writes from the
        // service do not show here.
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement select = attachment.prepare(transaction, "select DATA, STAN, NRKASJERAZ from DNI order by DATA");
        db::ResultSet rows = select.open(transaction);
        QList<QList<QVariant>> result;
        while (rows.next())
            result.append(rows.row().values());
        return result;
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TDniDb> days;
};

} // namespace

TEST_F(DniDbTest, ReadsTheDaysOfTheBooks)
{
    // An empty table gives a zero count, no last day and a null date rather than errors.
    EXPECT_EQ(days->DayCount(), 0);
    EXPECT_FALSE(days->GetLastDay().has_value());
    EXPECT_TRUE(days->LastDayOfYear(2024).isNull());

    exec("insert into DNI (DATA, STAN) values ('2023-12-29', 2)");
    exec("insert into DNI (DATA, STAN) values ('2024-05-03', 2)");
    exec("insert into DNI (DATA, STAN) values ('2024-05-06', 1)");

    EXPECT_EQ(days->DayCount(), 3);
    const auto last = days->GetLastDay();
    ASSERT_TRUE(last.has_value());
    // The last day is the latest date, returned with its own STAN (1 here).
    EXPECT_EQ(last->date, QDate(2024, 5, 6));
    EXPECT_EQ(last->state, 1);
    EXPECT_EQ(days->LastDayOfYear(2023), QDate(2023, 12, 29));
    EXPECT_EQ(days->LastDayOfYear(2024), QDate(2024, 5, 6));
    EXPECT_TRUE(days->LastDayOfYear(2022).isNull());
    EXPECT_TRUE(days->DayExists(QDate(2024, 5, 3)));
    EXPECT_FALSE(days->DayExists(QDate(2024, 5, 4)));
}

TEST_F(DniDbTest, WritesInTheCallersTransactionWithoutCommittingIt)
{
    const QDateTime at(QDate(2024, 5, 6), QTime(8, 0));
    // No transaction is bound, so InsertDay commits on its own and the other connection sees the
    // row at once.
    days->InsertDay(QDate(2024, 5, 3), 1, 4, at);
    EXPECT_EQ(stored().size(), 1) << "without a caller's transaction the write is committed";

    db::Transaction transaction = service->NewTransaction(false);
    {
        // While the binding lives, the storage reads and writes in this transaction and leaves
        // committing to the caller.
        const wx::core::TransactionBinding binding(transaction, {days.get()});
        days->CloseDay(QDate(2024, 5, 3), 9, at);
        days->InsertDay(QDate(2024, 5, 6), 1, 9, at);
        EXPECT_EQ(days->GetLastDay()->date, QDate(2024, 5, 6)) << "reads see the caller's transaction";
        // The other connection still sees only the first day, open with STAN 1 and no NRKASJERAZ,
        // because neither new write is committed.
        EXPECT_EQ(stored(), QList<QList<QVariant>>({{QDate(2024, 5, 3), 1, QVariant()}}));

        transaction.commit();
    }
    // After commit the closed day shows STAN 2 and cashier 9, and the new day is present with
    // NRKASJERAZ still null.
    EXPECT_EQ(stored(), QList<QList<QVariant>>({{QDate(2024, 5, 3), 2, 9}, {QDate(2024, 5, 6), 1, QVariant()}}));
}
