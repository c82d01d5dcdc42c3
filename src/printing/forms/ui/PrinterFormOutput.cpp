#include "src/printing/forms/ui/PrinterFormOutput.h"

#include "lib/base/AppLog.h"
#include "src/printing/PdfFilePrinter.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/QueuePrintJob.h"
#include "src/printing/RequirePrinter.h"
#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"
#include "src/printing/forms/FormPdf.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace wx::printing {

namespace {

bool printOn(QPrinter &printer, const BandedForm &form)
{
    if (paintForm(layOutForm(form, &printer), printer))
        return true;
    LogMsg(QStringLiteral("Cannot print on ") + printer.printerName());
    return false;
}

// The print button of the preview; Qt's own asks with its print dialog first.
QAction *previewPrintAction(QPrintPreviewDialog &dialog)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

} // namespace

void setUpPrinter(QPrinter &printer, const BandedForm &form, const FormPrintSettings &settings)
{
    if (core::IsPdfFilePrinter(settings.printerName))
        printer.setOutputFileName(settings.printerName);
    else if (!settings.printerName.isEmpty() && !QPrinterInfo::printerInfo(settings.printerName).isNull())
        printer.setPrinterName(settings.printerName);
    // The form keeps its margins itself, from the paper's edge.
    printer.setFullPage(true);
    printer.setPageLayout(formPageLayout(form.page));
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setDocName(settings.title);
}

void PrinterFormOutput::print(const BandedForm &form, const FormPrintSettings &settings)
{
    if (core::IsPdfFilePrinter(settings.printerName)) {
        writeFormPdf(form, settings.printerName, settings.title);
        return;
    }
    LogMsg(QStringLiteral("Printing on ") + settings.printerName);
    const QString queue = core::RequirePrinter(settings.printerName);
    const QByteArray pdf = formPdfBytes(form, settings.title);
    if (pdf.isEmpty())
        throw core::RawPrintError(QStringLiteral("nie udało się przygotować wydruku dla drukarki \"%1\"").arg(queue));
    // A job of the program's own, followed until the scheduler has taken it:
    // QPrinter hands its job over unbounded and never hears whether the queue
    // took it.
    core::PrintOnQueue({queue, settings.title, pdf, core::DocumentFormat::Pdf, std::max(1, settings.copies),
                        formPageLayout(form.page).pageSize().key()});
}

void PrinterFormOutput::preview(const BandedForm &form, const FormPrintSettings &settings)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, form, settings);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowFlags(Qt::Window);
    if (!settings.title.isEmpty())
        dialog.setWindowTitle(settings.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&form](QPrinter *target) { printOn(*target, form); });
    // The form prints as its settings say, as the report's own print does,
    // once the preview has closed (a failure is told over the main window).
    bool printRequested = false;
    if (QAction *print = previewPrintAction(dialog)) {
        QObject::disconnect(print, nullptr, &dialog, nullptr);
        QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &printRequested] {
            printRequested = true;
            dialog.accept();
        });
    }
    dialog.resize(1024, 780);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
    if (printRequested)
        print(form, settings);
}

void InstallReportFormOutput()
{
    static PrinterFormOutput output;
    setFormOutput(&output);
}

} // namespace wx::printing
