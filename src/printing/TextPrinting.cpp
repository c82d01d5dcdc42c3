/*
 * PrintTextReport resolves the report printer and shows the printer choice when that printer is
 * unavailable or the dialog setting is on. It then sets the code page and pushes each setting into
 * the report before building and running it. PrintTextDocument takes the printer as given, with no
 * availability check, and sends a report with a form straight to its preview. Both set the global
 * printer code page before the report is run.
 */
#include "src/printing/TextPrinting.h"

#include "lib/base/PolishLetters.h"
#include "src/printing/IPrinterList.h"
#include "src/printing/ITextReport.h"
#include "src/printing/PdfFilePrinter.h"
#include "src/printing/PrinterChoice.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

namespace {

void previewOrPrint(ITextReport &report, bool preview)
{
    if (preview)
        report.Preview();
    else
        report.Print();
}

} // namespace

QString ReportPrinterName(const TAppParams &params)
{
    const QString configured = params.Param(param::kReportPrinter).GetAsString();
    return configured.isEmpty() ? printerList().DefaultPrinter() : configured;
}

void PrintTextReport(TAppParams &params, ITextReport &report, const QString &title, const QVariant &reportParams,
                     bool skipBuild, bool noFeed, bool preview)
{
    QString printer = ReportPrinterName(params);
    const bool graphic = !report.TextMode();
    // A graphic report writes a ".pdf" name as that file: there is no printer
    // to look for. A print asks the service itself: one that is down is told
    // as such, not as a printer to choose among none.
    const bool available = (graphic && IsPdfFilePrinter(printer))
        || (preview ? printerList().IsInstalled(printer) : !printerList().FindForPrint(printer).isEmpty());
    // A cancelled choice returns with the report untouched.
    if (!available || params.Param(param::kShowPrintDialog).GetAsBoolean()) {
        if (!ChoosePrinter(params, printer, graphic))
            return;
        // The name is read again from the settings after the choice, so the printer used is
        // whatever setting 19 holds at that point.
        printer = ReportPrinterName(params);
    }
    // This is set before the report runs because a text report stamps the current code page into
    // its job only when it prints.
    setCurrentPrinterCodePage(params.Param(param::kReportEncoding).GetAsInteger());

    report.SetPrinterName(printer);
    report.SetPrinterSetting(param::kReportPrinter);
    report.SetTitle(title);
    report.SetNoFeed(noFeed);
    report.SetFeedLines(params.Param(param::kReportFeedLines).GetAsInteger());
    report.SetReverseFeed(params.Param(param::kReportReverseFeed).GetAsInteger());
    // A Null QVariant skips SetParams; TextLinesReport, for one, throws on any parameters.
    if (!reportParams.isNull())
        report.SetParams(reportParams);
    if (!skipBuild)
        report.BuildReport();
    previewOrPrint(report, preview);
}

void PrintTextDocument(const TAppParams &params, ITextReport &report, const QString &title, bool preview, bool noFeed)
{
    PrintTextDocument(params, report, title, preview, noFeed, params.Param(param::kDocumentPrinter).GetAsString());
}

void PrintTextDocument(const TAppParams &params, ITextReport &report, const QString &title, bool preview, bool noFeed,
                       const QString &printer)
{
    setCurrentPrinterCodePage(params.Param(param::kDocumentCodePage).GetAsInteger());
    // The printer check depends on the mode: only a drawn document takes a ".pdf" name.
    if (!report.HasReportForm())
        report.SetTextMode(!params.Param(param::kLegacyReceiptFlag90).GetAsBoolean());
    report.SetPrinterName(printer);
    report.SetPrinterSetting(param::kDocumentPrinter);
    // A report with a form never gets `preview`, the title or the feed settings applied here.
    if (report.HasReportForm()) {
        report.Preview();
        return;
    }
    report.SetTitle(title);
    report.SetNoFeed(noFeed);
    report.SetFeedLines(params.Param(param::kDocumentFeedLines).GetAsInteger());
    report.SetReverseFeed(params.Param(param::kDocumentReverseFeed).GetAsInteger());
    previewOrPrint(report, preview);
}

} // namespace wx::core
