#include "src/printing/ui/ReportWindows.h"

#include "src/printing/PdfFilePrinter.h"
#include "src/printing/QueuePrintJob.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/ui/PainterReportCanvas.h"
#include "src/printing/ui/TPaperReverseForm.h"
#include "src/printing/ui/TPrintPreviewForm.h"
#include "src/printing/ui/TPrintingForm.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace wx::printing {

namespace {

class PrintingWindow : public IPrintProgress {
public:
    PrintingWindow()
    {
        m_form.show();
        m_form.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void Step() override { m_form.Step(); }
    void Hide() override { m_form.hide(); }

private:
    TPrintingForm m_form;
};

// The pages a graphic report draws: a PDF in memory until it goes to the
// report's queue as one job of the program's own, which is followed as the
// raw ones are (QPrinter hands its job to the scheduler unbounded and unseen),
// or into the file of a ".pdf" printer name.
struct PdfPages {
    PdfPages() { buffer.open(QIODevice::WriteOnly); }
    QBuffer buffer;
    QPdfWriter writer{&buffer};
};

class QueueCanvas : public core::PainterReportCanvas {
public:
    QueueCanvas(std::unique_ptr<PdfPages> pages, QString queue, const QFont &font)
        : PainterReportCanvas(&pages->writer, font), m_pages(std::move(pages)), m_queue(std::move(queue))
    {
    }
    void beginDoc(const QString &title) override
    {
        m_title = title;
        PainterReportCanvas::beginDoc(title);
    }
    void finishPrint() override
    {
        if (core::IsPdfFilePrinter(m_queue))
            core::WritePdfFile(m_queue, m_pages->buffer.data());
        else
            core::PrintOnQueue(
                {m_queue, m_title, m_pages->buffer.data(), core::DocumentFormat::Pdf, 1, QPageSize(QPageSize::A4).key()});
    }

private:
    std::unique_ptr<PdfPages> m_pages;
    QString m_queue;
    QString m_title;
};

// The preview on screen; the program keeps one at a time.
TPrintPreviewForm *g_preview = nullptr;

} // namespace

ReportWindows::ReportWindows(std::function<void()> showPrinterSetup) : m_showPrinterSetup(std::move(showPrinterSetup)) {}

std::unique_ptr<IPrintProgress> ReportWindows::ShowPrintProgress()
{
    return std::make_unique<PrintingWindow>();
}

bool ReportWindows::AskPaperReverse()
{
    TPaperReverseForm form;
    return form.exec() == QDialog::Accepted;
}

std::unique_ptr<core::ReportCanvas> ReportWindows::OpenPrinterCanvas(const PrinterPage &page)
{
    auto pages = std::make_unique<PdfPages>();
    // The report keeps its margins itself, from the paper's edge.
    pages->writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                            page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                           : QPageLayout::Portrait,
                                            QMarginsF()));
    const QFont font = core::reportFont(page.fontName, page.fontSize);
    return std::make_unique<QueueCanvas>(std::move(pages), page.printerName, font);
}

void ReportWindows::ShowReportPreview(TDefaultReport &report)
{
    if (g_preview) {
        g_preview->raise();
        return;
    }
    TPrintPreviewForm form;
    g_preview = &form;
    struct Release {
        ~Release() { g_preview = nullptr; }
    } release;
    form.SetReport(&report);
    form.SetText(report.Lines().join(QLatin1Char('\n')));
    form.exec();
}

void ReportWindows::ShowPrinterSetup()
{
    if (m_showPrinterSetup)
        m_showPrinterSetup();
}

void InstallReportWindowServices(std::function<void()> showPrinterSetup)
{
    static std::unique_ptr<ReportWindows> installed;
    installed = std::make_unique<ReportWindows>(std::move(showPrinterSetup));
    setReportWindowServices(installed.get());
}

} // namespace wx::printing
