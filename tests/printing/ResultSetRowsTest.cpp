// A query's rows walked straight from its cursor, once.

#include "src/printing/ResultSetRows.h"

#include "platform/db/DbError.h"
#include "platform/db/ServerWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/DatabaseTest.h"
#include "support/FreezableTcpProxy.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

// The `attachment` the tests use is inherited from DatabaseTest.
class ResultSetRowsTest : public test::DatabaseTest {};

TEST_F(ResultSetRowsTest, WalksTheRowsOnceAndCannotGoBack)
{
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    // Two rows: USD with 12.5 as numeric(18,4), and EUR whose amount is null, which must come back
    // as an invalid QVariant.
    db::Statement query = attachment.prepare(
        tx, QStringLiteral("select 'USD' as WALUTA, cast(12.5 as numeric(18,4)) as KWOTA from rdb$database union all "
                           "select 'EUR', null from rdb$database"));
    ResultSetRows rows(query.open(tx), QStringLiteral("Lines"));

    // Before anything has been passed, the rows can still go back to the start, so first() here
    // leaves them on the first row; once the walk is over, both answers change.
    EXPECT_TRUE(rows.canRewind());
    rows.first(); // still on the first row
    QStringList walked;
    for (rows.first(); !rows.atEnd(); rows.next()) {
        const QVariant amount = rows.value(QStringLiteral("kwota"));
        walked << rows.value(QStringLiteral("WALUTA")).toString() + u'='
                + (amount.isValid() ? amount.value<Money>().toString(2) : QStringLiteral("Null"));
    }
    EXPECT_EQ(walked, (QStringList{"USD=12.50", "EUR=Null"})) << "fields by any letter case";
    EXPECT_FALSE(rows.value(QStringLiteral("WALUTA")).isValid()) << "past the last row";
    rows.next();
    EXPECT_TRUE(rows.atEnd());
    // The rows come off the cursor once. Having read past the end, canRewind() turns false, and
    // first() throws std::logic_error instead of starting again.
    EXPECT_FALSE(rows.canRewind());
    EXPECT_THROW(rows.first(), std::logic_error);

    EXPECT_FALSE(rows.hasField(QStringLiteral("NIE_MA")));
    EXPECT_EQ(rows.name(), u"Lines");
    // Alignment 1 is what the numeric column reports; the text column's width of 3 comes from the
    // three-letter literal.
    EXPECT_EQ(rows.layout(QStringLiteral("KWOTA")).alignment, 1) << "numbers to the right";
    EXPECT_EQ(rows.layout(QStringLiteral("WALUTA")).displayWidth, 3);
    tx.commit();
}

TEST_F(ResultSetRowsTest, AnEmptyResultIsAtItsEndAtOnce)
{
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    db::Statement query = attachment.prepare(tx, QStringLiteral("select 1 as N from rdb$database where 1 = 0"));
    ResultSetRows rows(query.open(tx));
    EXPECT_TRUE(rows.atEnd());
    EXPECT_FALSE(rows.value(QStringLiteral("N")).isValid());
    tx.commit();
}

TEST_F(ResultSetRowsTest, LeavingALongResultEarlyStopsItsReading)
{
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    // The recursive CTE yields 1..1000 and the cross join a million rows with N = a*1000 + b. The
    // smallest is 1*1000 + 1 = 1001, so every value read is positive.
    db::Statement query = attachment.prepare(
        tx, QStringLiteral("with recursive n (i) as (select 1 from rdb$database union all select i + 1 from n where i < 1000) "
                           "select a.i * 1000 + b.i as N from n a cross join n b"));
    {
        // Only three rows are read before the rows object goes out of scope with the cursor still
        // open.
        ResultSetRows rows(query.open(tx));
        for (int i = 1; i <= 3; ++i, rows.next())
            EXPECT_GT(rows.value(QStringLiteral("N")).toInt(), 0);
    } // gone with most of its million rows unread, while they are still being read
    // The commit must succeed even though the cursor was left mid-read, which shows that dropping
    // the rows stopped the reading.
    EXPECT_NO_THROW(tx.commit());
}

// The report waits for the reading thread as for a call of its own: a server
// that stops answering shows the waiting window, and giving up ends the walk
// with the given-up error instead of holding the report for the whole silence.
TEST(ResultSetRowsOnServerTest, AWalkOnASilentServerWaitsInTheHandlerAndEndsWhenGivenUp)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase database;
    // The connection runs through a proxy in front of the server port given by WX_FB_PORT, so the
    // test can silence the server without stopping it.
    test::FreezableTcpProxy proxy(qEnvironmentVariable("WX_FB_PORT").toInt());
    db::ConnectionParams params = database.params();
    params.database = proxy.databaseAt(database.path());
    db::Attachment desk = db::Attachment::open(params);

    QList<db::ServerCallKind> waits;
    // The handler gets the kind of each server call that has to wait, plus a `finished` check. It
    // records the call kind whenever the helper returns false. The previous handler is put back at
    // the end.
    const db::ServerWaitHandler previous =
        db::SetServerWaitHandler([&](const QString &, db::ServerCallKind call, const std::function<bool()> &finished) {
            if (!test::waitOutWhilePassing(proxy, finished))
                waits << call;
        });
    {
        db::Transaction tx = desk.startTransaction(db::TransactionOptions::forReading());
        db::Statement query = desk.prepare(
            tx, QStringLiteral("with recursive n (i) as (select 1 from rdb$database union all select i + 1 from n "
                               "where i < 1000) select a.i * 1000 + b.i as N from n a cross join n b"));
        // The cursor is opened before the freeze, so only the fetches of the walk meet the silent
        // server.
        db::ResultSet cursor = query.open(tx);
        proxy.freeze();
        // The watchdog allows 30000 ms of silence; cut() reports whether it had to break the
        // silence itself instead of the walk ending through the handler.
        const test::SilenceWatchdog watchdog(proxy, 30000);
        try {
            ResultSetRows rows(std::move(cursor));
            while (!rows.atEnd())
                rows.next();
            ADD_FAILURE() << "every row came from a silent server";
        } catch (const db::DbError &error) {
            // Giving up surfaces as a DbError carrying the given-up message for the Other call
            // kind, which ends the loop.
            EXPECT_EQ(error.message(), db::ServerCallGivenUpMessage(db::ServerCallKind::Other));
        }
        EXPECT_FALSE(watchdog.cut()) << "the report waited past the handler";
        // Exactly one wait, of kind Other, is expected for the whole walk.
        EXPECT_EQ(waits, QList<db::ServerCallKind>{db::ServerCallKind::Other});
    }
    db::SetServerWaitHandler(previous);
}

} // namespace
