#pragma once
// The base of every printed report and text document. A report fills Lines (or
// hands its data to a report form it owns, QuickRep) and the base takes the
// result to paper:
//
// - text mode: the lines go raw to the printer's queue, led by the pitch codes
//   of the printer model (setting 20) and followed by the paper feed and the
//   paper reverse;
// - otherwise, without a form: the lines are drawn one by one on an A4 page of
//   the printer in the font of settings 119 and 120, or, when the report has a
//   tabular report (Tabular), that one prints itself;
// - with a form: the form prints or previews itself.
//
// A report lives for one run, driven by PrintTextReport or PrintTextDocument
// (TextPrinting.h): printer, title and feeds, parameters, build, then Print or
// Preview. The base on its own is a report of ready lines: the caller fills
// Lines and the build adds nothing.

#include "src/printing/IReportForm.h"
#include "src/printing/ITextReport.h"
#include "src/printing/ReportWindowServices.h"

#include <QStringList>

#include <memory>

namespace wx::core {
class ReportCanvas;
class TAppParams;
class TTabularReport;
} // namespace wx::core

namespace wx::printing {

class TDefaultReport : public core::ITextReport {
public:
    // Text mode unless setting 44 (GraphicReportPrinting) is on; the font size
    // of setting 120 (TextPrinterFontSize).
    explicit TDefaultReport(const core::TAppParams &params);
    ~TDefaultReport() override;
    TDefaultReport(const TDefaultReport &) = delete;
    TDefaultReport &operator=(const TDefaultReport &) = delete;

    QStringList &Lines() { return m_lines; }
    const QStringList &Lines() const { return m_lines; }
    const QString &Title() const { return m_title; }
    const QString &PrinterName() const { return m_printerName; }
    bool TextMode() const override { return m_textMode; }
    bool NoFeed() const { return m_noFeed; }
    int FeedLines() const { return m_feedLines; }
    int ReverseFeed() const { return m_reverseFeed; }
    int FontSize() const { return m_fontSize; }
    const core::TAppParams &Params() const { return m_params; }

    // A printer that is not installed: "Brak drukarki o nazwie " and a silent
    // abort. The name is kept as the printer list spells it. Outside text mode
    // a ".pdf" name is kept as it is: the print writes that PDF file. Text mode
    // is to be set first.
    void SetPrinterName(const QString &name) override;
    void SetPrinterSetting(int settingCode) override { m_printerSetting = settingCode; }
    void SetTitle(const QString &title) override { m_title = title; }
    void SetNoFeed(bool noFeed) override { m_noFeed = noFeed; }
    void SetFeedLines(int count) override { m_feedLines = count; }
    void SetReverseFeed(int amount) override { m_reverseFeed = amount; }
    void SetTextMode(bool textMode) override { m_textMode = textMode; }
    void SetFontSize(int size) { m_fontSize = size; }

    // The base takes no parameters: std::invalid_argument "TDefaultReport -
    // niepoprawne parametry". A derived report takes its own.
    void SetParams(const QVariant &params) override;
    // The base's lines are given; a derived report builds its own.
    void BuildReport() override {}

    bool HasReportForm() const override { return QuickRep != nullptr; }
    // Prints with the "Drukowanie" window up. A raw print whose queue does not
    // exist opens the printer settings and ends in a silent abort; any other
    // refusal (a paused queue, a scheduler that does not answer) is logged under
    // "InternalMatrixPrint" and passed on for the caller to tell. Neither feeds
    // nor reverses the paper.
    void Print() override;
    // "Podgląd wydruku" with the lines, or the form's own preview.
    void Preview() override;
    // The preview's print: the printer of the report's printer setting (the
    // system's default for an empty setting 19) and the print.
    void PrintOnPreviewPrinter();

protected:
    // Set by a derived report that prints through a report form; owned.
    std::unique_ptr<IReportForm> QuickRep;
    // Set by a derived report that draws a table on the printer; not owned.
    core::TTabularReport *Tabular = nullptr;
    PageOrientation Orientation = PageOrientation::Portrait;

private:
    void PrintLines(IPrintProgress &progress);
    void InternalMatrixPrint(IPrintProgress &progress);
    void PrintOnWindowsPrinter(IPrintProgress &progress);
    void DrawLines(core::ReportCanvas &canvas, IPrintProgress &progress);
    void FeedAndReverse();
    FormPrintSettings FormSettings() const;

    const core::TAppParams &m_params;
    QStringList m_lines;
    QString m_title;
    QString m_printerName;
    int m_printerSetting;
    bool m_textMode;
    bool m_noFeed = false;
    int m_feedLines = 0;
    int m_reverseFeed = 0;
    int m_fontSize;
};

// A line of a raw print: blanks cut on the right, the Polish letters in the
// current printer code page, CR LF at the end.
QByteArray RawPrintLine(const QString &text);

} // namespace wx::printing
