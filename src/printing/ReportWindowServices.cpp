/*
 * Keeps the report window services in use. Until some are installed, a headless set answers each
 * request: it writes a log line and shows no progress window, preview or printer settings.
 * Installing nullptr brings the headless set back.
 */
#include "src/printing/ReportWindowServices.h"

#include "lib/base/AppLog.h"
#include "lib/base/ReplaceableGlobal.h"
#include "src/printing/ReportCanvas.h"

namespace wx::printing {

namespace {

class NoProgress : public IPrintProgress {
public:
    void Step() override {}
    void Hide() override {}
};

// Without windows nothing is shown and no question is taken as answered yes.
class HeadlessServices : public IReportWindowServices {
public:
    std::unique_ptr<IPrintProgress> ShowPrintProgress() override { return std::make_unique<NoProgress>(); }
    bool AskPaperReverse() override
    {
        LogMsg(QStringLiteral("Cofanie papieru: brak okna, papier nie został cofnięty"));
        return false;
    }
    std::unique_ptr<core::ReportCanvas> OpenPrinterCanvas(const PrinterPage &page) override
    {
        LogMsg(QStringLiteral("Wydruk na drukarce %1: brak wydruku graficznego").arg(page.printerName));
        // The caller gets no canvas, so a graphic print to a system printer produces only this log
        // line.
        return nullptr;
    }
    void ShowReportPreview(TDefaultReport &) override
    {
        LogMsg(QStringLiteral("Podgląd wydruku: brak okna podglądu"));
    }
    void ShowPrinterSetup() override { LogMsg(QStringLiteral("Opcje drukarki: brak okna ustawień")); }
};

constinit ReplaceableGlobal<IReportWindowServices> g_installed; // main thread only

} // namespace

IReportWindowServices &reportWindowServices()
{
    // The headless services are made on first use and live until the program ends.
    return g_installed.orDefault([]() -> IReportWindowServices & {
        static HeadlessServices headless;
        return headless;
    });
}

IReportWindowServices *setReportWindowServices(IReportWindowServices *services)
{
    return g_installed.replace(services);
}

} // namespace wx::printing
