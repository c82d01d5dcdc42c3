// Calls of the main thread that run aside (a waiting handler installed, as the
// program runs them) on a local database: a cursor's rows come in blocks, the
// first with the open, and are given once and in order, also when a cursor
// opened on the main thread is read on another one; cursors and statements
// let go of meanwhile are released at the start of the next call, in order,
// so none is left behind and a statement's next cursor opens after its last
// one closed. A unit of calls runs aside as a whole, and what it throws comes
// out as it was thrown.
#include "platform/db/DbError.h"
#include "platform/db/ServerWait.h"
#include "support/DatabaseTest.h"

#include <QThread>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace wx::db {
namespace {

constexpr int kRows = 1000; // several blocks read ahead

class CallsAside : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T (ID integer not null, NAZWA varchar(20), constraint PK_T primary key (ID))"));
        exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                            "insert into T (ID, NAZWA) values (:i, 'n' || :i); i = i + 1; end end")
                 .arg(kRows));
    }

    // Waits as the program's window does until the call ends.
    void runAside()
    {
        m_previous = SetServerWaitHandler([](const QString &, ServerCallKind, const std::function<bool()> &finished) {
            while (!finished())
                QThread::msleep(1);
        });
    }
    void TearDown() override { SetServerWaitHandler(std::move(m_previous)); }

    // The ids of `sql`'s rows, the first `onMainThread` of them read on this
    // thread and the rest on another one.
    QList<int> ids(const QString &sql, int onMainThread = -1)
    {
        QList<int> values;
        Transaction transaction = attachment.startTransaction(TransactionOptions::forReading());
        Statement query = attachment.prepare(transaction, sql);
        ResultSet rows = query.open(transaction);
        while ((onMainThread < 0 || values.size() < onMainThread) && rows.next())
            values << rows.value(0).toInt();
        if (onMainThread >= 0)
            std::thread([&] {
                while (rows.next())
                    values << rows.value(0).toInt();
            }).join();
        rows.close();
        transaction.commit();
        return values;
    }

    // The statements the engine keeps prepared for this attachment, as a
    // monitoring snapshot of a transaction of its own sees them (itself too).
    int preparedStatements()
    {
        Transaction transaction = attachment.startTransaction(TransactionOptions::forReading());
        Statement count = attachment.prepare(
            transaction, QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = current_connection"));
        ResultSet rows = count.open(transaction);
        rows.next();
        const int result = rows.value(0).toInt();
        rows.close();
        transaction.commit();
        return result;
    }

private:
    ServerWaitHandler m_previous;
};

TEST_F(CallsAside, ACursorGivesEveryRowOnceInOrderOnEitherThread)
{
    const QString sql = QStringLiteral("select ID from T order by ID");
    const QList<int> plain = ids(sql);
    ASSERT_EQ(plain.size(), kRows);
    runAside();
    EXPECT_EQ(ids(sql), plain);
    EXPECT_EQ(ids(sql, 0), plain) << "opened here, read on another thread";
    EXPECT_EQ(ids(sql, 1), plain);
    EXPECT_EQ(ids(sql, 300), plain);
    EXPECT_EQ(ids(QStringLiteral("select ID from T where ID > %1").arg(kRows)), QList<int>());
}

// A failure after some rows comes after those rows, at the row it stands for.
TEST_F(CallsAside, AFailureOfTheReadingComesAtItsRow)
{
    runAside();
    Transaction transaction = attachment.startTransaction(TransactionOptions::forReading());
    // Walked along the key, so each row is worked out as it is fetched.
    Statement query = attachment.prepare(transaction, QStringLiteral("select 1000 / (500 - ID) from T plan (T order PK_T) "
                                                                     "order by ID"));
    int read = 0;
    try {
        ResultSet rows = query.open(transaction);
        while (rows.next())
            ++read;
        ADD_FAILURE() << "the division by zero was not told";
    } catch (const DbError &) {
    }
    EXPECT_EQ(read, 499);
}

TEST_F(CallsAside, CursorsAndStatementsLetGoOfAreReleasedInTheNextCall)
{
    runAside();
    const int before = preparedStatements();
    {
        Transaction transaction = attachment.startTransaction(TransactionOptions::forReading());
        std::vector<std::unique_ptr<Statement>> statements;
        std::vector<ResultSet> cursors;
        for (int i = 0; i < 10; ++i) {
            statements.push_back(std::make_unique<Statement>(
                attachment.prepare(transaction, QStringLiteral("select ID from T where ID > %1").arg(i))));
            if (i % 2 == 0) {
                cursors.push_back(statements.back()->open(transaction));
                cursors.back().next();
            }
        }
        EXPECT_EQ(preparedStatements(), before + 10);
        // A cursor left open and reopened: the next one opens once the last one is closed.
        Statement &again = *statements.front();
        for (int pass = 0; pass < 3; ++pass) {
            ResultSet rows = again.open(transaction);
            ASSERT_TRUE(rows.next());
            EXPECT_EQ(rows.value(0).toInt(), 1);
        }
        cursors.clear();
        statements.clear();
        transaction.commit();
    }
    EXPECT_EQ(preparedStatements(), before);
}

TEST_F(CallsAside, AUnitOfCallsRunsAsideAsAWholeAndItsFailuresComeOutAsThrown)
{
    const auto names = [this] {
        Transaction reading = attachment.startTransaction(TransactionOptions::forReading());
        ResultSet rows = attachment.prepare(reading, QStringLiteral("select NAZWA from T where ID > %1 order by ID").arg(kRows))
                             .open(reading);
        QStringList values;
        while (rows.next())
            values << rows.value(0).toString();
        return values;
    };
    const auto insert = [this](Transaction &transaction, int id) {
        attachment.prepare(transaction, QStringLiteral("insert into T (ID, NAZWA) values (%1, 'w%1')").arg(id))
            .execute(transaction);
    };
    // The message a failing insert gets from a plain call.
    QString duplicate;
    {
        Transaction transaction = attachment.startTransaction();
        try {
            insert(transaction, 1);
        } catch (const DbError &error) {
            duplicate = error.message();
        }
    }
    ASSERT_FALSE(duplicate.isEmpty());

    for (const bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "handler installed" : "no handler");
        if (withHandler)
            runAside();
        const std::thread::id mainThread = std::this_thread::get_id();
        const int first = kRows + (withHandler ? 10 : 0);

        Transaction transaction = attachment.startTransaction();
        std::thread::id ranOn;
        RunAsOneCall(transaction, [&] {
            ranOn = std::this_thread::get_id();
            insert(transaction, first + 1);
            insert(transaction, first + 2);
        });
        EXPECT_EQ(ranOn == mainThread, !withHandler);
        EXPECT_THROW(RunAsOneCall(transaction, [] { throw std::runtime_error("odmowa"); }), std::runtime_error);
        try {
            RunAsOneCall(transaction, [&] { insert(transaction, 1); });
            ADD_FAILURE() << "the duplicate key was stored";
        } catch (const DbError &error) {
            EXPECT_EQ(error.message(), duplicate);
        }
        // The transaction is the caller's still: what the unit wrote is stored by its commit.
        ASSERT_TRUE(transaction.isActive());
        transaction.commit();
    }
    EXPECT_EQ(names(), (QStringList{QStringLiteral("w1001"), QStringLiteral("w1002"), QStringLiteral("w1011"),
                                    QStringLiteral("w1012")}));
}

} // namespace
} // namespace wx::db
