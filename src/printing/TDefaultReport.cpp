/*
 * Turns a report's lines into paper or a preview. PrintLines chooses one of three paths: raw bytes
 * sent to the printer's queue in text mode, drawing on a printer canvas (line by line, or through
 * the tabular report), or the report form's own print. Print keeps the progress window up while
 * the chosen path runs and, in text mode, then sends the paper feed and reverse as separate raw
 * jobs. SetPrinterName checks the name against the mode in force at that call, so the mode has to
 * be settled before. PrintOnPreviewPrinter takes the printer from the report's setting and runs
 * the same Print.
 */
#include "src/printing/TDefaultReport.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/PolishLetters.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/DocumentLinesPrinter.h"
#include "src/printing/QueuePrintJob.h"
#include "src/printing/ReportCanvas.h"
#include "src/printing/RequirePrinter.h"
#include "src/printing/TZREscapes.h"
#include "src/printing/ReportRows.h"
#include "src/printing/TabularReport.h"
#include "src/printing/TextPrinting.h"

#include <cmath>
#include <stdexcept>

namespace wx::printing {

namespace {

constexpr double kInchesPerCm = 0.393700787;

int cmToPixels(int dpi, double cm)
{
    // One centimetre is about 0.3937 inch, so at 300 dpi a 1 cm margin gives lround(118.11) = 118
    // pixels.
    return int(std::lround(dpi * kInchesPerCm * cm));
}

int longestLine(const QStringList &lines)
{
    // Counted in characters, with tabs and trailing blanks included; an empty list gives 0, which
    // PitchCodes treats as a short line.
    int longest = 0;
    for (const QString &line : lines)
        longest = qMax(longest, int(line.size()));
    return longest;
}

// A raw job written whole: finished, or cancelled when anything fails.
void printRaw(const QString &printer, const QString &documentName, const QByteArray &bytes)
{
    core::PrintOnQueue({.queue = printer, .title = documentName, .bytes = bytes});
}

} // namespace

QByteArray RawPrintLine(const QString &text)
{
    qsizetype end = text.size();
    // Only the right end is cut, so "  Razem  " goes out as "  Razem" and CR LF; a blank line
    // still sends CR LF so the paper advances.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return ConvertPolishLetters(text.left(end)) + "\r\n";
}

// m_printerSetting starts at the report-printer setting, so PrintOnPreviewPrinter uses
// ReportPrinterName until SetPrinterSetting names another.
TDefaultReport::TDefaultReport(const core::TAppParams &params)
    : m_params(params),
      m_printerSetting(core::param::kReportPrinter),
      m_textMode(!params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()),
      m_fontSize(params.Param(core::param::kTextPrinterFontSize).GetAsInteger())
{
}

TDefaultReport::~TDefaultReport() = default;

void TDefaultReport::SetPrinterName(const QString &name)
{
    // The check follows m_textMode as it is at this call; a later SetTextMode does not check the
    // name again.
    m_printerName = m_textMode ? core::RequirePrinter(name) : core::RequireGraphicPrinter(name);
}

void TDefaultReport::SetParams(const QVariant &)
{
    throw std::invalid_argument("TDefaultReport - niepoprawne parametry");
}

void TDefaultReport::Print()
{
    {
        // The braces end the progress window before FeedAndReverse, which may ask the user about
        // reversing the paper.
        const std::unique_ptr<IPrintProgress> progress = reportWindowServices().ShowPrintProgress();
        PrintLines(*progress);
    }
    if (m_textMode)
        FeedAndReverse();
}

void TDefaultReport::PrintLines(IPrintProgress &progress)
{
    // Text mode comes before a form: a report with QuickRep set prints its lines raw while in text
    // mode.
    if (m_textMode)
        InternalMatrixPrint(progress);
    else if (!QuickRep)
        PrintOnWindowsPrinter(progress);
    else
        QuickRep->Print(FormSettings());
}

void TDefaultReport::InternalMatrixPrint(IPrintProgress &progress)
{
    LogMsg(QStringLiteral("Printing on ") + m_printerName);
    TZREscapes escapes;
    // A stored model number outside the known models falls back to the Epson codes.
    escapes.SetModel(TZREscapes::ModelFromSetting(m_params.Param(core::param::kPrinterEscapeModel).GetAsInteger()));
    // The pitch codes go ahead of the first line and are chosen by the longest line; for example,
    // a 120-character line selects pica and condensed-on.
    QByteArray bytes = PitchCodes(escapes, longestLine(m_lines));
    for (const QString &line : m_lines) {
        // One step per line, taken while the bytes are built and before anything reaches the
        // queue.
        progress.Step();
        bytes += RawPrintLine(line);
    }
    try {
        printRaw(m_printerName, m_title, bytes);
    } catch (const core::PrinterNotFoundError &) {
        // After a save the caller tells what was saved and why it did not print.
        if (core::PrintFailuresGoToCaller())
            throw;
        // The progress window stays on top: it goes before the settings come up.
        progress.Hide();
        reportWindowServices().ShowPrinterSetup();
        // The settings window has already been shown, so the print ends here without a further
        // message.
        throw SilentAbort();
    } catch (const std::exception &e) {
        // A paused queue, a scheduler that does not answer, a job it dropped:
        // nothing is printed, and the caller tells the user so.
        LogException(nullptr, e, QStringLiteral("InternalMatrixPrint"));
        throw;
    }
}

void TDefaultReport::PrintOnWindowsPrinter(IPrintProgress &progress)
{
    PrinterPage page;
    page.printerName = m_printerName;
    page.orientation = Orientation;
    page.fontName = m_params.Param(core::param::kTextPrinterFontName).GetAsString();
    page.fontSize = m_fontSize;
    const std::unique_ptr<core::ReportCanvas> canvas = reportWindowServices().OpenPrinterCanvas(page);
    // Without a canvas nothing was opened: the method returns without printing or calling
    // finishPrint, and Print still closes the progress window.
    if (!canvas)
        return;
    // Rows read once from a cursor are gone: their text is drawn instead.
    if (!Tabular || (Tabular->DataSet && !Tabular->DataSet->canRewind())) {
        DrawLines(*canvas, progress);
        canvas->finishPrint();
        return;
    }
    // The tabular report draws on whatever Printer points to; it is pointed at this canvas for the
    // print and set back on both the normal and the failing path, so it keeps its own printer
    // afterwards.
    core::ReportCanvas *const before = Tabular->Printer;
    Tabular->Printer = canvas.get();
    try {
        Tabular->Reset();
        Tabular->LeftMargin = 1.5;
        Tabular->TopMargin = 1;
        Tabular->RightMargin = 1;
        Tabular->BottomMargin = 1;
        // Called after the fixed margins are set, so the columns fit the width left between them.
        core::FitColumnsToPage(*Tabular);
        Tabular->Print(m_title);
    } catch (...) {
        Tabular->Printer = before;
        throw;
    }
    Tabular->Printer = before;
    // Called only after Printer is restored; a throw above skips it.
    canvas->finishPrint();
}

void TDefaultReport::DrawLines(core::ReportCanvas &canvas, IPrintProgress &progress)
{
    // Lines are spaced at nine tenths of the height of "A": a height of 50 pixels gives 45.
    const int lineHeight = int(std::lround(canvas.textHeight(QStringLiteral("A")) * 0.9));
    const int left = cmToPixels(canvas.dpiX(), 1);
    const int top = cmToPixels(canvas.dpiY(), 1);
    // The bottom margin equals the top one, so the text stops 1 cm above the lower edge of the
    // page.
    const int bottom = canvas.pageHeight() - top;
    canvas.beginDoc(m_title);
    // endDoc runs when this scope is left, including when drawText or a progress step throws.
    struct EndDoc {
        core::ReportCanvas &canvas;
        ~EndDoc() { canvas.endDoc(); }
    } endDoc{canvas};
    int y = top;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        progress.Step();
        canvas.drawText(left, y, m_lines.at(i));
        y += lineHeight;
        // Never a page of its own after the last line.
        if (y >= bottom && i + 1 < m_lines.size()) {
            canvas.newPage();
            y = top;
        }
    }
}

void TDefaultReport::FeedAndReverse()
{
    // With no feed set, neither the feed lines nor the reverse are sent, and the user is not
    // asked.
    if (m_noFeed)
        return;
    if (m_feedLines > 0)
        printRaw(m_printerName, QString(), QByteArray("\r\n").repeated(m_feedLines));
    // The user is asked only when a reverse amount is set; a refusal ends the method here.
    if (m_reverseFeed <= 0 || !reportWindowServices().AskPaperReverse())
        return;
    // Errors from these raw jobs are not caught here and pass to Print's caller.
    printRaw(m_printerName, QString(), reverseFeedBytes(m_reverseFeed));
}

void TDefaultReport::Preview()
{
    // A text-mode report, or one without a form, shows its lines in the program's preview window,
    // whose print comes back through PrintOnPreviewPrinter.
    if (m_textMode || !QuickRep)
        reportWindowServices().ShowReportPreview(*this);
    else
        QuickRep->Preview(FormSettings());
}

void TDefaultReport::PrintOnPreviewPrinter()
{
    // Only the report-printer setting goes through ReportPrinterName; any other setting code is
    // read as a plain printer name.
    SetPrinterName(m_printerSetting == core::param::kReportPrinter
                       ? core::ReportPrinterName(m_params)
                       : m_params.Param(m_printerSetting).GetAsString());
    // This is the same Print as without a preview, so in text mode the feed and reverse follow
    // here too.
    Print();
}

FormPrintSettings TDefaultReport::FormSettings() const
{
    // The form gets only the printer and the title; orientation and font are not passed.
    FormPrintSettings settings;
    settings.printerName = m_printerName;
    settings.title = m_title;
    return settings;
}

} // namespace wx::printing
