#pragma once
// The two ways a text report reaches paper: reports on the report printer
// (setting 19) and single documents on the document printer (setting 74). Both
// configure the report from the settings and run it (ITextReport); the output goes
// where the report sends it.

#include <QString>
#include <QVariant>

namespace wx::core {

class ITextReport;
class TAppParams;

// Setting 19 (ReportPrinter), the system's default printer when that is empty.
QString ReportPrinterName(const TAppParams &params);

// The report printer is setting 19 (ReportPrinter), the system's default printer
// when that is empty; a graphic report (not in text mode) takes a ".pdf" name
// as the PDF file to write. When the printer is not installed, or when setting
// 137 (ShowPrintDialog) is on, the printer choice is shown first; cancelling
// it ends the routine without printing. A print (not a preview) on a print
// service that is down or silent ends in PrintServiceError. The current printer
// code page becomes setting 21; the report gets the printer, the title,
// `noFeed`, the feed lines of setting 66 and the reverse feed of setting 67,
// then the parameters (unless Null), is built (unless `skipBuild`) and
// previewed or printed.
void PrintTextReport(TAppParams &params, ITextReport &report, const QString &title, const QVariant &reportParams,
                     bool skipBuild, bool noFeed, bool preview);

// The current printer code page becomes setting 17. A report without a report
// form works in text mode unless setting 90 is on. The report gets the printer
// of setting 74 (DocumentPrinter; a ".pdf" name outside text mode is the PDF
// file to write). A report with a report form is then previewed (the preview
// offers the printing). Any other report gets the title, `noFeed`, the feed
// lines of setting 23 and the reverse feed of setting 38, and is previewed or
// printed. The report is built by the caller.
void PrintTextDocument(const TAppParams &params, ITextReport &report, const QString &title, bool preview, bool noFeed);
// The same on `printer` in place of setting 74 (a printer chosen but not saved yet).
void PrintTextDocument(const TAppParams &params, ITextReport &report, const QString &title, bool preview, bool noFeed,
                       const QString &printer);

} // namespace wx::core
