// The window of an open that takes longer than a moment: it names the
// database and how long the program waits at most, a local database longer
// than a killed program's hold on it lasts; "Rezygnacja" gives the open up.
#include "src/core/connection/ui/ConnectWaitForm.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/OpenWait.h"
#include "support/CaptionFit.h"
#include "support/ModalWindows.h"
#include "support/ScreenFit.h"
#include "support/SilentTcpServer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(ConnectWaitFormTest, ALocalDatabaseIsWaitedForLongerThanAKilledProgramsHoldLasts)
{
    EXPECT_GT(qint64(db::kLocalOpenLimitSeconds) * 1000, db::kKilledProgramReleaseMs);
    const struct {
        QString database;
        int limit;
    } cases[] = {
        {QStringLiteral("/var/lib/kantor/wexlor.fdb"), db::kLocalOpenLimitSeconds},
        {QStringLiteral("kantor:/srv/kantor/wexlor.fdb"), db::kConnectTimeoutSeconds},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.database));
        const ConnectWaitForm form(c.database, [] { return false; });
        EXPECT_EQ(form.lblText()->text(), QStringLiteral("Trwa łączenie z bazą danych %1 ...\n\nProgram czeka "
                                                         "najdłużej %2 s. \"Rezygnacja\" przerywa łączenie i "
                                                         "zamyka program.")
                                              .arg(c.database)
                                              .arg(c.limit));
    }
}

// A server that takes the connection and never answers: the window shows,
// fits the till's screen whole, and "Rezygnacja" ends the open at once.
TEST(ConnectWaitFormTest, RezygnacjaGivesTheOpenUp)
{
    test::SilentTcpServer server;
    ASSERT_TRUE(server.listening());
    db::ConnectionParams params;
    params.database = server.databaseAt(QStringLiteral("/srv/kantor/wexlor.fdb"));
    const db::OpenWaitHandler previous = db::SetOpenWaitHandler({});
    InstallConnectWaitWindow();

    QString title;
    QStringList misfits;
    bool cancelShown = false;
    QString failure;
    QElapsedTimer took;
    took.start();
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<ConnectWaitForm *>(window);
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            misfits = WindowMisfits(*form) + CaptionsCutShort(*form);
            cancelShown = form->btnCancel()->isVisible();
            form->btnCancel()->click();
        },
        [&] {
            try {
                db::Attachment::open(params);
            } catch (const db::DbError &error) {
                failure = error.message();
            }
            return 0;
        });
    db::SetOpenWaitHandler(previous);

    EXPECT_EQ(title, QStringLiteral("Łączenie z bazą danych"));
    EXPECT_TRUE(misfits.isEmpty()) << qPrintable(misfits.join('\n'));
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(failure, db::OpenGivenUpMessage(params.database));
    EXPECT_LT(took.elapsed(), qint64(db::kConnectTimeoutSeconds) * 1000) << "the open waited for the server's limit";
}

} // namespace
