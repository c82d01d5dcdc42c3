#pragma once
// The printers the system's print service (CUPS) offers: its queues as the
// print dialogs list them ("name", or "name/instance" for an instance of the
// user's printer options), and the default among them.
//
// The scheduler is asked on a connection of the program's own with the
// exchange limit (SchedulerConnection), away from the window thread while it
// is slow (RunAtScheduler): one that is down, takes the connection and never
// answers, or breaks its answer off, costs the window that lists printers at
// most that long, and then counts as no printers (logged); a print is told why
// (ReadPrinters), never that its printer is missing.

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
