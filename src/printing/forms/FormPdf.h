#pragma once
// A report form written as a PDF file: the output for a printer name that is a
// path ending ".pdf" ("save as PDF", tests). The file is its owner's only, as
// every file naming customers is.

#include <QString>

namespace wx::printing {

class BandedForm;

bool isPdfPath(const QString &printerName);
// False when the file cannot be written (logged); a form without data writes nothing.
bool writeFormPdf(const BandedForm &form, const QString &path, const QString &title);

} // namespace wx::printing
