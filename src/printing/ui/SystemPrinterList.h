#pragma once
// The printers the system's print service (CUPS) offers, through QPrinterInfo.

#include "src/printing/IPrinterList.h"

namespace wx::core {

class SystemPrinterList : public IPrinterList {
public:
    QStringList Printers() const override;
    QString DefaultPrinter() const override;
};

// Makes the system's list the one in use (printerList()).
void InstallSystemPrinterList();

} // namespace wx::core
