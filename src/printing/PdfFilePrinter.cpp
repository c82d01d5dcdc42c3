/*
 * Recognises a printer name that is a ".pdf" path and writes the PDF there whole, readable only by
 * its owner.
 */
#include "src/printing/PdfFilePrinter.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "src/printing/PrintErrors.h"

namespace wx::core {

bool IsPdfFilePrinter(const QString &printerName)
{
    // The test ignores letter case, so "Raport.PDF" counts as a PDF file.
    return printerName.endsWith(u".pdf", Qt::CaseInsensitive);
}

void WritePdfFile(const QString &path, const QByteArray &pdf)
{
    try {
        writeFileAtomically(path, pdf, FileReaders::OwnerOnly);
    } catch (const InOutError &e) {
        // Only InOutError becomes RawPrintError, with its message kept; other exceptions pass
        // through unchanged.
        throw RawPrintError(exceptionMessage(e));
    }
}

} // namespace wx::core
