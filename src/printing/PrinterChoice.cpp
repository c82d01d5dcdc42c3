/*
 * Keeps one installed printer-choice function and passes each ChoosePrinter call to it; with none
 * installed, choosing gives false.
 */
#include "src/printing/PrinterChoice.h"

namespace wx::core {

namespace {
PrinterChooser g_chooser; // main thread only
}

bool ChoosePrinter(TAppParams &params, const QString &printerName, bool graphic)
{
    return g_chooser && g_chooser(params, printerName, graphic);
}

PrinterChooser SetPrinterChooser(PrinterChooser chooser)
{
    std::swap(g_chooser, chooser);
    return chooser;
}

} // namespace wx::core
