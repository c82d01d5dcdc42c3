/*
 * Keeps the printer list in use as a replaceable global that falls back to a static list with no
 * printers. Lookups match names without regard to letter case.
 */
#include "src/printing/IPrinterList.h"

#include "lib/base/ReplaceableGlobal.h"

namespace wx::core {

namespace {

constinit ReplaceableGlobal<IPrinterList> g_installed; // main thread only

// Until the window layer installs the system's list, no printer is known.
class NoPrinters : public IPrinterList {
public:
    QStringList Printers() const override { return {}; }
    QString DefaultPrinter() const override { return {}; }
};

QString findIn(const QStringList &printers, const QString &name)
{
    // An empty name never matches, even a printer listed with an empty name. Otherwise the first
    // match in list order is returned, spelled as the list spells it.
    if (name.isEmpty())
        return {};
    for (const QString &printer : printers) {
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return {};
}

} // namespace

QString IPrinterList::Find(const QString &name) const
{
    return findIn(Printers(), name);
}

QString IPrinterList::FindForPrint(const QString &name) const
{
    // With no name given, ReadPrinters is not called, so no PrintServiceError can come from this
    // lookup.
    return name.isEmpty() ? QString() : findIn(ReadPrinters(), name);
}

IPrinterList &printerList()
{
    return g_installed.orDefault([]() -> IPrinterList & {
        // Created on first use and kept until the program ends, so the returned reference stays
        // valid.
        static NoPrinters none;
        return none;
    });
}

IPrinterList *setPrinterList(IPrinterList *list)
{
    return g_installed.replace(list);
}

} // namespace wx::core
