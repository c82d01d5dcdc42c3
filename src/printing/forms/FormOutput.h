#pragma once
// Where report forms go when they print or show their preview. Printers and
// preview windows need the window layer, which installs its output
// (InstallReportFormOutput); without it a form named for a ".pdf" path is
// written there and anything else is only logged.

#include "src/printing/IReportForm.h"

namespace wx::printing {

class BandedForm;

class IFormOutput {
public:
    virtual ~IFormOutput() = default;
    virtual void print(const BandedForm &form, const FormPrintSettings &settings) = 0;
    virtual void preview(const BandedForm &form, const FormPrintSettings &settings) = 0;
};

IFormOutput &formOutput();
// Installs an output (not owned; nullptr: the headless one); returns the one replaced.
IFormOutput *setFormOutput(IFormOutput *output);

} // namespace wx::printing
