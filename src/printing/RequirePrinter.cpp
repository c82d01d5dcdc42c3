/*
 * Checks that a printer exists before printing, and returns its name as the printer list spells
 * it.
 */
#include "src/printing/RequirePrinter.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/printing/IPrinterList.h"
#include "src/printing/PdfFilePrinter.h"
#include "src/printing/PrintErrors.h"

namespace wx::core {

QString RequirePrinter(const QString &printerName)
{
    const QString installed = printerList().FindForPrint(printerName);
    if (installed.isEmpty()) {
        const QString missing = QStringLiteral("Brak drukarki o nazwie ") + printerName;
        // The text is HTML-escaped only for the error window, where a name holding < or & would
        // otherwise be read as markup; the exception keeps the plain text.
        if (PrintFailuresGoToCaller())
            throw PrinterNotFoundError(missing);
        ShowErrorFormAndAbort(nullptr, missing.toHtmlEscaped());
    }
    return installed;
}

QString RequireGraphicPrinter(const QString &printerName)
{
    return IsPdfFilePrinter(printerName) ? printerName : RequirePrinter(printerName);
}

} // namespace wx::core
