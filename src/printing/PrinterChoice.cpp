#include "src/printing/PrinterChoice.h"

namespace wx::core {

namespace {
PrinterChooser g_chooser; // main thread only
}

bool ChoosePrinter(TAppParams &params, const QString &printerName)
{
    return g_chooser && g_chooser(params, printerName);
}

PrinterChooser SetPrinterChooser(PrinterChooser chooser)
{
    std::swap(g_chooser, chooser);
    return chooser;
}

} // namespace wx::core
