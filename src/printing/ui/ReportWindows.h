#pragma once
// The report's window services on screen: the "Drukowanie" window, the
// "Cofanie papieru" prompt, an A4 page of a CUPS queue (sent as a PDF job) or
// of a ".pdf" file, and the "Podgląd wydruku" window, one at a time.

#include "src/printing/ReportWindowServices.h"

#include <functional>

namespace wx::printing {

class ReportWindows : public IReportWindowServices {
public:
    // `showPrinterSetup` opens the workstation's printer settings.
    explicit ReportWindows(std::function<void()> showPrinterSetup);

    std::unique_ptr<IPrintProgress> ShowPrintProgress() override;
    bool AskPaperReverse() override;
    std::unique_ptr<core::ReportCanvas> OpenPrinterCanvas(const PrinterPage &page) override;
    void ShowReportPreview(TDefaultReport &report) override;
    void ShowPrinterSetup() override;

private:
    std::function<void()> m_showPrinterSetup;
};

// Makes these the services of reportWindowServices().
void InstallReportWindowServices(std::function<void()> showPrinterSetup);

} // namespace wx::printing
