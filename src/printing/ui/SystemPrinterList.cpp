/*
 * Answers the printer list with the names and default printer that QPrinterInfo reports, and
 * installs one function-static instance as the list in use.
 */
#include "src/printing/ui/SystemPrinterList.h"

#include <QPrinterInfo>

namespace wx::core {

QStringList SystemPrinterList::Printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterList::DefaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

void InstallSystemPrinterList()
{
    static SystemPrinterList system;
    setPrinterList(&system);
}

} // namespace wx::core
