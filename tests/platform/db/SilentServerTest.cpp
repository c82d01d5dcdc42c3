// A server that takes the connection and never answers: the attach ends by
// itself within its limit and says that the server does not answer. A server
// that stops answering under a call: the wait can be given up, which breaks
// the connection on the desk's side; a commit given up may still be stored.
#include "platform/db/Attachment.h"
#include "platform/db/BrokenConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/ServerWait.h"
#include "support/DatabaseTest.h"
#include "support/FreezableTcpProxy.h"
#include "support/HangLimit.h"
#include "support/ServerTestDatabase.h"
#include "support/SilentTcpServer.h"
#include "support/TemporaryAppLog.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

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

// The desk's connection goes through a relay that the test silences; the
// office's goes straight to the server. Once the relay is silent, the waiting
// handler notes the kind of each call that waits and gives it up at once, as a
// cashier pressing "Rezygnacja" as soon as the window shows; before that a
// call slow only because the machine is busy is waited out.
class GivenUpCallTest : public test::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        test::ServerDatabaseTest::SetUp();
        if (!database)
            return;
        proxy.emplace(qEnvironmentVariable("WX_FB_PORT").toInt());
        ASSERT_TRUE(proxy->listening());
        office.emplace(database->attach());
        previous = SetServerWaitHandler([this](const QString &, ServerCallKind call, const std::function<bool()> &finished) {
            if (test::waitOutWhilePassing(*proxy, finished))
                return;
            waits << call;
            endedBeforeTheGivingUp = finished();
        });
    }
    void TearDown() override
    {
        if (database)
            SetServerWaitHandler(previous);
    }
    Attachment openDesk() const
    {
        ConnectionParams params = database->params();
        params.database = proxy->databaseAt(database->path());
        return Attachment::open(params);
    }
    void execute(Attachment &attachment, Transaction &transaction, const QString &sql)
    {
        attachment.prepare(transaction, sql).execute(transaction);
    }
    // The message of the DbError the call ended with.
    static QString failureOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const DbError &error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }
    QString customerName(int id)
    {
        Transaction reading = office->startTransaction(TransactionOptions::forReading());
        ResultSet rows = office->prepare(reading, QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = :ID"))
                             .set(QStringLiteral("ID"), id)
                             .open(reading);
        return rows.next() ? rows.value(0).toString() : QStringLiteral("(none)");
    }

    std::optional<test::FreezableTcpProxy> proxy;
    std::optional<Attachment> office;
    QList<ServerCallKind> waits;
    bool endedBeforeTheGivingUp = true;
    ServerWaitHandler previous;
};

// The server does not learn of a call given up while the network stays silent:
// the desk's transaction keeps its rows and locks there, and another
// connection writing the same row meets them. Once the connection is gone the
// server rolls the transaction back.
TEST_F(GivenUpCallTest, TheServerKeepsTheGivenUpTransactionAndItsLocksUntilTheConnectionIsGone)
{
    test::executeCommitted(*office, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (7, 'Zofia Kowalska')"));
    const QString rename = QStringLiteral("update KLIENCI set NAZWA = '%1' where IDKLIENTA = 7");
    {
        Attachment desk = openDesk();
        Transaction transaction = desk.startTransaction();
        execute(desk, transaction, rename.arg(QStringLiteral("Jan Nowak")));
        EXPECT_TRUE(waits.isEmpty()) << "a server that answers shows no waiting";

        proxy->freeze();
        EXPECT_EQ(failureOf([&] { execute(desk, transaction, rename.arg(QStringLiteral("Jan Nowak-Kowalski"))); }),
                  ServerCallGivenUpMessage(ServerCallKind::Other));
        EXPECT_EQ(waits, QList<ServerCallKind>{ServerCallKind::Other});
        EXPECT_FALSE(endedBeforeTheGivingUp);
        // The connection is broken on this side: the next call fails at once, without a wait.
        EXPECT_THROW(desk.startTransaction(), DbError);
        EXPECT_EQ(waits.size(), 1);

        Transaction other = office->startTransaction();
        try {
            execute(*office, other, rename.arg(QStringLiteral("Anna Wiśniewska")));
            ADD_FAILURE() << "the desk's row was free while its connection was silent";
        } catch (const DbError &error) {
            EXPECT_TRUE(IsLockConflict(error)) << qPrintable(error.message());
        }
    }
    proxy.reset(); // the relay closes the desk's connection: the server sees it go
    // The server rolls the desk's transaction back as soon as it notices.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        Transaction other = office->startTransaction();
        try {
            execute(*office, other, rename.arg(QStringLiteral("Anna Wiśniewska")));
            other.commit();
            break;
        } catch (const DbError &error) {
            ASSERT_TRUE(IsLockConflict(error)) << qPrintable(error.message());
            ASSERT_LT(waited.elapsed(), test::kHangLimitMs) << "the server kept the given-up transaction";
        }
        QThread::msleep(50);
    }
    EXPECT_EQ(customerName(7), QStringLiteral("Anna Wiśniewska"));
}

// A commit given up may have reached the server and been stored; the handler
// knows it waits for a commit and the message says the operation may be saved.
TEST_F(GivenUpCallTest, ACommitGivenUpAfterItReachedTheServerIsStoredAndToldAsMaybeSaved)
{
    Attachment desk = openDesk();
    Transaction transaction = desk.startTransaction();
    execute(desk, transaction, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (8, 'Piotr Zieliński')"));
    proxy->freezeAnswers();
    EXPECT_EQ(failureOf([&] { transaction.commit(); }), ServerCallGivenUpMessage(ServerCallKind::Commit));
    EXPECT_EQ(waits, QList<ServerCallKind>{ServerCallKind::Commit});
    EXPECT_FALSE(transaction.isActive()) << "nothing is left to roll back on this side";
    EXPECT_EQ(customerName(8), QStringLiteral("Piotr Zieliński"));
}

// Only a commit that may store something is told as maybe saved.
TEST_F(GivenUpCallTest, ACommitIsMaybeSavedOnlyWhenItsTransactionWrote)
{
    const struct {
        const char *name;
        TransactionOptions options;
        const char *statement; // run before the silence; nullptr for none
        bool retaining;
        ServerCallKind expected;
    } cases[] = {
        {"read-only", TransactionOptions::forReading(), "select count(*) from KLIENCI", false, ServerCallKind::Other},
        {"read-write that only read", TransactionOptions(), "select count(*) from KLIENCI", false,
         ServerCallKind::Other},
        {"read-write that wrote", TransactionOptions(), "update KLIENCI set NAZWA = NAZWA", false,
         ServerCallKind::Commit},
        {"retaining after a write", TransactionOptions(), "update KLIENCI set NAZWA = NAZWA", true,
         ServerCallKind::Commit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        waits.clear();
        proxy.emplace(qEnvironmentVariable("WX_FB_PORT").toInt());
        Attachment desk = openDesk();
        Transaction transaction = desk.startTransaction(c.options);
        Statement statement = desk.prepare(transaction, QString::fromLatin1(c.statement));
        if (statement.returnsRows())
            statement.open(transaction).fetchAll();
        else
            statement.execute(transaction);
        proxy->freeze();
        EXPECT_EQ(failureOf([&] { c.retaining ? transaction.commitRetaining() : transaction.commit(); }),
                  ServerCallGivenUpMessage(c.expected));
        EXPECT_EQ(waits, QList<ServerCallKind>{c.expected});
    }
}

// A unit of calls waits as one call, told as the call it waits in: a statement
// or a commit of what a transaction wrote.
TEST_F(GivenUpCallTest, AUnitOfCallsIsToldAsTheCallItWaitsIn)
{
    for (const ServerCallKind call : {ServerCallKind::Other, ServerCallKind::Commit}) {
        SCOPED_TRACE(call == ServerCallKind::Commit ? "commit" : "statement");
        waits.clear();
        proxy.emplace(qEnvironmentVariable("WX_FB_PORT").toInt());
        Attachment desk = openDesk();
        Transaction saving = desk.startTransaction();
        EXPECT_EQ(failureOf([&] {
                      RunAsOneCall(saving, [&] {
                          const QString update = QStringLiteral("update KLIENCI set NAZWA = NAZWA where IDKLIENTA = %1");
                          execute(desk, saving, update.arg(-1));
                          Transaction own = desk.startTransaction();
                          execute(desk, own, update.arg(-2));
                          if (call == ServerCallKind::Commit) {
                              proxy->freezeAnswers();
                              own.commit();
                          } else {
                              proxy->freeze();
                              execute(desk, saving, update.arg(-3));
                          }
                      });
                  }),
                  ServerCallGivenUpMessage(call));
        EXPECT_EQ(waits, QList<ServerCallKind>{call});
        EXPECT_THROW(desk.startTransaction(), DbError) << "the connection given up is broken on this side";
    }
}

// A unit that waited in a statement and goes on to a commit that waits too:
// the commit's wait is told anew, as a commit's.
TEST_F(GivenUpCallTest, AUnitThatGoesOnFromAWaitToACommitIsToldAnewAsACommit)
{
    test::executeCommitted(*office, QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA) values (9, 'Ewa Lis')"));
    // The office holds the customer's row, so the desk's update waits until it lets go.
    std::optional<Transaction> holding(office->startTransaction());
    execute(*office, *holding, QStringLiteral("update KLIENCI set NAZWA = 'Ewa Lis-Nowak' where IDKLIENTA = 9"));
    std::thread lettingGo;
    SetServerWaitHandler([&](const QString &, ServerCallKind kind, const std::function<bool()> &finished) {
        waits << kind;
        if (kind == ServerCallKind::Other) {
            // Off the main thread: its calls are not held by the desk's.
            lettingGo = std::thread([&] { holding->rollback(); });
            QElapsedTimer waited;
            waited.start();
            while (!finished() && waited.elapsed() < test::kHangLimitMs)
                QThread::msleep(10);
        }
    });
    Attachment desk = openDesk();
    Transaction saving = desk.startTransaction(TransactionOptions().wait());
    const QString failure = failureOf([&] {
        RunAsOneCall(saving, [&] {
            execute(desk, saving, QStringLiteral("update KLIENCI set NAZWA = 'Ewa Lis-Kowalska' where IDKLIENTA = 9"));
            proxy->freezeAnswers();
            saving.commit();
        });
    });
    if (lettingGo.joinable())
        lettingGo.join();
    EXPECT_EQ(waits, (QList<ServerCallKind>{ServerCallKind::Other, ServerCallKind::Commit}));
    EXPECT_EQ(failure, ServerCallGivenUpMessage(ServerCallKind::Commit));
    EXPECT_EQ(customerName(9), QStringLiteral("Ewa Lis-Kowalska")) << "the commit reached the server";
}

// A connection that breaks under a call (the server killed, the network gone)
// is told in Polish, a commit's as maybe saved; the client's own text goes to
// the log.
TEST_F(GivenUpCallTest, AConnectionThatBreaksUnderACallIsToldInPolish)
{
    for (const ServerCallKind call : {ServerCallKind::Other, ServerCallKind::Commit}) {
        SCOPED_TRACE(call == ServerCallKind::Commit ? "commit" : "statement");
        TemporaryAppLog log;
        waits.clear();
        proxy.emplace(qEnvironmentVariable("WX_FB_PORT").toInt());
        // The request reaches the server, then the connection breaks; the wait
        // sees the call end by itself.
        SetServerWaitHandler([this](const QString &, ServerCallKind kind, const std::function<bool()> &finished) {
            waits << kind;
            proxy->cut();
            QElapsedTimer waited;
            waited.start();
            while (!finished() && waited.elapsed() < test::kHangLimitMs)
                QThread::msleep(10);
        });
        Attachment desk = openDesk();
        Transaction transaction = desk.startTransaction();
        execute(desk, transaction, QStringLiteral("update KLIENCI set NAZWA = NAZWA"));
        proxy->freezeAnswers();
        DbError failure(QString{});
        try {
            if (call == ServerCallKind::Commit)
                transaction.commit();
            else
                execute(desk, transaction, QStringLiteral("update KLIENCI set NAZWA = NAZWA"));
            ADD_FAILURE() << "the call ended well on a broken connection";
        } catch (const DbError &error) {
            failure = error;
        }
        EXPECT_EQ(waits, QList<ServerCallKind>{call});
        EXPECT_EQ(failure.message(), BrokenConnectionMessage(call));
        EXPECT_TRUE(IsBrokenConnection(failure)) << qPrintable(errorCodesText(failure));
        EXPECT_EQ(log.texts().filter(QStringLiteral("zostało zerwane")).size(), 1) << qPrintable(log.texts().join('\n'));
        // The next call says the same, and nothing more goes to the log.
        EXPECT_EQ(failureOf([&] { desk.startTransaction(); }), BrokenConnectionMessage(ServerCallKind::Other));
        EXPECT_EQ(log.texts().filter(QStringLiteral("zostało zerwane")).size(), 1);
    }
}

// While the server is silent every call of the main thread waits in the
// handler, none past it: blobs read and written, the server's information,
// statements and cursors let go. A call that got past the handler would hang
// until the watchdog cut the connection.
TEST_F(GivenUpCallTest, WhileTheServerIsSilentEveryCallWaitsInTheHandler)
{
    const QString blobQuery = QStringLiteral("select cast('tekst' as blob sub_type text) from rdb$database");
    const struct {
        const char *name;
        // Prepares what the call needs; returns the call made once the server is silent.
        std::function<std::function<void()>(Attachment &, Transaction &)> prepare;
        bool waitsForTheServer; // false: may end without asking the server
    } cases[] = {
        {"blob read",
         [&](Attachment &desk, Transaction &transaction) -> std::function<void()> {
             auto statement = std::make_shared<Statement>(desk.prepare(transaction, blobQuery));
             auto rows = std::make_shared<ResultSet>(statement->open(transaction));
             EXPECT_TRUE(rows->next());
             return [statement, rows] { rows->value(0); };
         },
         true},
        {"blob written",
         [&](Attachment &desk, Transaction &transaction) -> std::function<void()> {
             auto statement = std::make_shared<Statement>(desk.prepare(
                 transaction, QStringLiteral("select 1 from rdb$database where cast(:B as blob sub_type text) is not null")));
             return [statement, &transaction] { statement->set(QStringLiteral("B"), QStringLiteral("tekst")).open(transaction); };
         },
         true},
        {"server information",
         [](Attachment &desk, Transaction &) -> std::function<void()> { return [&desk] { desk.serverInfo(); }; }, true},
        {"statement let go",
         [&](Attachment &desk, Transaction &transaction) -> std::function<void()> {
             auto statement = std::make_shared<Statement>(desk.prepare(transaction, blobQuery));
             return [statement]() mutable { *statement = Statement(); };
         },
         false},
        {"cursor let go",
         [&](Attachment &desk, Transaction &transaction) -> std::function<void()> {
             auto statement = std::make_shared<Statement>(desk.prepare(transaction, blobQuery));
             auto rows = std::make_shared<ResultSet>(statement->open(transaction));
             return [statement, rows] { rows->close(); };
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        waits.clear();
        proxy.emplace(qEnvironmentVariable("WX_FB_PORT").toInt());
        Attachment desk = openDesk();
        Transaction transaction = desk.startTransaction(TransactionOptions::forReading());
        const std::function<void()> call = c.prepare(desk, transaction);
        proxy->freeze();
        QString failure;
        bool cut = false;
        {
            const test::SilenceWatchdog watchdog(*proxy, 30000);
            failure = failureOf(call);
            cut = watchdog.cut();
        }
        EXPECT_FALSE(cut) << "the call waited past the handler";
        if (c.waitsForTheServer || !waits.isEmpty()) {
            EXPECT_EQ(waits, QList<ServerCallKind>{ServerCallKind::Other});
            EXPECT_EQ(failure, ServerCallGivenUpMessage(ServerCallKind::Other));
        }
    }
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

    const ServerWaitHandler previous = SetServerWaitHandler([](const QString &, ServerCallKind, const std::function<bool()> &) {});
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
