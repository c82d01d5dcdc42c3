#pragma once
// The printer check at the start of a print: like the other operation checks
// (OperationChecks.h) it tells the user what is missing and ends the operation
// with a silent abort.

#include <QString>

namespace wx::core {

// When no installed printer has that name: "Brak drukarki o nazwie " and the name
// in the error window, then the silent abort; a PrinterNotFoundError with that
// text instead while print failures go to the caller (PrintFailuresToCaller).
// PrintServiceError when the print service cannot say which printers exist.
// Returns the name as the printer list spells it.
QString RequirePrinter(const QString &printerName);
// The same for a graphic printout, which also takes a ".pdf" name as the file to
// write (IsPdfFilePrinter): that name comes back as it is, with no printer
// looked for.
QString RequireGraphicPrinter(const QString &printerName);

} // namespace wx::core
