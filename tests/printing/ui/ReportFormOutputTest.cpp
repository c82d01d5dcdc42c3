// Report forms in the print preview and on a CUPS queue as PDF jobs of the
// program's own.

#include "src/printing/forms/ui/PrinterFormOutput.h"

#include "src/printing/PrintErrors.h"
#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLabel.h"

#include "printing/CupsTestQueue.h"
#include "printing/ScopedPrinterList.h"
#include "support/HangLimit.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <cups/cups.h>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::printing;

namespace {

// The titles of the queue's jobs: every one it has seen (CUPS_WHICHJOBS_ALL),
// or those still waiting or printing (CUPS_WHICHJOBS_ACTIVE).
QStringList jobTitles(const QString &queue, int which = CUPS_WHICHJOBS_ALL)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, which);
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return titles;
}

class ReportFormOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_replaced = setFormOutput(nullptr);
        InstallReportFormOutput();
        // Two pages: a page break the preview must show.
        form.page = {72, 60, false, {5, 5, 5, 5}};
        for (const char *text : {"Kantor", "DOWÓD", "USD", "EUR", "CHF", "Razem"})
            form.addBand(BandKind::Summary, 12).add<FormLabel>({0, 0, 50, 5}).caption = QString::fromUtf8(text);
    }
    void TearDown() override { setFormOutput(m_replaced); }

    BandedForm form;

private:
    IFormOutput *m_replaced = nullptr;
};

TEST_F(ReportFormOutputTest, PreviewOpensMaximisedWithTheFormsPages)
{
    bool seen = false;
    withModalWindow(
        [&](QWidget *window) {
            seen = true;
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(window);
            ASSERT_NE(dialog, nullptr) << window->metaObject()->className();
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isMaximized(); }, test::kHangLimitMs));
            EXPECT_EQ(dialog->normalGeometry().size(), QSize(1024, 780)) << "its size when restored";
            EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(dialog->windowTitle(), u"Dowód");
            auto *pages = dialog->findChild<QPrintPreviewWidget *>();
            ASSERT_NE(pages, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() == 2; }, test::kHangLimitMs))
                << pages->pageCount() << " pages";
            dialog->reject();
        },
        [&] {
            form.Preview({{}, QStringLiteral("Dowód"), 1});
            return 0;
        });
    EXPECT_TRUE(seen);
}

TEST_F(ReportFormOutputTest, PreviewsPrintButtonPrintsWithTheSettingsWithoutAsking)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("podgląd.pdf"));
    withModalWindow(
        [&](QWidget *window) {
            auto *pages = window->findChild<QPrintPreviewWidget *>();
            ASSERT_NE(pages, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() == 2; }, test::kHangLimitMs));
            const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction *action : window->findChildren<QAction *>()) {
                if (action->text() == caption)
                    action->trigger();
            }
            if (window->isVisible()) {
                ADD_FAILURE() << "the preview is still open after printing";
                window->close();
            }
        },
        [&] {
            form.Preview({path, QStringLiteral("Dowód"), 1});
            return 0;
        });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/MediaBox"), 2) << "both pages";
    // The form names customers: its owner's only.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// Through the private CUPS scheduler of the test run (scripts/cups-server.sh);
// skipped when it is not running. The form goes as a PDF document: a queue
// with a driver takes it whole, under the form's title.
TEST_F(ReportFormOutputTest, PrintSendsAPdfJobToTheNamedQueue)
{
    // Held while the job goes in: the other tests of the scheduler read its files.
    CupsTestQueue cups;
    if (!cups.available() || cups.pdfQueue.isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler with a PDF queue (WX_CUPS_PDF_QUEUE) in this run";
    const QString &queue = cups.pdfQueue;
    ScopedPrinterList printers({queue}, queue);
    const QString title = QStringLiteral("Dowód %1").arg(QCoreApplication::applicationPid());

    form.Print({queue, title, 1});

    const QByteArray pdf = cups.waitForPdfOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).constData();
    EXPECT_EQ(pdf.count("/MediaBox"), 2) << "both pages";
    EXPECT_TRUE(jobTitles(queue).contains(title)) << jobTitles(queue).join(u", ").toStdString();
}

// A graphic printout on a queue that cannot print it (a receipt printer's raw
// queue) or takes no jobs is a failure told in Polish, and leaves no job
// waiting there.
TEST_F(ReportFormOutputTest, AQueueThatRefusesTheGraphicPrintoutIsAFailureThatSaysWhy)
{
    CupsTestQueue cups;
    if (!cups.available() || cups.rejectingQueue.isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    const struct {
        const char *what;
        QString queue;
        QString reason;
    } cases[] = {
        {"raw", cups.queue,
         QStringLiteral("drukarka nie przyjmuje dokumentów w tej postaci (wydruk graficzny wymaga kolejki ze "
                        "sterownikiem drukarki, a nie kolejki surowej \"raw\")")},
        {"takes no jobs", cups.rejectingQueue, QStringLiteral("drukarka nie przyjmuje zadań")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedPrinterList printers({c.queue}, c.queue);
        QString told;
        try {
            form.Print({c.queue, QStringLiteral("Dowód"), 1});
        } catch (const core::RawPrintError &e) {
            told = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(told.contains(c.queue) && told.endsWith(c.reason)) << qPrintable(told);
        const QStringList waiting = jobTitles(c.queue, CUPS_WHICHJOBS_ACTIVE);
        EXPECT_TRUE(waiting.isEmpty()) << waiting.join(u", ").toStdString();
    }
    EXPECT_FALSE(QFile::exists(cups.output)) << "nothing reached the raw printer";
}

} // namespace
