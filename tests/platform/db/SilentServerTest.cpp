// A server that takes the connection and never answers: the attach ends by
// itself within its limit and says that the server does not answer. A server
// that stops answering under a call: the wait can be given up, which breaks
// the connection, and nothing uncommitted stays.
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"
#include "support/FreezableTcpProxy.h"
#include "support/HangLimit.h"
#include "support/ServerTestDatabase.h"
#include "support/SilentTcpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace wx::db {
namespace {

TEST(SilentServerTest, TheAttachEndsWithinItsLimitSayingTheServerDoesNotAnswer)
{
    test::SilentTcpServer server;
    ASSERT_TRUE(server.listening());
    ConnectionParams params;
    params.database = server.databaseAt(QStringLiteral("/srv/kantor/wexlor.fdb"));
    params.password = QStringLiteral("masterkey");

    // Run aside, so that a wait without end fails the test instead of holding it.
    auto attach = std::async(std::launch::async, [params]() -> QString {
        try {
            Attachment::open(params);
            return QStringLiteral("attached");
        } catch (const DbError &error) {
            return error.message();
        }
    });
    ASSERT_EQ(attach.wait_for(std::chrono::milliseconds(test::kHangLimitMs)), std::future_status::ready)
        << "the attach still waits";
    EXPECT_EQ(attach.get(), QStringLiteral("Serwer bazy danych 127.0.0.1/%1 nie odpowiada (brak odpowiedzi w ciągu "
                                           "%2 s).")
                                .arg(server.port())
                                .arg(kConnectTimeoutSeconds));
}

TEST(SilentServerTest, ACallToAServerThatStopsAnsweringEndsWhenTheWaitIsGivenUp)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase database;
    const ConnectionParams direct = database.params();
    test::FreezableTcpProxy proxy(qEnvironmentVariable("WX_FB_PORT").toInt());
    ASSERT_TRUE(proxy.listening());
    ConnectionParams throughProxy = direct;
    throughProxy.database =
        QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(direct.database.mid(direct.database.indexOf(':') + 1));

    // The user gives up as soon as the waiting window shows.
    int waits = 0;
    bool endedBeforeTheWait = true;
    const ServerWaitHandler previous = SetServerWaitHandler([&](const std::function<bool()> &finished) {
        ++waits;
        endedBeforeTheWait = finished();
    });
    {
        Attachment desk = Attachment::open(throughProxy);
        Transaction transaction = desk.startTransaction();
        desk.prepare(transaction, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (7, 'Zofia Kowalska')"))
            .execute(transaction);
        EXPECT_EQ(waits, 0) << "a server that answers shows no waiting";

        proxy.freeze();
        try {
            transaction.commit();
            ADD_FAILURE() << "committed through a server that does not answer";
        } catch (const DbError &error) {
            EXPECT_EQ(error.message(), ServerCallGivenUpMessage());
        }
        EXPECT_EQ(waits, 1);
        EXPECT_FALSE(endedBeforeTheWait);
        // The connection is broken: the next call fails at once, without a wait.
        EXPECT_THROW(desk.startTransaction(), DbError);
        EXPECT_EQ(waits, 1);
    }
    SetServerWaitHandler(previous);

    Attachment office = Attachment::open(direct);
    Transaction reading = office.startTransaction(TransactionOptions::forReading());
    ResultSet rows = office.prepare(reading, QStringLiteral("select count(*) from KLIENCI where IDKLIENTA = 7")).open(reading);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 0) << "the given-up transaction's row was committed";
}

// While calls run aside a cursor reads ahead: every row still comes once, in
// order, also from a cursor left early and opened again.
TEST(SilentServerTest, WhileCallsRunAsideACursorGivesEveryRowOnceInOrder)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase database;
    Attachment desk = database.attach();
    const QString sql = QStringLiteral("select a.rdb$type * 1000 + b.rdb$type from rdb$types a, rdb$types b"
                                       " where a.rdb$field_name = 'RDB$FIELD_TYPE' and b.rdb$field_name = 'RDB$OBJECT_TYPE'"
                                       " order by 1");
    const auto read = [&](int limit) {
        QList<int> values;
        Transaction transaction = desk.startTransaction(TransactionOptions::forReading());
        Statement query = desk.prepare(transaction, sql);
        for (int pass = 0; pass < 2; ++pass) {
            ResultSet rows = query.open(transaction);
            for (int i = 0; (limit < 0 || i < limit) && rows.next(); ++i)
                values << rows.value(0).toInt();
        }
        transaction.commit();
        return values;
    };
    const QList<int> plain = read(-1);
    const QList<int> plainFirst = read(3);
    ASSERT_GT(plain.size(), 300);

    const ServerWaitHandler previous = SetServerWaitHandler([](const std::function<bool()> &) {});
    const QList<int> aside = read(-1);
    const QList<int> asideFirst = read(3);
    SetServerWaitHandler(previous);
    EXPECT_EQ(aside, plain);
    EXPECT_EQ(asideFirst, plainFirst);
}

TEST(SilentServerTest, TellsADatabaseOnAServerFromAFile)
{
    const struct {
        const char *database;
        bool remote;
    } cases[] = {
        {"/srv/kantor/wexlor.fdb", false},
        {"wexlor.fdb", false},
        {"/srv/dziwna:nazwa.fdb", false},
        {"serwer:/srv/kantor/wexlor.fdb", true},
        {"127.0.0.1/3051:/srv/a:b.fdb", true},
        {" serwer:wexlor", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsOnServer(QString::fromUtf8(c.database)), c.remote) << c.database;
}

} // namespace
} // namespace wx::db
