/*
 * Tests TOkresyDb, which lists and stores rows of the OKRESY table over an AttachedDatabase on the
 * test database. One test checks the listing order and how Null columns come back. The other
 * checks which fields a new period keeps, and that an insert joins a transaction bound through
 * TransactionBinding instead of committing on its own.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/workdays/TOkresyDb.h"
#include "src/core/sql/WriteScope.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class OkresyDbTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        // periods is built on *service, so service must be created first.
        periods = std::make_unique<TOkresyDb>(*service);
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TOkresyDb> periods;
};

} // namespace

TEST_F(OkresyDbTest, ListsTheYearsNewestFirstWithNullsAsZero)
{
    exec("insert into OKRESY (ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM, PLIKARCHIWUM) "
         "values (2022, 1, 1, 1, 1, 'rok2022.7z')");
    // Every optional column is Null in this row, and the listing must report each one as 0 or an
    // empty string.
    exec("insert into OKRESY (ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM, PLIKARCHIWUM) "
         "values (2024, null, null, null, null, null)");
    // The years are inserted out of order, so the descending order checked below comes from the
    // query, not from insertion.
    exec("insert into OKRESY (ROK, NRKASY, OTWARTY) values (2023, 3, 1)");

    const TListaOkresow list = periods->GetPeriods();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].ROK, 2024);
    EXPECT_EQ(list[0].NRKASY, 0);
    EXPECT_EQ(list[0].OTWARTY, 0);
    EXPECT_EQ(list[0].ZAMKNIETY, 0);
    EXPECT_EQ(list[0].ARCHIWUM, 0);
    EXPECT_EQ(list[0].PLIKARCHIWUM, "");
    EXPECT_EQ(list[1].ROK, 2023);
    EXPECT_EQ(list[2].ROK, 2022);
    EXPECT_EQ(list[2].NRKASY, 1);
    EXPECT_EQ(list[2].ZAMKNIETY, 1);
    EXPECT_EQ(list[2].ARCHIWUM, 1);
    EXPECT_EQ(list[2].PLIKARCHIWUM, "rok2022.7z");

    // The stale entry shows that GetYears replaces the list's contents rather than appending to
    // them.
    QStringList lines = {"stale"};
    periods->GetYears(lines);
    EXPECT_EQ(lines, QStringList({"2024", "2023", "2022"}));
}

TEST_F(OkresyDbTest, StoresAYearNeitherClosedNorArchived)
{
    TOkres period;
    period.ROK = 2024;
    period.NRKASY = 2;
    period.OTWARTY = 1;
    // OTWARTY and NRKASY are kept as given, while ZAMKNIETY and ARCHIWUM are stored as 0 whatever
    // the caller sets.
    period.ZAMKNIETY = 1; // not taken: a new year is never closed
    period.ARCHIWUM = 1;

    db::Transaction transaction = service->NewTransaction(false);
    {
        // The binding makes periods work in transaction, so the rollback inside the scope also
        // removes the inserted row.
        const wx::core::TransactionBinding binding(transaction, {periods.get()});
        periods->InsertPeriod(period);
        transaction.rollback();
    }
    EXPECT_TRUE(periods->GetPeriods().isEmpty()) << "the caller's transaction decides";

    // Without a binding the insert commits on its own, so this row is read back below.
    periods->InsertPeriod(period);
    const TListaOkresow list = periods->GetPeriods();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].ROK, 2024);
    EXPECT_EQ(list[0].NRKASY, 2);
    EXPECT_EQ(list[0].OTWARTY, 1);
    EXPECT_EQ(list[0].ZAMKNIETY, 0);
    EXPECT_EQ(list[0].ARCHIWUM, 0);
}
