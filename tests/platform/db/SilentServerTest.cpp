// A server that takes the connection and never answers: the attach ends by
// itself within its limit and says that the server does not answer.
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "support/HangLimit.h"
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
    EXPECT_EQ(params.connectTimeoutSeconds, ConnectionParams::kDefaultConnectTimeoutSeconds);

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
                                .arg(ConnectionParams::kDefaultConnectTimeoutSeconds));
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
    for (const auto &c : cases) {
        ConnectionParams params;
        params.database = QString::fromUtf8(c.database);
        EXPECT_EQ(params.isRemote(), c.remote) << c.database;
    }
}

} // namespace
} // namespace wx::db
