#include "src/printing/ui/ReportWindows.h"

#include "lib/base/AppLog.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/ui/PainterReportCanvas.h"
#include "src/printing/ui/TPaperReverseForm.h"
#include "src/printing/ui/TPrintPreviewForm.h"
#include "src/printing/ui/TPrintingForm.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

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

// A canvas that owns the printer it draws on.
class PrinterCanvas : public core::PainterReportCanvas {
public:
    PrinterCanvas(std::unique_ptr<QPrinter> printer, const QFont &font)
        : PainterReportCanvas(printer.get(), font), m_printer(std::move(printer))
    {
    }

private:
    std::unique_ptr<QPrinter> m_printer;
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
    // QPrinter takes an unknown name without complaint and prints elsewhere.
    if (QPrinterInfo::printerInfo(page.printerName).isNull()) {
        LogMsg(QStringLiteral("Drukarka %1 niedostępna dla wydruku graficznego").arg(page.printerName));
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(page.printerName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    const QFont font = core::reportFont(page.fontName, page.fontSize);
    return std::make_unique<PrinterCanvas>(std::move(printer), font);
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
