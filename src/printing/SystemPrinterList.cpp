#include "src/printing/SystemPrinterList.h"

#include "lib/base/AppLog.h"
#include "src/printing/CupsConnection.h"
#include "src/printing/CupsErrorTexts.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/SchedulerWait.h"

#include <cups/cups.h>

namespace wx::core {

namespace {

struct Destinations {
    QStringList names;
    QString defaultName;
    // Why the scheduler could not say which printers exist; empty when it did.
    QString problem;
};

QString brokenAnswerText()
{
    return QStringLiteral("system drukowania (%1) przerwał odpowiedź i nie wiadomo, jakie drukarki są dostępne")
        .arg(CupsServerAddress());
}

// The scheduler's queues in one request of the program's own: an answer that
// breaks off is a failure, never a shorter list.
Destinations readQueues(const SchedulerConnection &connection)
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char *const kAttributes[] = {"printer-name", "printer-type"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
    ipp_t *response = cupsDoRequest(connection.Http(), request, "/");
    const ipp_status_t status = cupsLastError();
    Destinations queues;
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        // A scheduler without any queue says so.
    } else if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (connection.Expired()) {
            queues.problem = SchedulerNotAnsweringText();
        } else if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_INTERNAL) {
            LogMsg(QStringLiteral("CUPS %1: %2").arg(CupsServerAddress(), QString::fromUtf8(cupsLastErrorString())));
            queues.problem = brokenAnswerText();
        } else {
            queues.problem = LastCupsErrorText();
        }
    } else {
        // One group of attributes per printer, in no set order within it.
        QString name;
        int type = 0;
        const auto endOfPrinter = [&] {
            if (!name.isEmpty()) {
                queues.names << name;
                if (type & CUPS_PRINTER_DEFAULT)
                    queues.defaultName = name;
            }
            name.clear();
            type = 0;
        };
        for (ipp_attribute_t *attribute = ippFirstAttribute(response); attribute;
             attribute = ippNextAttribute(response)) {
            const char *const attributeName = ippGetName(attribute);
            if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !attributeName)
                endOfPrinter();
            else if (qstrcmp(attributeName, "printer-name") == 0)
                name = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
            else if (qstrcmp(attributeName, "printer-type") == 0)
                type = ippGetInteger(attribute, 0);
        }
        endOfPrinter();
    }
    ippDelete(response);
    return queues;
}

// The scheduler's queues with the user's printer options applied (instances
// "name/instance", the user's default), as the print dialogs list them. Only
// what the scheduler itself has counts: a later exchange that breaks off
// leaves the queues as the scheduler listed them.
Destinations readDestinations()
{
    SchedulerConnection connection;
    if (!connection.Http())
        return {{}, {}, SchedulerNotRunningText()};
    Destinations queues = readQueues(connection);
    if (!queues.problem.isEmpty() || queues.names.isEmpty())
        return queues;

    connection.StartExchange();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.Http(), &dests);
    Destinations result;
    for (int i = 0; i < count; ++i) {
        const QString queue = QString::fromLocal8Bit(dests[i].name);
        if (!queues.names.contains(queue))
            continue; // found on the network: no queue of the scheduler
        const QString name =
            dests[i].instance ? queue + u'/' + QString::fromLocal8Bit(dests[i].instance) : queue;
        result.names << name;
        if (dests[i].is_default && result.defaultName.isEmpty())
            result.defaultName = name;
    }
    cupsFreeDests(count, dests);
    for (const QString &queue : queues.names) {
        if (!result.names.contains(queue))
            result.names << queue;
    }
    if (result.defaultName.isEmpty())
        result.defaultName = queues.defaultName;
    return result;
}

Destinations readAtScheduler()
{
    Destinations destinations;
    RunAtScheduler(QStringLiteral("Odczyt listy drukarek"), [&destinations] { destinations = readDestinations(); });
    return destinations;
}

// A window that lists printers shows none; the log keeps why.
Destinations readLogged()
{
    Destinations destinations = readAtScheduler();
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
    Destinations destinations = readAtScheduler();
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
