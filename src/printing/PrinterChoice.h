#pragma once
// The printer choice the print routines offer when the report printer is not
// installed. The window layer installs its choice window
// (InstallPrinterSelectionWindow); without one nothing can be chosen.

#include <QString>

#include <functional>

namespace wx::core {

class TAppParams;

// Lets the cashier choose the report printer, starting from `printerName`; false
// when the choice was cancelled. For a `graphic` report a `printerName` ending
// ".pdf" may be chosen too: the report then writes that PDF file.
using PrinterChooser = std::function<bool(TAppParams &params, const QString &printerName, bool graphic)>;

// Runs the installed choice; false when none is installed.
bool ChoosePrinter(TAppParams &params, const QString &printerName, bool graphic);
// Replaces the choice; an empty function removes it. Returns the one replaced.
PrinterChooser SetPrinterChooser(PrinterChooser chooser);

} // namespace wx::core
