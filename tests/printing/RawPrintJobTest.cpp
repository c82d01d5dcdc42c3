// Raw jobs on the private CUPS scheduler of the test run (scripts/cups-server.sh);
// skipped when it is not running, e.g. when the executable is started by hand.

#include "src/printing/RawPrintJob.h"

#include "CupsTestQueue.h"
#include "DrippingScheduler.h"
#include "SilentScheduler.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

class RawPrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cups.available())
            GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    }

    CupsTestQueue cups;
    const QString &m_queue = cups.queue;
};

TEST_F(RawPrintJobTest, BytesArriveUnchanged)
{
    // An escape prefix, Polish letters of a printer code page (196, 205) and
    // every other byte value: nothing may convert or drop any of them.
    QByteArray bytes("\x1b@\x1bP\x1b\x0f", 6);
    bytes += QByteArray("Kurs \xc4\xcd\r\n", 9);
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += "\r\n\x0c";

    RawPrintJob job(m_queue, QStringLiteral("Tabela kursów"));
    job.Write(bytes.left(20));
    job.Write(bytes.mid(20));
    job.Finish();

    EXPECT_EQ(cups.waitForOutput(bytes).toHex(), bytes.toHex());
}

TEST_F(RawPrintJobTest, MissingQueueIsReportedApart)
{
    const QString missing = m_queue + QStringLiteral("-brak");
    try {
        RawPrintJob job(missing, QStringLiteral("Raport"));
        FAIL() << "a job on a missing queue was created";
    } catch (const PrinterNotFoundError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
}

TEST_F(RawPrintJobTest, APausedQueueIsToldAndGetsNoJob)
{
    if (cups.pausedQueue.isEmpty())
        GTEST_SKIP() << "no paused queue (WX_CUPS_PAUSED_QUEUE) in this run";
    const int jobs = cups.pausedJobCount();
    try {
        RawPrintJob job(cups.pausedQueue, QStringLiteral("Dowód zakupu"));
        job.Write("ZAKUP\r\n");
        job.Finish();
        FAIL() << "a job went into a paused queue as if it printed";
    } catch (const PrinterPausedError &e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Drukarka wstrzymana"))) << e.what();
        EXPECT_TRUE(text.contains(cups.pausedQueue)) << e.what();
    }
    EXPECT_EQ(cups.pausedJobCount(), jobs);
}

// A job the scheduler refuses is told in Polish; CUPS's own English text goes
// to the log.
TEST_F(RawPrintJobTest, AJobTheSchedulerRefusesIsToldInPolish)
{
    if (cups.rejectingQueue.isEmpty())
        GTEST_SKIP() << "no rejecting queue (WX_CUPS_REJECTING_QUEUE) in this run";
    try {
        RawPrintJob job(cups.rejectingQueue, QStringLiteral("Dowód zakupu"));
        job.Write("ZAKUP\r\n");
        job.Finish();
        FAIL() << "a queue that takes no jobs printed";
    } catch (const RawPrintError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Błąd drukowania na drukarce \"%1\" (utworzenie zadania): drukarka nie przyjmuje "
                                 "zadań")
                      .arg(cups.rejectingQueue));
    }
}

} // namespace

namespace {

// The text of the failure of a job on `server`; the test fails when a job was
// made or the failure passed for a missing queue, which would offer the user
// printer settings for a service that is down.
QString failureOn(const QString &server)
{
    SetCupsServer(server);
    QString text;
    try {
        RawPrintJob job(QStringLiteral("Kasa"), QStringLiteral("Dowód zakupu"));
        ADD_FAILURE() << "a job was created on " << server.toStdString();
    } catch (const PrinterNotFoundError &e) {
        ADD_FAILURE() << "reported as a missing queue: " << e.what();
    } catch (const RawPrintError &e) {
        text = QString::fromUtf8(e.what());
    }
    SetCupsServer(QString());
    return text;
}

TEST(RawPrintJobNoServer, UnreachableSchedulerIsAPrintFailure)
{
    const QString text = failureOn(QStringLiteral("127.0.0.1:1"));
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1"))) << qPrintable(text);
}

// A scheduler that takes the connection and never answers costs one exchange's
// limit and is a print failure that says so.
TEST(RawPrintJobNoServer, ASchedulerThatNeverAnswersIsAPrintFailureAfterTheLimit)
{
    SilentScheduler scheduler;
    SetCupsExchangeLimit(500);
    const QString text = failureOn(scheduler.address());
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_TRUE(text.contains(QStringLiteral("nie odpowiedział"))) << qPrintable(text);
    EXPECT_GE(scheduler.connections(), 1);
}

// One that answers a byte every 0.1 s is never silent, and never done: the
// exchange's limit ends the wait all the same.
TEST(RawPrintJobNoServer, ASchedulerThatNeverFinishesItsAnswerIsAPrintFailureAfterTheLimit)
{
    DrippingScheduler scheduler;
    SetCupsExchangeLimit(500);
    const QString text = failureOn(scheduler.address());
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_TRUE(text.contains(QStringLiteral("nie odpowiedział"))) << qPrintable(text);
    EXPECT_GE(scheduler.connections(), 1);
}

} // namespace
