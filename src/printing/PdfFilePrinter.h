#pragma once
// A printer name that is a path ending ".pdf": a graphic printout (a report
// form, a report drawn on the page, a graphic voucher) writes that PDF file
// instead of printing. A text printout goes raw to a printer and has no such
// printer. The file names customers: it is its owner's only, written whole or
// not at all.

#include <QByteArray>
#include <QString>

namespace wx::core {

bool IsPdfFilePrinter(const QString &printerName);
// Writes the PDF document to `path`; RawPrintError naming the file and saying
// why in Polish when it cannot, so that the print is told as not printed.
void WritePdfFile(const QString &path, const QByteArray &pdf);

} // namespace wx::core
