#pragma once
// Where a printed or previewed text report goes. The printer output of the printing
// subsystem (raw jobs through the spooler, drawing on a printer, the preview
// window) plugs in here with setTextPrintOutput(); TextFilePrintSink writes the
// jobs into a file. Until an output is installed a job is only written to the log.

#include <QString>
#include <QStringList>

namespace wx::core {

// One print or preview of a text report with everything the printer needs.
struct TextPrintJob {
    QString printerName;
    QString title;
    QStringList lines;
    bool textMode = true; // raw to a text printer; false: drawn on the printer
    bool noFeed = false;
    int feedLines = 0;
    int reverseFeed = 0;
    int codePage = 0; // the printer code page of the Polish letters (PolishLetters.h)
};

class ITextPrintOutput {
public:
    virtual ~ITextPrintOutput() = default;
    virtual void Print(const TextPrintJob &job) = 0;
    virtual void Preview(const TextPrintJob &job) = 0;
};

// The output in use: the one installed last, else the one that only logs.
ITextPrintOutput &textPrintOutput();
// Installs `output` (not owned); nullptr goes back to the logging one. Returns the
// output installed before (nullptr for the logging one).
ITextPrintOutput *setTextPrintOutput(ITextPrintOutput *output);

} // namespace wx::core
