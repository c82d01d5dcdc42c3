#include "src/printing/SystemPrinterList.h"

#include "lib/base/AppLog.h"
#include "src/printing/CupsConnection.h"

#include <cups/cups.h>

#include <memory>

namespace wx::core {

namespace {

struct Destinations {
    QStringList names;
    QString defaultName;
};

// The scheduler's destinations with the user's options applied, as the
// library's own listing gives them, but asked on a bounded connection.
Destinations readDestinations()
{
    QDeadlineTimer deadline;
    const std::unique_ptr<http_t, void (*)(http_t *)> http(ConnectToScheduler(deadline), httpClose);
    if (!http) {
        LogMsg(QStringLiteral("Lista drukarek: nie mogę połączyć się z systemem drukowania (%1): %2")
                   .arg(QString::fromUtf8(cupsServer()), QString::fromUtf8(cupsLastErrorString())));
        return {};
    }
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    if (deadline.hasExpired())
        LogMsg(QStringLiteral("Lista drukarek: system drukowania (%1) nie odpowiedział w czasie %2 s")
                   .arg(QString::fromUtf8(cupsServer()))
                   .arg(CupsExchangeLimit() / 1000.0));
    Destinations result;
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

} // namespace

QStringList SystemPrinterList::Printers() const
{
    return readDestinations().names;
}

QString SystemPrinterList::DefaultPrinter() const
{
    return readDestinations().defaultName;
}

void InstallSystemPrinterList()
{
    static SystemPrinterList system;
    setPrinterList(&system);
}

} // namespace wx::core
