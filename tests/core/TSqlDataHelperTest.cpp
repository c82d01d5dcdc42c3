/*
 * Tests the SQL helper returned by CreateSqlDataHelper over a scratch table T, which has a numeric
 * KWOTA column, and a sequence GEN_T. It covers reads of one value, one row and many rows, ids
 * taken from a column's maximum and from sequences, and generator repair. It also checks how the
 * helper picks a transaction: its own one, opened by StartTransaction; one a caller binds through
 * TransactionBinding; or a separate one for each Execute. concrete() casts down to TSqlDataHelper
 * where a test needs OwnTransaction or HasOwnTransaction.
 */
#include "lib/base/Exceptions.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/WriteScope.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/TemporaryAppLog.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class SqlDataHelperTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // T and GEN_T are created through the fixture's connection before the helper's service
        // attaches, so the helper sees them.
        exec("create table T (ID integer not null primary key, NAZWA varchar(20), KWOTA numeric(18,4))");
        exec("create sequence GEN_T");
        service = std::make_unique<AttachedDatabase>(database.attach());
        helper = CreateSqlDataHelper(*service);
    }
    // The static_cast holds only as long as CreateSqlDataHelper returns a TSqlDataHelper.
    TSqlDataHelper &concrete() { return static_cast<TSqlDataHelper &>(*helper); }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<ISqlDataHelper> helper;
};

TEST_F(SqlDataHelperTest, ReadsValuesRowsAndNamedRows)
{
    // On an empty table a missing value is a Null QVariant, a missing row is an empty optional,
    // and a query without rows gives an empty list.
    EXPECT_TRUE(helper->SelectValue("select NAZWA from T where ID = :ID", {{"ID", 1}}).isNull());
    EXPECT_FALSE(helper->SelectRow("select ID from T").has_value());
    EXPECT_TRUE(helper->SelectRows("select * from T").isEmpty());

    // Money goes in as a QVariant wrapping a parsed Money. The parse result is dereferenced
    // because the text is known to parse.
    helper->Execute("insert into T values (:ID, :N, :K)", {{"ID", 1}, {"N", "Łódź"}, {"K", QVariant::fromValue(*Money::parse(u"12.3456"))}});
    helper->Execute("insert into T values (2, null, 0)");

    EXPECT_EQ(helper->SelectValue("select NAZWA from T where ID = :ID", {{"ID", 1}}).toString(), "Łódź");
    // A row whose first field is Null counts as no row.
    EXPECT_FALSE(helper->SelectRow("select NAZWA, ID from T where ID = 2").has_value());
    const auto named = helper->SelectNamedRow("select ID, KWOTA from T where ID = 1");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->at(0).first, "ID");
    // NamedValue finds kwota although the column is named KWOTA, so the name lookup ignores letter
    // case.
    EXPECT_EQ(TSqlDataHelper::NamedValue(*named, "kwota").value<Money>(), *Money::parse(u"12.3456"));
    EXPECT_EQ(helper->SelectRows("select * from T order by ID").size(), 2);
    EXPECT_EQ(helper->SelectNamedRows("select * from T").size(), 2);

    int calls = 0;
    // The callback gets a row number starting at 1 and the total row count. With IDs 1 and 2, each
    // number equals its row's ID.
    helper->ForEachRow("select ID from T order by ID", {}, [&](int number, int count, const db::Row &row) {
        ++calls;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(row.value(0).toInt(), number);
    });
    EXPECT_EQ(calls, 2);
}

TEST_F(SqlDataHelperTest, NextIdAndGenerators)
{
    // NextId is the column's maximum plus one: 1 on an empty table, and 42 once the row with ID 41
    // exists.
    EXPECT_EQ(helper->NextId("T", "ID"), 1);
    helper->Execute("insert into T (ID) values (41)");
    EXPECT_EQ(helper->NextId("T", "ID"), 42);
    // GenId adds the step and returns the new value: 0+1=1, then 1+5=6. A step of 0 reads 6
    // without moving the sequence.
    EXPECT_EQ(helper->GenId("GEN_T", 1), 1);
    EXPECT_EQ(helper->GenId("GEN_T", 5), 6);
    EXPECT_EQ(helper->GenId("GEN_T", 0), 6);
    // Names reach the statement text, so only plain identifiers pass.
    EXPECT_THROW(helper->NextId("T; drop table T", "ID"), db::DbError);
}

TEST_F(SqlDataHelperTest, RepairGeneratorMovesALaggingGeneratorUp)
{
    TemporaryAppLog appLog;
    // With T empty there is no maximum to compare with, so nothing is logged.
    helper->RepairGenerator("ID", "GEN_T", "T"); // empty table: nothing
    EXPECT_TRUE(appLog.texts().isEmpty());

    helper->Execute("insert into T (ID) values (12)");
    // The sequence is moved to 10 while the table's maximum ID is 12. The repair logs both values,
    // then restarts the sequence at 12 and logs the statement.
    helper->GenId("GEN_T", 10);
    helper->RepairGenerator("ID", "GEN_T", "T");
    EXPECT_EQ(helper->GenId("GEN_T", 0), 12);
    EXPECT_EQ(appLog.texts(), (QStringList{"GEN_T = 10, ID = 12", "ALTER SEQUENCE GEN_T RESTART WITH 12"}));

    helper->RepairGenerator("ID", "GEN_T", "T"); // at 12 and 12 it only logs
    // Only the comparison line is added, with no ALTER, because the sequence no longer lags.
    EXPECT_EQ(appLog.texts().size(), 3);
    EXPECT_EQ(appLog.texts().last(), "GEN_T = 12, ID = 12");
}

TEST_F(SqlDataHelperTest, ReadsInsideTheOwnTransactionSeeItsWritesAndLeaveItOpen)
{
    helper->StartTransaction();
    concrete().OwnTransaction();
    // The insert runs in the helper's own transaction. SelectValue then reads in that same
    // transaction, counts the row, and leaves the transaction active.
    db::Statement insert = service->NewQuery(concrete().OwnTransaction(), "insert into T (ID) values (7)");
    insert.execute(concrete().OwnTransaction());
    EXPECT_EQ(helper->SelectValue("select count(*) from T").toInt(), 1);
    EXPECT_TRUE(concrete().OwnTransaction().isActive());

    // Another helper does not see the uncommitted row.
    auto other = CreateSqlDataHelper(*service);
    // The second helper reads outside the first helper's transaction, so the uncommitted row is
    // not counted.
    EXPECT_EQ(other->SelectValue("select count(*) from T").toInt(), 0);

    // Rollback ends the own transaction, so HasOwnTransaction turns false and the row is gone.
    helper->Rollback();
    EXPECT_FALSE(concrete().HasOwnTransaction());
    EXPECT_EQ(helper->SelectValue("select count(*) from T").toInt(), 0);
}

TEST_F(SqlDataHelperTest, AFailedCommitRollsBackAndPassesOnItsOwnError)
{
    // The database refuses to commit a transaction that holds a row named "odrzuć".
    exec("create exception E_COMMIT_REFUSED 'Zatwierdzenie odrzucone'");
    // The trigger runs at commit and raises E_COMMIT_REFUSED while T holds the row named odrzuć.
    // This gives a commit that fails every time.
    exec("create trigger T_COMMIT_REFUSED on transaction commit as begin"
         " if (exists(select * from T where NAZWA = 'odrzuć')) then exception E_COMMIT_REFUSED; end");
    // Database triggers are read when a connection is made.
    helper.reset();
    // The helper is released before the service it was built on is replaced. The new attachment
    // then picks up the trigger.
    service = std::make_unique<AttachedDatabase>(database.attach());
    helper = CreateSqlDataHelper(*service);
    TemporaryAppLog appLog;

    helper->StartTransaction();
    service->NewQuery(concrete().OwnTransaction(), "insert into T (ID, NAZWA) values (1, 'odrzuć')")
        .execute(concrete().OwnTransaction());
    try {
        // The error passed on must be the database's own, so its text carries the exception's
        // message.
        helper->Commit();
        ADD_FAILURE() << "the commit was refused";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Zatwierdzenie odrzucone")) << e.what();
    }
    // After the failed commit the helper holds no transaction of its own.
    EXPECT_FALSE(concrete().HasOwnTransaction());
    // The usual handler rolls back after the failure: nothing is left to undo.
    EXPECT_NO_THROW(helper->Rollback());
    EXPECT_EQ(helper->SelectValue("select count(*) from T").toInt(), 0);

    // The helper works on; a Rollback with no transaction and no failed commit
    // before it is a programming error.
    helper->StartTransaction();
    service->NewQuery(concrete().OwnTransaction(), "insert into T (ID) values (2)").execute(concrete().OwnTransaction());
    helper->Commit();
    EXPECT_EQ(helper->SelectValue("select list(ID) from T").toString(), "2");
    // With no transaction and no failed commit pending, both Rollback and Commit fail the
    // assertion instead of doing nothing.
    EXPECT_THROW(helper->Rollback(), AssertionFailed);
    EXPECT_THROW(helper->Commit(), AssertionFailed);
}

TEST_F(SqlDataHelperTest, ReadsUseTheCallersTransactionWithoutEndingIt)
{
    db::Transaction callers = service->NewTransaction(false);
    service->NewQuery(callers, "insert into T (ID) values (3)").execute(callers);
    {
        // The binding makes the helper read in callers, so the uncommitted ID 3 is visible to it.
        const TransactionBinding binding(callers, {&concrete()});
        EXPECT_TRUE(helper->SelectValue("select ID from T where ID = 99").isNull());
        EXPECT_EQ(helper->SelectValue("select ID from T").toInt(), 3);
        // Reads leave the caller's transaction open.
        EXPECT_TRUE(callers.isActive());

        // Execute always runs in a transaction of its own, and commits it.
        helper->Execute("insert into T (ID) values (4)");
        // Rolling back callers removes ID 3 but not ID 4, which Execute committed on its own, so
        // list(ID) gives only 4.
        callers.rollback();
    }
    EXPECT_EQ(helper->SelectValue("select list(ID) from T").toString(), "4");
}

TEST_F(SqlDataHelperTest, ProceduresAndMemoryTables)
{
    exec("create procedure ADD_T (ID integer, N varchar(20) = 'domyślna') as begin insert into T (ID, NAZWA) values (:ID, :N); end");
    // A parameter left out takes the procedure's default, so ID 5 gets the default NAZWA.
    helper->ExecProcInTransaction("ADD_T", {{"ID", 5}});
    helper->ExecProcInTransaction("ADD_T", {{"ID", 6}, {"N", "x"}});

    db::RowSet table;
    // LoadMemData fills table with every row and field of the query.
    helper->LoadMemData("select ID, NAZWA from T order by ID", table);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.value(0, "NAZWA").toString(), "domyślna");
    EXPECT_EQ(table.value(1, "NAZWA").toString(), "x");

    // SelectToMemData replaces the earlier contents. Only one field and the row with ID 6 remain.
    helper->SelectToMemData("select ID from T where ID > :ID", {{"ID", 5}}, table);
    EXPECT_EQ(table.fieldCount(), 1);
    EXPECT_EQ(table.rowCount(), 1);
}

} // namespace

#include "src/core/sql/TransactionRoutines.h"

TEST_F(SqlDataHelperTest, CopyMatchingFieldsSetsOnlyParametersOfTheSameName)
{
    db::RowSet source;
    source.addField({"ID", db::FieldType::Integer});
    source.addField({"NAZWA", db::FieldType::String});
    source.addField({"OTHER", db::FieldType::Integer});
    source.appendRow({9, "z pamięci", 1});

    // The write uses the fixture's service and a transaction of its own, not the helper; the
    // helper only reads the result.
    db::Transaction tx = service->NewTransaction(false);
    db::Statement insert = service->NewQuery(tx, "insert into T (ID, NAZWA, KWOTA) values (:ID, :NAZWA, :KWOTA)");
    insert.set("KWOTA", QVariant::fromValue(Money::fromUnits(3)));
    // ID and NAZWA are set from the row. OTHER has no parameter of that name and is skipped, and
    // KWOTA keeps the value set just before.
    CopyMatchingFields(source.row(0), insert);
    insert.execute(tx);
    tx.commit();
    const auto row = helper->SelectRow("select ID, NAZWA, KWOTA from T");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(1).toString(), "z pamięci");
    EXPECT_EQ(row->value(2).value<Money>(), Money::fromUnits(3));
}
