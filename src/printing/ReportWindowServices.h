#pragma once
// What a report needs of the window layer while it prints or is previewed: the
// "Drukowanie" window, the paper-reverse prompt, a page of a system printer to
// draw on, the "Podgląd wydruku" window and the printer settings. The window
// layer installs its implementation (InstallReportWindowServices); until then a
// headless one writes to the log and does nothing a cashier would have to answer.

#include <QString>

#include <memory>

namespace wx::core {
class ReportCanvas;
}

namespace wx::printing {

class TDefaultReport;

// The "Drukowanie" window while a report prints.
class IPrintProgress {
public:
    virtual ~IPrintProgress() = default;
    // One printed line; the window repaints.
    virtual void Step() = 0;
    virtual void Hide() = 0;
};

enum class PageOrientation { Portrait, Landscape };

// An A4 page of a system printer with the report's print font.
struct PrinterPage {
    QString printerName;
    PageOrientation orientation = PageOrientation::Portrait;
    QString fontName;
    int fontSize = 10;
};

class IReportWindowServices {
public:
    virtual ~IReportWindowServices() = default;
    // Shown until the object goes.
    virtual std::unique_ptr<IPrintProgress> ShowPrintProgress() = 0;
    // "Cofanie papieru": true when the paper is to be fed back.
    virtual bool AskPaperReverse() = 0;
    // A canvas printing on the page's printer once drawn (finishPrint), or
    // writing the PDF file of a ".pdf" printer name; nullptr when there is none.
    virtual std::unique_ptr<core::ReportCanvas> OpenPrinterCanvas(const PrinterPage &page) = 0;
    // "Podgląd wydruku" with the report's lines; its print button prints the report.
    virtual void ShowReportPreview(TDefaultReport &report) = 0;
    // The workstation's printer settings, after a raw print found no such printer.
    virtual void ShowPrinterSetup() = 0;
};

// The services in use: the ones installed last, else the headless ones.
IReportWindowServices &reportWindowServices();
// Installs `services` (not owned); nullptr goes back to the headless ones. Returns
// the ones installed before (nullptr for the headless ones).
IReportWindowServices *setReportWindowServices(IReportWindowServices *services);

} // namespace wx::printing
