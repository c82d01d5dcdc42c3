// Two workstations, two connections to the server, one row.

#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

namespace wx::db {
namespace {

class ServerLockConflict : public test::ServerDatabaseTest {
protected:
    // The one row both desks go for: T, ID 1.
    static void createTheRow(Attachment &desk)
    {
        test::executeCommitted(desk, QStringLiteral("create table T (ID integer not null primary key, A integer)"));
        test::executeCommitted(desk, QStringLiteral("insert into T (ID, A) values (1, 0)"));
    }
};

TEST_F(ServerLockConflict, SecondNoWaitUpdateOfTheSameRowIsRecognised)
{
    Attachment desk1 = database->attach();
    Attachment desk2 = database->attach();
    createTheRow(desk1);

    const QString update = QStringLiteral("update T set A = A + 1 where ID = 1");
    Transaction tx1 = desk1.startTransaction();
    Transaction tx2 = desk2.startTransaction();
    EXPECT_EQ(desk1.prepare(tx1, update).execute(tx1), 1);
    try {
        desk2.prepare(tx2, update).execute(tx2);
        FAIL() << "both connections updated the row";
    } catch (const DbError &e) {
        SCOPED_TRACE(errorCodesText(e).toStdString());
        EXPECT_TRUE(IsLockConflict(e));
        // What Firebird 3 sends for this conflict.
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_TRUE(e.hasCode(kIscDeadlock));
        EXPECT_TRUE(e.hasCode(kIscUpdateConflict));
        EXPECT_TRUE(e.hasCode(kIscConcurrentTransaction));
    }
    tx2.rollback();
    tx1.commit();

    // Once the first desk has committed, a new transaction of the second one may update.
    Transaction retry = desk2.startTransaction();
    EXPECT_EQ(desk2.prepare(retry, update).execute(retry), 1);
    retry.commit();
}

// A row one desk holds, read "with lock" by another (as a save guards its
// working day): the same conflict, whichever way the first one holds it.
TEST_F(ServerLockConflict, ALockedReadOfARowAnotherDeskHoldsIsRecognised)
{
    Attachment desk1 = database->attach();
    Attachment desk2 = database->attach();
    createTheRow(desk1);
    const QString lockedRead = QStringLiteral("select A from T where ID = 1 with lock");
    for (const QString &holding : {lockedRead, QStringLiteral("update T set A = A + 1 where ID = 1")}) {
        SCOPED_TRACE(holding.toStdString());
        Transaction tx1 = desk1.startTransaction();
        Transaction tx2 = desk2.startTransaction();
        {
            Statement hold = desk1.prepare(tx1, holding);
            if (hold.returnsRows())
                ASSERT_TRUE(hold.open(tx1).next());
            else
                hold.execute(tx1);
        }
        try {
            desk2.prepare(tx2, lockedRead).open(tx2).next();
            ADD_FAILURE() << "both connections hold the row";
        } catch (const DbError &e) {
            SCOPED_TRACE(errorCodesText(e).toStdString());
            EXPECT_TRUE(IsLockConflict(e)) << e.message().toStdString();
        }
        tx2.rollback();
        tx1.commit();
    }
}

TEST_F(ServerLockConflict, ServerInfoThroughTheNetwork)
{
    Attachment remote = database->attach();
    const ServerInfo info = remote.serverInfo();
    EXPECT_TRUE(info.version.contains(QStringLiteral("Firebird"))) << info.version.toStdString();
    EXPECT_EQ(info.odsMajor, 12);
}

} // namespace
} // namespace wx::db
