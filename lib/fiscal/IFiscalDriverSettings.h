#pragma once
// What the fiscal-printer drivers read of the program's settings and of this
// workstation. The settings registry sits above this library, so the program
// hands the drivers an implementation over it.

#include <QString>

namespace wx::fiscal {

class IFiscalDriverSettings {
public:
    virtual ~IFiscalDriverSettings() = default;

    // The footer text of documents, lines separated by line breaks.
    virtual QString DocumentFooterText() const = 0;
    virtual bool CenterFooter() const = 0;
    // The 1-based VAT rate of currency sales (7 gives the printer's letter G).
    virtual int FiscalVatIndex() const = 0;
    // The confirmation is printed on 80 mm paper (Posnet).
    virtual bool FiscalPaper80mm() const = 0;
    // This workstation's desk number.
    virtual int DeskNumber() const = 0;
};

} // namespace wx::fiscal
