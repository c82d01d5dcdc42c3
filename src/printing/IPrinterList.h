#pragma once
// The printers installed on the workstation, as the printer choice and the print
// routines see them. The program installs the system's list
// (InstallSystemPrinterList); a test installs a list of its own with
// setPrinterList().

#include <QString>
#include <QStringList>

namespace wx::core {

class IPrinterList {
public:
    virtual ~IPrinterList() = default;
    // The installed printers' names, read afresh on every call.
    virtual QStringList Printers() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString DefaultPrinter() const = 0;
    // The printers for a print about to start: PrintServiceError when the
    // print service cannot say which printers exist (a missing printer is then
    // no fault of the settings).
    virtual QStringList ReadPrinters() const { return Printers(); }

    // The installed printer of that name, spelled as the list spells it (names
    // compare without regard to letter case); empty when it is not installed.
    QString Find(const QString &name) const;
    bool IsInstalled(const QString &name) const { return !Find(name).isEmpty(); }
    // Find over ReadPrinters: PrintServiceError when the service cannot say.
    QString FindForPrint(const QString &name) const;
};

// The list in use: the one installed last, else an empty one.
IPrinterList &printerList();
// Installs `list` (not owned); nullptr goes back to the empty one. Returns the list
// installed before (nullptr for the empty one).
IPrinterList *setPrinterList(IPrinterList *list);

} // namespace wx::core
