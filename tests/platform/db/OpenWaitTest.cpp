// The wait of an open on the main thread: an open that ends within a moment
// shows nothing; one whose wait is ended from outside fails at once, and the
// attach left behind ends in the engine by itself.
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/OpenWait.h"
#include "support/HangLimit.h"
#include "support/SilentTcpServer.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace wx::db {
namespace {

// Installs `handler` for the test's time.
class InstalledOpenWait {
public:
    explicit InstalledOpenWait(OpenWaitHandler handler) : m_previous(SetOpenWaitHandler(std::move(handler))) {}
    ~InstalledOpenWait() { SetOpenWaitHandler(std::move(m_previous)); }

private:
    OpenWaitHandler m_previous;
};

// The handler waits as the program's window does, so a machine slow enough to
// pass the quiet moment sees the wait and still the open; only an open that
// ended within the moment must have shown none.
TEST(OpenWaitTest, AnOpenThatEndsWithinAMomentShowsNoWait)
{
    const test::TestDatabase database;
    int waits = 0;
    const InstalledOpenWait installed([&](const QString &, const std::function<bool()> &ended) {
        ++waits;
        const QDeadlineTimer patience(test::kHangLimitMs);
        while (!ended() && !patience.hasExpired())
            QThread::msleep(10);
    });
    QElapsedTimer took;
    took.start();
    Attachment attachment = database.attach();
    const qint64 elapsed = took.elapsed();
    EXPECT_TRUE(attachment.isOpen());
    if (elapsed < kQuietOpenWaitMs) {
        EXPECT_EQ(waits, 0) << "a wait shown for an open of " << elapsed << " ms";
    } else {
        EXPECT_LE(waits, 1);
    }
}

TEST(OpenWaitTest, AnOpenWhoseWaitIsEndedFromOutsideFailsAtOnceAndItsAttachEndsByItself)
{
    test::SilentTcpServer server;
    ASSERT_TRUE(server.listening());
    ConnectionParams params;
    params.database = server.databaseAt(QStringLiteral("/srv/kantor/wexlor.fdb"));
    QString waitedFor;
    bool endedWhenShown = true;
    const InstalledOpenWait installed([&](const QString &database, const std::function<bool()> &ended) {
        waitedFor = database;
        endedWhenShown = ended();
    });

    QElapsedTimer took;
    took.start();
    try {
        Attachment::open(params);
        ADD_FAILURE() << "attached to a server that does not answer";
    } catch (const DbError &error) {
        EXPECT_EQ(error.message(), OpenGivenUpMessage(params.database));
    }
    EXPECT_LT(took.elapsed(), qint64(kConnectTimeoutSeconds) * 1000) << "the open waited for the server's limit";
    EXPECT_EQ(waitedFor, params.database);
    EXPECT_FALSE(endedWhenShown);
    EXPECT_EQ(OpensStillWaiting(), 1);

    const QDeadlineTimer patience(test::kHangLimitMs);
    while (OpensStillWaiting() > 0 && !patience.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(OpensStillWaiting(), 0) << "the attach left behind never ended";
}

} // namespace
} // namespace wx::db
