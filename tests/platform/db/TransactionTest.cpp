#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

class Transactions : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T (ID integer not null primary key, A integer)"));
    }

    void insert(Transaction &tx, int id)
    {
        attachment.prepare(tx, QStringLiteral("insert into T (ID, A) values (:ID, 0)")).set("ID", id).execute(tx);
    }

    qlonglong count(Transaction &tx)
    {
        ResultSet rows = attachment.prepare(tx, QStringLiteral("select count(*) from T")).open(tx);
        rows.next();
        return rows.value(0).toLongLong();
    }

    qlonglong committedCount()
    {
        Transaction reader = attachment.startTransaction(TransactionOptions::forReading());
        return count(reader);
    }
};

TEST_F(Transactions, ReadCommittedSeesAnotherCommitAndSnapshotDoesNot)
{
    Transaction readCommitted = attachment.startTransaction(TransactionOptions::forReading());
    Transaction snapshot = attachment.startTransaction(TransactionOptions().snapshot().readOnly());
    EXPECT_EQ(count(readCommitted), 0);
    EXPECT_EQ(count(snapshot), 0);

    Transaction writer = attachment.startTransaction();
    insert(writer, 1);
    EXPECT_EQ(count(readCommitted), 0) << "uncommitted rows are never seen";
    writer.commit();

    EXPECT_EQ(count(readCommitted), 1);
    EXPECT_EQ(count(snapshot), 0);
    snapshot.restart(true);
    EXPECT_EQ(count(snapshot), 1) << "a snapshot started again sees the commit";
}

TEST_F(Transactions, CommitRetainingPublishesAndGoesOn)
{
    Transaction writer = attachment.startTransaction();
    insert(writer, 1);
    writer.commitRetaining();
    EXPECT_TRUE(writer.isActive());
    EXPECT_EQ(committedCount(), 1);

    insert(writer, 2);
    writer.rollback();
    EXPECT_FALSE(writer.isActive());
    EXPECT_EQ(committedCount(), 1) << "rollback undoes only the work after the retained commit";
}

TEST_F(Transactions, RollbackRetainingUndoesAndGoesOn)
{
    Transaction writer = attachment.startTransaction();
    insert(writer, 1);
    writer.rollbackRetaining();
    EXPECT_TRUE(writer.isActive());
    insert(writer, 2);
    writer.commit();
    EXPECT_EQ(committedCount(), 1);
}

TEST_F(Transactions, StartsAgainAfterItEnded)
{
    Transaction tx = attachment.transaction();
    EXPECT_FALSE(tx.isActive());
    tx.start();
    insert(tx, 1);
    tx.commit();
    tx.start();
    insert(tx, 2);
    tx.restart(false);
    EXPECT_TRUE(tx.isActive());
    EXPECT_EQ(count(tx), 1);
}

TEST_F(Transactions, DestroyingAnActiveTransactionRollsItBack)
{
    {
        Transaction tx = attachment.startTransaction();
        insert(tx, 1);
    }
    EXPECT_EQ(committedCount(), 0);
}

TEST_F(Transactions, ReadOnlyRefusesWrites)
{
    Transaction tx = attachment.startTransaction(TransactionOptions::forReading());
    try {
        insert(tx, 1);
        FAIL() << "a read-only transaction wrote";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.hasCode(335544361)) << e.what(); // attempted update during read-only transaction
    }
}

TEST_F(Transactions, MisuseIsReported)
{
    Transaction tx = attachment.startTransaction();
    EXPECT_THROW(tx.start(), DbError);
    tx.commit();
    EXPECT_THROW(tx.commit(), DbError);
    EXPECT_THROW(tx.rollback(), DbError);
    EXPECT_THROW(count(tx), DbError);

    Transaction none;
    EXPECT_FALSE(none.isActive());
    EXPECT_THROW(none.start(), DbError);
}

TEST_F(Transactions, ClosingTheAttachmentRollsBackItsTransactions)
{
    Transaction tx = attachment.startTransaction();
    insert(tx, 1);
    Statement query = attachment.prepare(tx, QStringLiteral("select count(*) from T"));
    attachment.close();
    EXPECT_FALSE(tx.isActive());
    EXPECT_THROW(query.open(tx), DbError);
    EXPECT_THROW(attachment.startTransaction(), DbError);

    attachment = database.attach();
    EXPECT_EQ(committedCount(), 0);
}

TEST_F(Transactions, StatementRunsInAnyTransactionOfItsAttachment)
{
    Statement add = attachment.prepare(QStringLiteral("insert into T (ID, A) values (:ID, 0)"));
    Transaction first = attachment.startTransaction();
    Transaction second = attachment.startTransaction();
    add.set("ID", 1).execute(first);
    add.set("ID", 2).execute(second);
    first.commit();
    second.rollback();
    EXPECT_EQ(committedCount(), 1);

    test::TestDatabase other;
    Attachment otherAttachment = other.attach();
    Transaction foreign = otherAttachment.startTransaction();
    EXPECT_THROW(add.set("ID", 3).execute(foreign), DbError);
}

struct TpbCase {
    const char *label;
    TransactionOptions options;
    QByteArray expected;
};

TEST(TransactionOptionsTpb, EncodesEveryOption)
{
    // isc_tpb_version3 3, read_committed 15, rec_version 17, concurrency 2, read 8,
    // write 9, wait 6, nowait 7, lock_timeout 21 (with a 4-byte length-prefixed value)
    const TpbCase cases[] = {
        {"Default", TransactionOptions(), QByteArray::fromHex("030f110907")},
        {"Reading", TransactionOptions::forReading(), QByteArray::fromHex("030f110807")},
        {"SnapshotWait", TransactionOptions().snapshot().wait(), QByteArray::fromHex("03020906")},
        {"LockTimeout", TransactionOptions().lockTimeout(5), QByteArray::fromHex("030f110906150405000000")},
    };
    for (const TpbCase &c : cases)
        EXPECT_EQ(c.options.toTpb().toHex(), c.expected.toHex()) << c.label;
}

} // namespace
} // namespace wx::db
