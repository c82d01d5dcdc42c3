// Print jobs on the private CUPS scheduler of the test run (scripts/cups-server.sh),
// skipped when it is not running (the executable started by hand), and on
// stand-in schedulers that never answer, never finish, or answer as scripted.

#include "src/printing/QueuePrintJob.h"

#include "CupsTestQueue.h"
#include "DrippingScheduler.h"
#include "IppScheduler.h"
#include "SilentScheduler.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

class QueuePrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cups.available())
            GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    }

    CupsTestQueue cups;
    const QString &m_queue = cups.queue;
};

TEST_F(QueuePrintJobTest, BytesArriveUnchanged)
{
    // An escape prefix, Polish letters of a printer code page (196, 205) and
    // every other byte value: nothing may convert or drop any of them.
    QByteArray bytes("\x1b@\x1bP\x1b\x0f", 6);
    bytes += QByteArray("Kurs \xc4\xcd\r\n", 9);
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += "\r\n\x0c";

    QueuePrintJob job(m_queue, QStringLiteral("Tabela kursów"));
    job.Write(bytes.left(20));
    job.Write(bytes.mid(20));
    job.Finish();

    EXPECT_EQ(cups.waitForOutput(bytes).toHex(), bytes.toHex());
}

TEST_F(QueuePrintJobTest, MissingQueueIsReportedApart)
{
    const QString missing = m_queue + QStringLiteral("-brak");
    try {
        QueuePrintJob job(missing, QStringLiteral("Raport"));
        FAIL() << "a job on a missing queue was created";
    } catch (const PrinterNotFoundError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
}

TEST_F(QueuePrintJobTest, APausedQueueIsToldAndGetsNoJob)
{
    if (cups.pausedQueue.isEmpty())
        GTEST_SKIP() << "no paused queue (WX_CUPS_PAUSED_QUEUE) in this run";
    const int jobs = cups.pausedJobCount();
    try {
        QueuePrintJob job(cups.pausedQueue, QStringLiteral("Dowód zakupu"));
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
TEST_F(QueuePrintJobTest, AJobTheSchedulerRefusesIsToldInPolish)
{
    if (cups.rejectingQueue.isEmpty())
        GTEST_SKIP() << "no rejecting queue (WX_CUPS_REJECTING_QUEUE) in this run";
    try {
        QueuePrintJob job(cups.rejectingQueue, QStringLiteral("Dowód zakupu"));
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
        QueuePrintJob job(QStringLiteral("Kasa"), QStringLiteral("Dowód zakupu"));
        ADD_FAILURE() << "a job was created on " << server.toStdString();
    } catch (const PrinterNotFoundError &e) {
        ADD_FAILURE() << "reported as a missing queue: " << e.what();
    } catch (const RawPrintError &e) {
        text = QString::fromUtf8(e.what());
    }
    SetCupsServer(QString());
    return text;
}

TEST(QueuePrintJobNoServer, UnreachableSchedulerIsAPrintFailure)
{
    const QString text = failureOn(QStringLiteral("127.0.0.1:1"));
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1"))) << qPrintable(text);
}

// A scheduler that takes the connection and never answers costs one exchange's
// limit and is a print failure that says so.
TEST(QueuePrintJobNoServer, ASchedulerThatNeverAnswersIsAPrintFailureAfterTheLimit)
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
TEST(QueuePrintJobNoServer, ASchedulerThatNeverFinishesItsAnswerIsAPrintFailureAfterTheLimit)
{
    DrippingScheduler scheduler;
    SetCupsExchangeLimit(500);
    const QString text = failureOn(scheduler.address());
    SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    EXPECT_TRUE(text.contains(QStringLiteral("nie odpowiedział"))) << qPrintable(text);
    EXPECT_GE(scheduler.connections(), 1);
}

} // namespace

namespace {

// A closed job is followed until the scheduler has taken it: one it cancels,
// aborts or stops meanwhile is a failure told in Polish (a stopped or held one
// is cancelled, so that it does not print later after all); one still waiting
// for its turn at the limit is left to its queue.
TEST(QueuePrintJobFollow, AJobTheSchedulerDropsAfterAcceptingItIsAFailure)
{
    using Answers = std::vector<IppScheduler::JobAnswer>;
    const struct {
        const char *what;
        Answers states;
        DocumentFormat format;
        const char *told; // empty: printed
        int cancels;
    } cases[] = {
        {"format refused (graphic)",
         {{IPP_JSTATE_PENDING, {}}, {IPP_JSTATE_CANCELED, {QStringLiteral("document-format-not-supported")}}},
         DocumentFormat::Pdf,
         "nie przyjmuje dokumentów w tej postaci (wydruk graficzny wymaga kolejki ze sterownikiem drukarki",
         0},
        {"aborted", {{IPP_JSTATE_ABORTED, {QStringLiteral("job-aborted-by-system")}}}, DocumentFormat::Raw,
         "system drukowania przerwał zadanie", 0},
        {"cancelled by someone", {{IPP_JSTATE_CANCELED, {QStringLiteral("job-canceled-by-user")}}},
         DocumentFormat::Raw, "zadanie anulowano w systemie drukowania", 0},
        {"stopped", {{IPP_JSTATE_PENDING, {}}, {IPP_JSTATE_STOPPED, {QStringLiteral("job-stopped")}}},
         DocumentFormat::Raw, "system drukowania wstrzymał zadanie", 1},
        {"held past the limit", {{IPP_JSTATE_HELD, {QStringLiteral("job-hold-until-specified")}}},
         DocumentFormat::Raw, "system drukowania wstrzymał zadanie", 1},
        {"taken", {{IPP_JSTATE_PENDING, {}}, {IPP_JSTATE_PROCESSING, {}}}, DocumentFormat::Pdf, "", 0},
        {"done at once", {{IPP_JSTATE_COMPLETED, {}}}, DocumentFormat::Raw, "", 0},
        {"waiting its turn past the limit", {{IPP_JSTATE_PENDING, {}}}, DocumentFormat::Raw, "", 0},
    };
    SetJobFollowLimit(500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IppScheduler scheduler({QStringLiteral("Kasa")}, c.states);
        SetCupsServer(scheduler.address());
        QString told;
        try {
            QueuePrintJob job(QStringLiteral("Kasa"), QStringLiteral("Dowód zakupu"), c.format);
            job.Write("%PDF-1.4\n");
            job.Finish();
        } catch (const RawPrintError &e) {
            told = QString::fromUtf8(e.what());
        }
        SetCupsServer(QString());
        if (*c.told) {
            EXPECT_TRUE(told.startsWith(QStringLiteral("Drukarka \"Kasa\" nie wydrukowała dokumentu: ")))
                << qPrintable(told);
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << qPrintable(told);
        } else {
            EXPECT_EQ(told, QString());
        }
        EXPECT_GE(scheduler.count(IPP_OP_GET_JOB_ATTRIBUTES), 1);
        EXPECT_EQ(scheduler.count(IPP_OP_CANCEL_JOB), c.cancels);
    }
    SetJobFollowLimit(kDefaultJobFollowLimitMs);
}

} // namespace
