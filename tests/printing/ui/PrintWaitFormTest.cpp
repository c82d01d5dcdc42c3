// The window a print shows while the scheduler is slow to answer: up until the
// scheduler answers or its limit passes, holding every other window's input,
// and never for a scheduler that answers at once.

#include "src/printing/ui/PrintWaitForm.h"

#include "src/printing/CupsConnection.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/QueuePrintJob.h"
#include "src/printing/SchedulerWait.h"

#include "printing/IppScheduler.h"
#include "printing/SilentScheduler.h"
#include "support/HangLimit.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class PrintWaitFormTest : public ::testing::Test {
protected:
    // Stores the handler in place before this test while clearing it, then installs the wait
    // window, so TearDown can put the earlier handler back.
    void SetUp() override { m_previous = SetSchedulerWaitHandler({}); printing::InstallPrintWaitWindow(); }
    void TearDown() override
    {
        SetSchedulerWaitHandler(m_previous);
        // Resets the scheduler address and the exchange limit, so the next test uses the default
        // scheduler and limit.
        SetCupsServer(QString());
        SetCupsExchangeLimit(kDefaultCupsExchangeLimitMs);
    }

private:
    SchedulerWaitHandler m_previous;
};

TEST_F(PrintWaitFormTest, ASilentSchedulerShowsThePrintingWindowUntilItsLimitAndThePrintFails)
{
    SilentScheduler silent;
    SetCupsServer(silent.address());
    // 3000 ms is reported in the failure text as "3 s".
    SetCupsExchangeLimit(3000);
    QString failure;
    bool shown = false;
    withModalWindow(
        [&](QWidget *window) {
            shown = true;
            auto *form = qobject_cast<printing::PrintWaitForm *>(window);
            ASSERT_NE(form, nullptr) << window->metaObject()->className();
            EXPECT_EQ(form->windowTitle(), u"Drukowanie");
            EXPECT_TRUE(form->lblText()->text().contains(QStringLiteral("Drukowanie na drukarce \"Kasa\"")))
                << qPrintable(form->lblText()->text());
            auto *bar = form->findChild<QProgressBar *>();
            ASSERT_NE(bar, nullptr);
            // A maximum of 0 puts QProgressBar into its busy state, since the wait has no known
            // length.
            EXPECT_EQ(bar->maximum(), 0) << "a busy bar";
            EXPECT_TRUE(form->findChildren<QPushButton *>().isEmpty()) << "the wait ends by itself";
            // Escape does not end it, and nothing else takes input meanwhile.
            pressKey(form, Qt::Key_Escape);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), form);
            // The window must hide by itself once the limit passes, well within the hang limit.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, test::kHangLimitMs));
        },
        [&] {
            try {
                PrintOnQueue({.queue = QStringLiteral("Kasa"), .title = QStringLiteral("Dowód zakupu"), .bytes = "ZAKUP\r\n"});
            } catch (const PrintServiceError &e) {
                // A silent scheduler makes PrintOnQueue throw a PrintServiceError. Its text is
                // kept to check the reported limit.
                failure = QString::fromUtf8(e.what());
            }
            return 0;
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(failure.contains(QStringLiteral("nie odpowiedział w czasie 3 s"))) << qPrintable(failure);
}

TEST_F(PrintWaitFormTest, ASchedulerThatAnswersAtOnceShowsNoWindow)
{
    // A scheduler for the "Kasa" queue that reports the job as completed at once.
    IppScheduler scheduler({QStringLiteral("Kasa")}, {{IPP_JSTATE_COMPLETED, {}}});
    SetCupsServer(scheduler.address());
    int windows = 0;
    QTimer watch;
    // Each 10 ms tick that finds a modal window adds one, so any window seen while the print runs
    // makes the count nonzero.
    QObject::connect(&watch, &QTimer::timeout, [&] { windows += QApplication::activeModalWidget() ? 1 : 0; });
    watch.start(10);
    PrintOnQueue({.queue = QStringLiteral("Kasa"), .title = QStringLiteral("Dowód zakupu"), .bytes = "ZAKUP\r\n"});
    EXPECT_EQ(windows, 0);
    // The document was sent exactly once.
    EXPECT_EQ(scheduler.count(IPP_OP_SEND_DOCUMENT), 1);
}

} // namespace
