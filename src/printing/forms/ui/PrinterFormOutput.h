#pragma once
// Report forms on the system's printers (CUPS queues, through QPrinter) and in
// Qt's print preview: the preview opens maximised as a normal window, 1024 by
// 780 pixels when restored; its print button prints with the settings without
// asking again. A printer name that is a ".pdf" path writes that file.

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
