#include "src/printing/RawPrintJob.h"

#include <cups/cups.h>

#include <atomic>

namespace wx::core {

namespace {

std::atomic<int> g_exchangeLimitMs{kDefaultCupsExchangeLimitMs};

// How often a waiting exchange asks whether its time is up, in seconds.
constexpr double kTimeoutCheckSeconds = 0.25;

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// libcups asks this whenever the scheduler has been silent for a while: go on
// waiting (1) until the exchange's limit has passed (0: the exchange fails).
int waitOn(http_t *, void *deadline)
{
    return static_cast<QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1;
}

// A connection of its own to the scheduler, every wait on it bounded by the
// deadline, which the caller restarts before each exchange.
http_t *connectBounded(QDeadlineTimer &deadline)
{
    deadline.setRemainingTime(CupsExchangeLimit());
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                CupsExchangeLimit(), nullptr);
    if (http)
        httpSetTimeout(http, kTimeoutCheckSeconds, &waitOn, &deadline);
    return http;
}

enum class QueueState { Missing, Paused, Ready, Unknown };

// The queue's state in one request of its own (the library's own lookup may go
// on searching the network far beyond any limit).
QueueState lookUpQueue(http_t *http, const QByteArray &name)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t *response = cupsDoRequest(http, request, "/");
    QueueState state = QueueState::Unknown;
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

void SetCupsServer(const QString &address)
{
    const QByteArray server = address.toUtf8();
    cupsSetServer(address.isEmpty() ? nullptr : server.constData());
}

void SetCupsExchangeLimit(int milliseconds)
{
    g_exchangeLimitMs = milliseconds > 0 ? milliseconds : kDefaultCupsExchangeLimitMs;
}

int CupsExchangeLimit()
{
    return g_exchangeLimitMs;
}

RawPrintJob::RawPrintJob(const QString &queue, const QString &documentName, int copies)
    : m_queue(queue),
      // A connection of the job's own: dropping it abandons an unfinished document.
      m_http(connectBounded(m_exchangeDeadline), httpClose)
{
    if (!m_http)
        throw RawPrintError(QStringLiteral("Nie mogę połączyć się z systemem drukowania (%1): %2")
                                .arg(QString::fromUtf8(cupsServer()), lastCupsError()));

    const QByteArray name = queue.toUtf8();
    const QByteArray title = documentName.toUtf8();
    // Job creation tells a missing queue from other refusals by no status of its
    // own: the queue is looked up first.
    startExchange();
    switch (lookUpQueue(m_http.get(), name)) {
    case QueueState::Missing:
        throw PrinterNotFoundError(QStringLiteral("Drukarka \"%1\" nie istnieje: %2").arg(queue, lastCupsError()));
    case QueueState::Paused:
        throw PrinterPausedError(QStringLiteral("Drukarka wstrzymana: kolejka \"%1\" jest zatrzymana w systemie "
                                                "drukowania i nic nie drukuje. Wznów ją i wydrukuj dokument ponownie.")
                                     .arg(queue));
    case QueueState::Unknown:
        fail(QStringLiteral("wyszukanie drukarki"));
    case QueueState::Ready:
        break;
    }

    cups_option_t *options = nullptr;
    const int optionCount = cupsAddIntegerOption("copies", copies < 1 ? 1 : copies, 0, &options);
    startExchange();
    m_jobId = cupsCreateJob(m_http.get(), name.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (m_jobId == 0)
        fail(QStringLiteral("utworzenie zadania"));
    startExchange();
    if (cupsStartDocument(m_http.get(), name.constData(), m_jobId, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        const QString message = lastCupsError();
        cancel();
        throw RawPrintError(QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3")
                                .arg(queue, QStringLiteral("rozpoczęcie dokumentu"), message));
    }
}

RawPrintJob::~RawPrintJob()
{
    if (!m_finished)
        cancel();
}

void RawPrintJob::startExchange()
{
    m_exchangeDeadline.setRemainingTime(CupsExchangeLimit());
}

void RawPrintJob::cancel()
{
    m_http.reset();
    if (m_jobId == 0)
        return;
    // The job's connection is gone with its document: the cancel goes on a
    // connection of its own, as bounded.
    QDeadlineTimer deadline;
    if (http_t *http = connectBounded(deadline)) {
        cupsCancelJob2(http, m_queue.toUtf8().constData(), m_jobId, 0);
        httpClose(http);
    }
    m_jobId = 0;
}

void RawPrintJob::Write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    startExchange();
    if (cupsWriteRequestData(m_http.get(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("zapis danych"));
}

void RawPrintJob::Finish()
{
    if (m_finished)
        return;
    startExchange();
    const ipp_status_t status = cupsFinishDocument(m_http.get(), m_queue.toUtf8().constData());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(QStringLiteral("zakończenie dokumentu"));
    m_finished = true;
}

void RawPrintJob::fail(const QString &what) const
{
    // The message is made before anything else can overwrite CUPS's last error.
    const QString reason = m_exchangeDeadline.hasExpired()
                               ? QStringLiteral("system drukowania nie odpowiedział w czasie %1 s")
                                     .arg(CupsExchangeLimit() / 1000.0)
                               : lastCupsError();
    throw RawPrintError(QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3").arg(m_queue, what, reason));
}

} // namespace wx::core
