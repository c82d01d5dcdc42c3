#pragma once
// A report form written as a PDF file: the output for a printer name that is a
// path ending ".pdf" (PdfFilePrinter.h).

#include <QByteArray>
#include <QString>

namespace wx::printing {

class BandedForm;

// Throws core::RawPrintError, saying why in Polish, when the file cannot be
// written; a form without data writes nothing.
void writeFormPdf(const BandedForm &form, const QString &path, const QString &title);
// The form as the bytes of a PDF document (for a print job); empty when it
// cannot be painted.
QByteArray formPdfBytes(const BandedForm &form, const QString &title);

} // namespace wx::printing
