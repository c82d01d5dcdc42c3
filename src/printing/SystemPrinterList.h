#pragma once
// The printers the system's print service (CUPS) offers: its destinations as
// the print dialogs list them ("name", or "name/instance" for an instance of
// the user's printer options), and the default among them.
//
// The scheduler is asked on a connection of the program's own with the
// exchange limit (SchedulerConnection): one that is down, or takes the
// connection and never answers, costs the window that lists printers at most
// that long, and then counts as no printers (logged); a print is told why
// (ReadPrinters).

#include "src/printing/IPrinterList.h"

namespace wx::core {

class SystemPrinterList : public IPrinterList {
public:
    QStringList Printers() const override;
    QString DefaultPrinter() const override;
    QStringList ReadPrinters() const override;
};

// Makes the system's list the one in use (printerList()).
void InstallSystemPrinterList();

} // namespace wx::core
