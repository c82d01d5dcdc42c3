#include "src/core/IPrinterList.h"

#include "src/core/SystemPrinterList.h"

namespace wx::core {

namespace {
IPrinterList *g_installed = nullptr; // main thread only
}

QString IPrinterList::Find(const QString &name) const
{
    if (name.isEmpty())
        return {};
    for (const QString &printer : Printers()) {
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return {};
}

IPrinterList &printerList()
{
    if (g_installed)
        return *g_installed;
    static SystemPrinterList system;
    return system;
}

IPrinterList *setPrinterList(IPrinterList *list)
{
    IPrinterList *previous = g_installed;
    g_installed = list;
    return previous;
}

} // namespace wx::core
