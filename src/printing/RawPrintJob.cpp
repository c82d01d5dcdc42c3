/*
 * Drives one raw CUPS job through its life. The constructor checks the queue with a
 * printer-attributes request of its own, creates the job with a copy count and opens a single raw
 * document; Write streams bytes into it and Finish closes it. Each library call is preceded by
 * startExchange, so each exchange gets its own time limit on the job's connection. Failures become
 * typed exceptions whose text comes from CUPS's last error, or from the scheduler-not-answering
 * text when the exchange expired. A job that is not finished is cancelled on a fresh connection,
 * either when its document cannot be started or when the object is destroyed.
 */
#include "src/printing/RawPrintJob.h"

#include "lib/base/AppLog.h"

#include <cups/cups.h>

namespace wx::core {

namespace {

QString cupsOwnError() { return QString::fromUtf8(cupsLastErrorString()); }

// What CUPS's last error means, in the cashier's words; its own English text
// goes to the log.
QString lastCupsError()
{
    const ipp_status_t status = cupsLastError();
    // The status is logged as four hex digits next to CUPS's own text; not-found, for example,
    // shows as 0x0406.
    LogMsg(QStringLiteral("CUPS: %1 (0x%2)").arg(cupsOwnError()).arg(int(status), 4, 16, QLatin1Char('0')));
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("drukarka nie przyjmuje zadań");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("drukarka nie istnieje w systemie drukowania");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("system drukowania odmówił dostępu do drukarki");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("drukarka nie przyjmuje dokumentów w tej postaci");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("system drukowania jest chwilowo niedostępny");
    // Where a failure left an OK status behind, the same general service-or-connection text is
    // given.
    case IPP_STATUS_OK:
    case IPP_STATUS_ERROR_INTERNAL: // also what CUPS reports for a broken connection
        return QStringLiteral("błąd systemu drukowania lub połączenia z nim");
    default:
        return QStringLiteral("system drukowania odrzucił zadanie (kod 0x%1)").arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

enum class QueueState { Missing, Paused, Ready, Unknown };

// The queue's state in one request of its own (the library's own lookup may go
// on searching the network far beyond any limit).
QueueState lookUpQueue(http_t *http, const QByteArray &name)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    // The request names the queue on the local scheduler's own port and asks for printer-state
    // alone.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t *response = cupsDoRequest(http, request, "/");
    QueueState state = QueueState::Unknown;
    // Not-found is checked first, even when there is no response. Any success status counts only
    // with a response, and a response without printer-state counts as ready. Everything else,
    // including no answer at all, is Unknown.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        state = QueueState::Missing;
    } else if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        ipp_attribute_t *printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        state = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED ? QueueState::Paused
                                                                                      : QueueState::Ready;
    }
    ippDelete(response);
    return state;
}

} // namespace

RawPrintJob::RawPrintJob(const QString &queue, const QString &documentName, int copies)
    : m_queue(queue),
      // A connection of the job's own: dropping it abandons an unfinished document.
      m_connection(std::make_unique<SchedulerConnection>())
{
    if (!m_connection->Http())
        throw PrintServiceError(SchedulerNotRunningText());

    http_t *const http = m_connection->Http();
    const QByteArray name = queue.toUtf8();
    const QByteArray title = documentName.toUtf8();
    // Job creation tells a missing queue from other refusals by no status of its
    // own: the queue is looked up first.
    startExchange();
    switch (lookUpQueue(http, name)) {
    case QueueState::Missing:
        // Only the log gets CUPS's text here; the exception carries the program's own message.
        LogMsg(QStringLiteral("CUPS %1: %2").arg(queue, cupsOwnError()));
        throw PrinterNotFoundError(QStringLiteral("Drukarka \"%1\" nie istnieje w systemie drukowania").arg(queue));
    case QueueState::Paused:
        throw PrinterPausedError(QStringLiteral("Drukarka wstrzymana: kolejka \"%1\" jest zatrzymana w systemie "
                                                "drukowania i nic nie drukuje. Wznów ją i wydrukuj dokument ponownie.")
                                     .arg(queue));
    case QueueState::Unknown:
        // Unknown after the exchange ran out of time means the scheduler did not answer; otherwise
        // the CUPS error is reported. fail never returns, so nothing falls through to Ready.
        if (m_connection->Expired())
            throw PrintServiceError(SchedulerNotAnsweringText());
        fail(QStringLiteral("wyszukanie drukarki"));
    case QueueState::Ready:
        break;
    }

    cups_option_t *options = nullptr;
    // A copy count below 1 is sent as 1, so 0 or -2 prints one copy.
    const int optionCount = cupsAddIntegerOption("copies", copies < 1 ? 1 : copies, 0, &options);
    startExchange();
    m_jobId = cupsCreateJob(http, name.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    // cupsCreateJob gives 0 on failure; no job exists then, so there is nothing to cancel.
    if (m_jobId == 0)
        fail(QStringLiteral("utworzenie zadania"));
    startExchange();
    // The raw format keeps the scheduler's filters off the bytes, and the final 1 marks this as
    // the job's last document. Only CONTINUE means the scheduler is waiting for data.
    if (cupsStartDocument(http, name.constData(), m_jobId, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        // The message is taken before cancel, because cancel's own request would replace CUPS's
        // last error.
        const QString message = m_connection->Expired() ? SchedulerNotAnsweringText() : lastCupsError();
        cancel();
        throw RawPrintError(QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3")
                                .arg(queue, QStringLiteral("rozpoczęcie dokumentu"), message));
    }
}

RawPrintJob::~RawPrintJob()
{
    // A finished job is left to print; any other is cancelled, including one whose Finish threw.
    if (!m_finished)
        cancel();
}

void RawPrintJob::startExchange()
{
    m_connection->StartExchange();
}

void RawPrintJob::cancel()
{
    m_connection.reset();
    if (m_jobId == 0)
        return;
    // The job's connection is gone with its document: the cancel goes on a
    // connection of its own, as bounded.
    const SchedulerConnection connection;
    if (connection.Http())
        cupsCancelJob2(connection.Http(), m_queue.toUtf8().constData(), m_jobId, 0);
    // The id is cleared even when no connection could be opened, so a second cancel does nothing.
    m_jobId = 0;
}

void RawPrintJob::Write(const QByteArray &bytes)
{
    // With nothing to send, no exchange is started.
    if (bytes.isEmpty())
        return;
    startExchange();
    // The whole buffer is written in one exchange. Any status but CONTINUE fails, and the
    // destructor then cancels the job.
    if (cupsWriteRequestData(m_connection->Http(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("zapis danych"));
}

void RawPrintJob::Finish()
{
    if (m_finished)
        return;
    startExchange();
    const ipp_status_t status = cupsFinishDocument(m_connection->Http(), m_queue.toUtf8().constData());
    // A status above events-complete is an error.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(QStringLiteral("zakończenie dokumentu"));
    // This is set only after success, so a failed Finish leaves the job to the destructor's
    // cancel.
    m_finished = true;
}

void RawPrintJob::fail(const QString &what) const
{
    // The message is made before anything else can overwrite CUPS's last error.
    const QString reason = m_connection->Expired() ? SchedulerNotAnsweringText() : lastCupsError();
    throw RawPrintError(QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3").arg(m_queue, what, reason));
}

} // namespace wx::core
