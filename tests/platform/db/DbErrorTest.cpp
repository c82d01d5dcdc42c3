#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <stdexcept>

namespace wx::db {
namespace {

struct ConflictCase {
    const char *label;
    int sqlCode;
    QList<qint64> codes;
    bool conflict;
};

TEST(LockConflictRecognition, BothServerFormsAndNothingElse)
{
    const ConflictCase cases[] = {
        {"Firebird3", -913, {kIscDeadlock, kIscUpdateConflict, kIscConcurrentTransaction}, true},
        {"LockedReadMeetingAChange", -913, {kIscDeadlock, kIscReadConflict, kIscConcurrentTransaction}, true},
        {"OlderServer", -901, {kIscLockConflict, kIscDeadlock, kIscUpdateConflict}, true},
        {"LockConflictAlone", -901, {kIscLockConflict}, true},
        {"DeadlockWithoutUpdateConflict", -913, {kIscDeadlock}, false},
        {"UpdateConflictUnderOtherCode", -901, {kIscDeadlock, kIscUpdateConflict}, false},
        {"ReadConflictUnderOtherCode", -901, {kIscDeadlock, kIscReadConflict}, false},
        {"UniqueViolation", -803, {335544665, 335544349}, false},
        {"RaisedByTheLayer", 0, {}, false},
    };
    for (const ConflictCase &c : cases) {
        const DbError error(QStringLiteral("x"), c.sqlCode, QString(), c.codes);
        EXPECT_EQ(IsLockConflict(error), c.conflict) << c.label;
        EXPECT_EQ(IsLockConflict(static_cast<const std::exception &>(error)), c.conflict) << c.label;
    }
    EXPECT_FALSE(IsLockConflict(std::runtime_error("lock conflict")));
}

TEST(LockConflictRecognition, CodesTextForTheLog)
{
    const DbError error(QStringLiteral("deadlock"), -913, QStringLiteral("40001"),
                        {kIscDeadlock, kIscUpdateConflict, kIscConcurrentTransaction});
    EXPECT_EQ(errorCodesText(error), QStringLiteral("SQLCODE -913, SQLSTATE 40001, ISC 335544336 335544451 335544878"));
    EXPECT_EQ(errorCodesText(DbError(QStringLiteral("x"))), QStringLiteral("SQLCODE 0, ISC -"));
}

class DbErrors : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T (ID integer not null primary key, A integer)"));
        exec(QStringLiteral("insert into T (ID, A) values (1, 0)"));
    }
};

TEST_F(DbErrors, CarryEverythingTheServerSaid)
{
    Transaction tx = attachment.startTransaction();
    try {
        attachment.prepare(tx, QStringLiteral("insert into T (ID) values (1)")).execute(tx);
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
        EXPECT_TRUE(e.hasCode(335544665)) << errorCodesText(e).toStdString(); // unique key violation
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << e.what();
        EXPECT_STREQ(e.what(), e.message().toStdString().c_str());
        EXPECT_FALSE(IsLockConflict(e));
    }
}

TEST_F(DbErrors, ExceptionTextInPolishSurvives)
{
    exec(QStringLiteral("create exception E_BLAD 'Brak środków w kasie'"));
    Transaction tx = attachment.startTransaction();
    try {
        attachment.prepare(tx, QStringLiteral("execute block as begin exception E_BLAD; end")).execute(tx);
        FAIL() << "exception not raised";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Brak środków w kasie"))) << e.what();
    }
}

TEST_F(DbErrors, NoWaitUpdateOfARowChangedByAnotherTransactionIsALockConflict)
{
    Transaction first = attachment.startTransaction();
    Transaction second = attachment.startTransaction();
    const QString update = QStringLiteral("update T set A = A + 1 where ID = 1");
    attachment.prepare(first, update).execute(first);
    try {
        attachment.prepare(second, update).execute(second);
        FAIL() << "both transactions updated the row";
    } catch (const DbError &e) {
        EXPECT_TRUE(IsLockConflict(e)) << errorCodesText(e).toStdString();
    }
}

} // namespace
} // namespace wx::db
