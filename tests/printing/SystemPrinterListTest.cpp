// The system's printer list: the queues of the scheduler the program talks to,
// and no printers (logged) from a scheduler that is down or that takes the
// connection and never answers, the latter after one exchange's limit rather
// than never.

#include "src/printing/SystemPrinterList.h"

#include "CupsTestQueue.h"
#include "SilentScheduler.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST(SystemPrinterListTest, ListsTheQueuesOfTheTestRunsScheduler)
{
    CupsTestQueue cups;
    if (!cups.available())
        GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    const QStringList printers = SystemPrinterList().Printers();
    EXPECT_TRUE(printers.contains(cups.queue)) << printers.join(' ').toStdString();
    if (!cups.pausedQueue.isEmpty()) {
        EXPECT_TRUE(printers.contains(cups.pausedQueue)) << printers.join(' ').toStdString();
    }
    const QString byDefault = SystemPrinterList().DefaultPrinter();
    EXPECT_TRUE(byDefault.isEmpty() || printers.contains(byDefault)) << byDefault.toStdString();
}

TEST(SystemPrinterListTest, ASchedulerThatIsDownOrNeverAnswersListsNoPrinters)
{
    SilentScheduler silent;
    const struct {
        const char *what;
        QString server;
        const char *logged;
    } cases[] = {
        {"down", QStringLiteral("127.0.0.1:1"), "nie mogę połączyć się z systemem drukowania"},
        {"silent", silent.address(), "nie odpowiedział w czasie 0.5 s"},
    };
    SetCupsExchangeLimit(500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryAppLog log;
        SetCupsServer(c.server);
        EXPECT_EQ(SystemPrinterList().Printers(), QStringList());
        EXPECT_EQ(SystemPrinterList().DefaultPrinter(), QString());
        SetCupsServer(QString());
        const QStringList lines = log.texts();
        EXPECT_EQ(lines.filter(QString::fromUtf8(c.logged)).size(), 2) << qPrintable(lines.join('\n'));
    }
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_GE(silent.connections(), 2);
}

} // namespace
