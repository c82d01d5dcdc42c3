#pragma once
// A report or document as the print routines (TextPrinting.h) drive it, in the
// order of a run: the printer, title and paper feed first, then the parameters, the
// build, and the print or preview. The report base TDefaultReport implements it.

#include <QString>
#include <QVariant>

namespace wx::core {

class ITextReport {
public:
    virtual ~ITextReport() = default;

    // The printer the report goes to; a printer that is not installed ends the run
    // (RequirePrinter). A graphic printout takes a ".pdf" name as the file to
    // write (RequireGraphicPrinter).
    virtual void SetPrinterName(const QString &name) = 0;
    // The setting that names the report's printer (19 for reports, 74 for
    // documents): printing from the report's preview goes there again.
    virtual void SetPrinterSetting(int settingCode) = 0;
    virtual void SetTitle(const QString &title) = 0;
    // After a text print: no paper feed and no paper reverse.
    virtual void SetNoFeed(bool noFeed) = 0;
    // Empty lines fed after a text print.
    virtual void SetFeedLines(int count) = 0;
    // Paper reverse after a text print, in the printer's ESC j units (0: none).
    virtual void SetReverseFeed(int amount) = 0;
    // Whether the lines go raw to a text printer (true) or are drawn on the printer.
    virtual void SetTextMode(bool textMode) = 0;
    virtual bool TextMode() const = 0;

    // The report's parameters, as a rule a list whose first two elements are the
    // period's first and last day.
    virtual void SetParams(const QVariant &params) = 0;
    virtual void BuildReport() = 0;

    // A report with a report form is previewed through the form, which offers the
    // printing itself.
    virtual bool HasReportForm() const = 0;
    virtual void Print() = 0;
    virtual void Preview() = 0;
};

} // namespace wx::core
