#pragma once
// The document output routine as the program runs it: the settings of the desk,
// the text printer's port as a device node, the dump beside the executable.

#include "src/printing/DocumentLinesPrinter.h"

namespace wx::core {
class TAppParams;
}

namespace wx::printing {

// Settings 16 (TextPrinterPort), 17 (DocumentCodePage), 38 (DocumentReverseFeed)
// and 75 (UseWindowsPrinter).
DocumentOutputSettings documentOutputSettings(const core::TAppParams &params);

// Prints the lines on the port of setting 16 or, with setting 75 on, through
// `systemPrinter`. `devFolder` is "/dev" except in tests.
void PrintDocumentLines(const core::TAppParams &params, const QStringList &lines,
                        DocumentLinesPrinter::SystemPrinter systemPrinter,
                        const DocumentSwitches &switches = DocumentSwitches::fromCommandLine(),
                        const QString &devFolder = QStringLiteral("/dev"));

// The same on the program's own system-printer path: the lines become a report
// printed on the document printer (setting 74) by PrintTextDocument, with no
// further paper feed (receipts carry their feed lines and cut code already).
void PrintDocumentLines(const core::TAppParams &params, const QStringList &lines);

} // namespace wx::printing
