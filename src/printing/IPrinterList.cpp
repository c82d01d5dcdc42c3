#include "src/printing/IPrinterList.h"

#include "lib/base/ReplaceableGlobal.h"
#include "src/printing/ui/SystemPrinterList.h"

namespace wx::core {

namespace {
constinit ReplaceableGlobal<IPrinterList> g_installed; // main thread only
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
    return g_installed.orDefault([]() -> IPrinterList & {
        static SystemPrinterList system;
        return system;
    });
}

IPrinterList *setPrinterList(IPrinterList *list)
{
    return g_installed.replace(list);
}

} // namespace wx::core
