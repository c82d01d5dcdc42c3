#include "src/printing/forms/ui/PrinterFormOutput.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/RequirePrinter.h"
#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"
#include "src/printing/forms/FormPdf.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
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
    if (isPdfPath(settings.printerName))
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
    if (isPdfPath(settings.printerName)) {
        if (!writeFormPdf(form, settings.printerName, settings.title))
            LogMsg(QStringLiteral("Cannot write ") + settings.printerName);
        return;
    }
    LogMsg(QStringLiteral("Printing on ") + settings.printerName);
    FormPrintSettings installed = settings;
    installed.printerName = core::RequirePrinter(settings.printerName);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, form, installed);
    // The printer list knows the queue but Qt's print support does not reach it.
    if (printer.printerName() != installed.printerName) {
        const QString missing = QStringLiteral("Brak drukarki o nazwie ") + installed.printerName;
        if (core::PrintFailuresGoToCaller())
            throw core::PrinterNotFoundError(missing);
        ShowErrorMsg(missing);
        return;
    }
    if (!printOn(printer, form) && core::PrintFailuresGoToCaller())
        throw core::RawPrintError(QStringLiteral("drukarka \"%1\" nie przyjęła wydruku").arg(installed.printerName));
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
    // The form prints as its settings say, as the report's own print does; a
    // PDF goes through the form's own writer, which keeps the file its owner's.
    if (QAction *print = previewPrintAction(dialog)) {
        QObject::disconnect(print, nullptr, &dialog, nullptr);
        QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &form, &settings] {
            if (isPdfPath(settings.printerName)) {
                if (!writeFormPdf(form, settings.printerName, settings.title))
                    LogMsg(QStringLiteral("Cannot write ") + settings.printerName);
            } else if (auto *pages = dialog.findChild<QPrintPreviewWidget *>()) {
                pages->print();
            }
            dialog.accept();
        });
    }
    dialog.resize(1024, 780);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void InstallReportFormOutput()
{
    static PrinterFormOutput output;
    setFormOutput(&output);
}

} // namespace wx::printing
