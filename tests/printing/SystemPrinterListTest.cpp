// The system's printer list: the queues of the scheduler the program talks to,
// and no printers (logged) from a scheduler that is down, that takes the
// connection and never answers, that answers a byte at a time and never
// finishes (the latter two after one exchange's limit rather than never), or
// that breaks its answer off. A print asking the same is told why.

#include "src/printing/SystemPrinterList.h"

#include "src/printing/PrintErrors.h"

#include "CupsTestQueue.h"
#include "DrippingScheduler.h"
#include "IppScheduler.h"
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

TEST(SystemPrinterListTest, ASchedulerThatIsDownNeverAnswersOrBreaksOffListsNoPrintersAndRefusesAPrint)
{
    SilentScheduler silent;
    DrippingScheduler dripping;
    IppScheduler breaking({QStringLiteral("wx-raw"), QStringLiteral("wx-raw-2")}, {}, true);
    const struct {
        const char *what;
        QString server;
        QString reason;
    } cases[] = {
        {"down", QStringLiteral("127.0.0.1:1"), QStringLiteral("system drukowania (127.0.0.1:1) nie działa")},
        {"silent", silent.address(), QStringLiteral("nie odpowiedział w czasie 0.5 s")},
        {"dripping", dripping.address(), QStringLiteral("nie odpowiedział w czasie 0.5 s")},
        {"broken off", breaking.address(),
         QStringLiteral("system drukowania (%1) przerwał odpowiedź i nie wiadomo, jakie drukarki są dostępne")
             .arg(breaking.address())},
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
        EXPECT_TRUE(refused.contains(c.reason)) << qPrintable(refused);
        const QStringList lines = log.texts();
        EXPECT_EQ(lines.filter(QStringLiteral("Lista drukarek: ")).filter(c.reason).size(), 2)
            << qPrintable(lines.join('\n'));
    }
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_GE(silent.connections(), 3);
    EXPECT_GE(dripping.connections(), 3);
    EXPECT_GE(breaking.count(IPP_OP_CUPS_GET_PRINTERS), 3);
}

// The list the scheduler gives, and none from one without queues (which says
// so with "not found"): neither is a failure.
TEST(SystemPrinterListTest, TheQueuesOfAnAnsweringSchedulerOrNoneAreNoFailure)
{
    for (const QStringList &queues : {QStringList{QStringLiteral("wx-raw"), QStringLiteral("wx-a4")}, QStringList{}}) {
        SCOPED_TRACE(qPrintable(queues.join(u',')));
        IppScheduler scheduler(queues);
        SetCupsServer(scheduler.address());
        QStringList read;
        EXPECT_NO_THROW(read = SystemPrinterList().ReadPrinters());
        SetCupsServer(QString());
        read.sort();
        QStringList expected = queues;
        expected.sort();
        EXPECT_EQ(read, expected);
    }
}

} // namespace
