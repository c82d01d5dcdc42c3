// The unit of work over the data classes: a WriteScope binds helpers to one
// write transaction that is rolled back unless committed, a TransactionBinding
// lends a caller's transaction and gives the earlier one back, and starting a
// helper's own transaction while it is open is an error.
#include "lib/base/Exceptions.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/WriteScope.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// A data class that writes in the transaction it is bound to.
class Writer : public TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;
    void Insert(int id)
    {
        TransactionLease lease = GetTransaction(false);
        ExecSQL(lease.get(), QStringLiteral("insert into T (ID) values (:ID)"), {{"ID", id}});
        lease.finish();
    }
    int Count() { return SelectValue(QStringLiteral("select count(*) from T")).toInt(); }
};

class WriteScopeTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("create table T (ID integer not null primary key)");
        service = std::make_unique<AttachedDatabase>(database.attach());
        writer = std::make_unique<Writer>(*service);
        reader = std::make_unique<Writer>(*service);
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<Writer> writer;
    std::unique_ptr<Writer> reader; // never bound: sees what is committed
};

TEST_F(WriteScopeTest, TheBoundHelpersWorkInOneTransactionThatTheCommitStores)
{
    {
        WriteScope scope(*service, {writer.get()});
        scope.Bind(*reader);
        writer->Insert(1);
        EXPECT_EQ(reader->Count(), 1) << "a later helper joins the same transaction";
        scope.Commit();
    }
    EXPECT_EQ(reader->Count(), 1);
    writer->Insert(2); // unbound again: a short transaction of its own
    EXPECT_EQ(Writer(*service).Count(), 2);
}

TEST_F(WriteScopeTest, AScopeEndedWithoutCommitRollsBackWhateverEndedIt)
{
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise);
        try {
            WriteScope scope(*service, {writer.get()});
            writer->Insert(1);
            EXPECT_EQ(writer->Count(), 1);
            EXPECT_EQ(reader->Count(), 0);
            if (raise)
                throw std::runtime_error("przerwane");
        } catch (const std::runtime_error &) {
        }
        EXPECT_EQ(reader->Count(), 0);
        EXPECT_EQ(writer->Count(), 0) << "the helper is no longer bound to the ended transaction";
    }
}

TEST_F(WriteScopeTest, ABindingLendsTheCallersTransactionAndGivesTheEarlierOneBack)
{
    db::Transaction outer = service->NewTransaction(false);
    db::Transaction inner = service->NewTransaction(false);
    {
        const TransactionBinding lent(outer, {writer.get()});
        writer->Insert(1);
        {
            const TransactionBinding nested(inner, {writer.get()});
            EXPECT_EQ(writer->Count(), 0) << "the inner transaction does not see the outer's row";
        }
        EXPECT_EQ(writer->Count(), 1);
    }
    EXPECT_TRUE(outer.isActive()) << "the caller ends its own transaction";
    inner.rollback();
    outer.commit();
    EXPECT_EQ(reader->Count(), 1);
}

TEST_F(WriteScopeTest, StartingTheOwnTransactionWhileItIsOpenIsAnErrorAndLosesNothing)
{
    writer->StartTransaction();
    {
        db::Statement insert = service->NewQuery(writer->OwnTransaction(), "insert into T (ID) values (7)");
        insert.execute(writer->OwnTransaction());
    }
    EXPECT_THROW(writer->StartTransaction(), AssertionFailed);
    EXPECT_TRUE(writer->OwnTransaction().isActive());
    writer->Commit();
    EXPECT_EQ(reader->Count(), 1);

    writer->StartTransaction(); // after the commit a new one may start
    writer->Rollback();
}

} // namespace
