// Calls on a local database shared with another program (the engine's shared
// mode, as the program runs it) that waits on that program: the installed
// waiting handler is called after a quiet moment, as for a silent server. The
// call ends by itself once the program goes; a long call given up is cancelled
// and fails saying so; a call given up that still waits inside the engine ends
// the process, since it cannot be taken back.
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerWait.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/DatabaseTest.h"
#include "support/HangLimit.h"
#include "support/OfficeDriver.h"
#include "support/StoppedDatabaseHolder.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace wx;

namespace {

// Installs `handler` for the test's time.
class InstalledServerWait {
public:
    explicit InstalledServerWait(db::ServerWaitHandler handler) : m_previous(db::SetServerWaitHandler(std::move(handler))) {}
    ~InstalledServerWait() { db::SetServerWaitHandler(std::move(m_previous)); }

private:
    db::ServerWaitHandler m_previous;
};

// A database with one row that the holder reads, so that writing it waits on
// the holder once it is stopped.
class HeldRow {
public:
    HeldRow()
    {
        test::executeCommitted(desk, QStringLiteral("create table HELD_ROW (N integer)"));
        test::executeCommitted(desk, QStringLiteral("insert into HELD_ROW (N) values (1)"));
    }
    // Stops a holder that read the row; empty, or why it could not.
    QString hold()
    {
        holder.emplace(database.path(), QProcessEnvironment::systemEnvironment(), "select count(*) from HELD_ROW;");
        return holder->problem();
    }
    void write()
    {
        db::Transaction transaction = desk.startTransaction();
        desk.prepare(transaction, QStringLiteral("update HELD_ROW set N = N + 1")).execute(transaction);
        transaction.commit();
    }

    const test::TestDatabase database;
    db::Attachment desk = database.attach();
    std::optional<test::StoppedDatabaseHolder> holder;
};

void waitFor(const std::function<bool()> &finished)
{
    const QDeadlineTimer patience(test::kHangLimitMs);
    while (!finished() && !patience.hasExpired())
        QThread::msleep(10);
}

TEST(LocalDatabaseWaitTest, AWriteWaitingOnAStoppedProgramIsShownAndEndsOnceTheProgramGoes)
{
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    HeldRow row;
    ASSERT_EQ(row.hold(), QString());
    QStringList waits;
    bool endedWhenShown = true;
    const InstalledServerWait installed([&](const QString &database, db::ServerCallKind call,
                                            const std::function<bool()> &finished) {
        waits << QStringLiteral("%1 %2").arg(database).arg(int(call));
        endedWhenShown = finished();
        row.holder->release();
        waitFor(finished);
    });
    EXPECT_NO_THROW(row.write());
    EXPECT_EQ(waits, QStringList{QStringLiteral("%1 %2").arg(row.database.path()).arg(int(db::ServerCallKind::Other))});
    EXPECT_FALSE(endedWhenShown);
    EXPECT_EQ(test::queryValue(row.desk, QStringLiteral("select N from HELD_ROW")).toInt(), 2);
}

// A call that works on and on is cancelled when given up: it fails with the
// local database's message and the connection is closed, the process going on.
TEST(LocalDatabaseWaitTest, ALongCallGivenUpIsCancelledAndSaysWhy)
{
    const test::TestDatabase database;
    db::Attachment desk = database.attach();
    int waits = 0;
    const InstalledServerWait installed([&](const QString &, db::ServerCallKind, const std::function<bool()> &) {
        ++waits;
    });
    db::Transaction transaction = desk.startTransaction(db::TransactionOptions::forReading());
    db::Statement endless = desk.prepare(
        transaction, QStringLiteral("select count(*) from rdb$fields a cross join rdb$fields b cross join rdb$fields c "
                                    "cross join rdb$fields d"));
    try {
        db::ResultSet rows = endless.open(transaction);
        rows.next();
        ADD_FAILURE() << "the endless query ended";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.message(), db::LocalCallGivenUpMessage(database.path(), db::ServerCallKind::Other));
    }
    EXPECT_EQ(waits, 1);
    EXPECT_THROW(test::queryValue(desk, QStringLiteral("select 1 from rdb$database")), db::DbError)
        << "the connection given up still answers";
}

// The child re-runs this test up to the statement, so all it makes is made there.
TEST(LocalDatabaseWaitDeathTest, GivingUpACallThatStillWaitsInTheEngineEndsTheProcess)
{
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeldRow row;
            if (!row.hold().isEmpty())
                std::_Exit(99);
            const InstalledServerWait installed([](const QString &database, db::ServerCallKind call,
                                                   const std::function<bool()> &finished) {
                std::fprintf(stderr, "given up: %s %d %d\n", qPrintable(database), int(call), int(finished()));
            });
            row.write();
            std::fprintf(stderr, "the call ended\n");
            std::_Exit(98);
        },
        ::testing::ExitedWithCode(db::kEndedWaitingOnTheEngine),
        QStringLiteral("given up: [^ ]+\\.fdb %1 0").arg(int(db::ServerCallKind::Other)).toStdString());
}

} // namespace
