#include "src/printing/SystemPrinterList.h"

#include "lib/base/AppLog.h"
#include "src/printing/CupsConnection.h"
#include "src/printing/PrintErrors.h"

#include <cups/cups.h>

namespace wx::core {

namespace {

struct Destinations {
    QStringList names;
    QString defaultName;
    // Why the scheduler could not be asked; empty when it answered.
    QString problem;
};

// The scheduler's destinations with the user's options applied, as the
// library's own listing gives them, but asked on a bounded connection.
Destinations readDestinations()
{
    const SchedulerConnection connection;
    if (!connection.Http())
        return {{}, {}, SchedulerNotRunningText()};
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.Http(), &dests);
    Destinations result;
    if (connection.Expired())
        result.problem = SchedulerNotAnsweringText();
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            name += u'/' + QString::fromLocal8Bit(dests[i].instance);
        result.names << name;
        if (dests[i].is_default && result.defaultName.isEmpty())
            result.defaultName = name;
    }
    cupsFreeDests(count, dests);
    return result;
}

// A window that lists printers shows none; the log keeps why.
Destinations readLogged()
{
    Destinations destinations = readDestinations();
    if (!destinations.problem.isEmpty())
        LogMsg(QStringLiteral("Lista drukarek: ") + destinations.problem);
    return destinations;
}

} // namespace

QStringList SystemPrinterList::Printers() const
{
    return readLogged().names;
}

QString SystemPrinterList::DefaultPrinter() const
{
    return readLogged().defaultName;
}

QStringList SystemPrinterList::ReadPrinters() const
{
    Destinations destinations = readDestinations();
    if (!destinations.problem.isEmpty())
        throw PrintServiceError(destinations.problem);
    return destinations.names;
}

void InstallSystemPrinterList()
{
    static SystemPrinterList system;
    setPrinterList(&system);
}

} // namespace wx::core
