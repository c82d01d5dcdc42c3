#pragma once
// A report form: a page layout of bands (headers, a detail band per data row,
// summary, footers) that a report or a voucher fills and hands to the report
// base, which prints it on a system printer or shows its preview. The banded
// form renderer implements it; the report that creates a form owns it.

#include <QString>

namespace wx::printing {

struct FormPrintSettings {
    QString printerName; // a system printer as the printer list spells it, or a ".pdf" file
    QString title;       // the print job's name
    int copies = 1;
};

class IReportForm {
public:
    virtual ~IReportForm() = default;
    // Prints on the named printer; a form without data prints nothing.
    virtual void Print(const FormPrintSettings &settings) = 0;
    // Shows the preview maximised; its print button prints with `settings`.
    virtual void Preview(const FormPrintSettings &settings) = 0;
};

} // namespace wx::printing
