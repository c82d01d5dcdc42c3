// The system's printer list: the queues of the scheduler the program talks to,
// and no printers (logged) from a scheduler that is down, that takes the
// connection and never answers, or that answers a byte at a time and never
// finishes, the latter two after one exchange's limit rather than never. A
// print asking the same is told why.

#include "src/printing/SystemPrinterList.h"

#include "src/printing/PrintErrors.h"

#include "CupsTestQueue.h"
#include "DrippingScheduler.h"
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

TEST(SystemPrinterListTest, ASchedulerThatIsDownOrNeverAnswersListsNoPrintersAndRefusesAPrint)
{
    SilentScheduler silent;
    DrippingScheduler dripping;
    const struct {
        const char *what;
        QString server;
        const char *reason;
    } cases[] = {
        {"down", QStringLiteral("127.0.0.1:1"), "system drukowania (127.0.0.1:1) nie działa"},
        {"silent", silent.address(), "nie odpowiedział w czasie 0.5 s"},
        {"dripping", dripping.address(), "nie odpowiedział w czasie 0.5 s"},
    };
    SetCupsExchangeLimit(500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryAppLog log;
        SetCupsServer(c.server);
        EXPECT_EQ(SystemPrinterList().Printers(), QStringList());
        EXPECT_EQ(SystemPrinterList().DefaultPrinter(), QString());
        QString refused;
        try {
            SystemPrinterList().ReadPrinters();
        } catch (const PrintServiceError &e) {
            refused = QString::fromUtf8(e.what());
        }
        SetCupsServer(QString());
        EXPECT_TRUE(refused.contains(QString::fromUtf8(c.reason))) << qPrintable(refused);
        const QStringList lines = log.texts();
        EXPECT_EQ(lines.filter(QStringLiteral("Lista drukarek: ")).filter(QString::fromUtf8(c.reason)).size(), 2)
            << qPrintable(lines.join('\n'));
    }
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_GE(silent.connections(), 3);
    EXPECT_GE(dripping.connections(), 3);
}

} // namespace
