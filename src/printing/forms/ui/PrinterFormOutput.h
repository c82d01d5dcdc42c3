#pragma once
// Report forms on the system's printers and in Qt's print preview. A print is
// a PDF document sent to the CUPS queue as a job of the program's own
// (PrintOnQueue): bounded, followed until the scheduler has taken it, and
// refused in Polish (RawPrintError) when the queue takes no jobs or the
// scheduler drops the job. The preview opens maximised as a normal window,
// 1024 by 780 pixels when restored; its print button prints with the settings
// without asking again, once the preview has closed. A printer name that is a
// ".pdf" path writes that file.

#include "src/printing/forms/FormOutput.h"

class QPrinter;
class QPrintPreviewDialog;

namespace wx::printing {

class PrinterFormOutput : public IFormOutput {
public:
    void print(const BandedForm &form, const FormPrintSettings &settings) override;
    void preview(const BandedForm &form, const FormPrintSettings &settings) override;
};

// Sets up the printer for the form's page and the settings.
void setUpPrinter(QPrinter &printer, const BandedForm &form, const FormPrintSettings &settings);

// Makes PrinterFormOutput the report forms' output.
void InstallReportFormOutput();

} // namespace wx::printing
