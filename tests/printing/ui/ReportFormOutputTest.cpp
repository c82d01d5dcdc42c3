// Report forms in the print preview and on a CUPS queue through Qt's print
// support.

#include "src/printing/forms/ui/PrinterFormOutput.h"

#include "src/printing/RawPrintJob.h"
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

// The titles of every job the queue has seen.
QStringList jobTitles(const QString &queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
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
// skipped when it is not running. Its one queue is raw and refuses the PDF
// that Qt's print support sends, so the test sees the job arrive on the named
// queue under its title, not the paper.
TEST_F(ReportFormOutputTest, PrintSendsTheJobToTheNamedQueue)
{
    // Held while the job goes in: the raw-queue tests of other test programs
    // count the queue's jobs and must not see this one.
    CupsTestQueue cups;
    if (!cups.available())
        GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    const QString &queue = cups.queue;
    ScopedPrinterList printers({queue}, queue);
    const QString title = QStringLiteral("Dowód %1").arg(QCoreApplication::applicationPid());

    form.Print({queue, title, 1});

    EXPECT_TRUE(QTest::qWaitFor([&] { return jobTitles(queue).contains(title); }, test::kHangLimitMs))
        << jobTitles(queue).join(u", ").toStdString();
}

} // namespace
