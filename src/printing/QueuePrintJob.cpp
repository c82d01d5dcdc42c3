/*
 * Sends one document to a CUPS queue on a connection of its own and follows the job briefly, so
 * that a refusal reaches the user as an exception. The constructor looks up the queue, creates the
 * job and starts the document; Write streams the bytes; Finish closes the document and polls the
 * job until it prints, fails or the follow limit passes. Failures throw a RawPrintError kind, and
 * a job left unfinished is cancelled by the destructor.
 */
#include "src/printing/QueuePrintJob.h"

#include "lib/base/AppLog.h"
#include "src/printing/CupsErrorTexts.h"
#include "src/printing/SchedulerWait.h"

#include <QDeadlineTimer>

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace wx::core {

namespace {

// Atomic, so setting the limit and reading it from different threads is well defined.
std::atomic<int> g_followLimitMs{kDefaultJobFollowLimitMs};

// How often a followed job's state is asked for.
constexpr auto kFollowInterval = std::chrono::milliseconds(100);

// Reads this thread's last CUPS error, so it must run before another CUPS call replaces it.
QString cupsOwnError() { return QString::fromUtf8(cupsLastErrorString()); }

QString jobText(const QString &queue, const QString &what, const QString &reason)
{
    return QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3").arg(queue, what, reason);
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
    // Not found is tested first and decides the result on its own; any other failure, including no
    // response at all, leaves Unknown.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        state = QueueState::Missing;
    } else if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        ipp_attribute_t *printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        // Only the stopped state counts as paused; idle, processing or a missing attribute all
        // count as ready.
        state = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED ? QueueState::Paused
                                                                                      : QueueState::Ready;
    }
    ippDelete(response);
    return state;
}

struct JobState {
    bool known = false;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QStringList reasons;
};

JobState readJobState(http_t *http, int jobId)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char *const kAttributes[] = {"job-state", "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
    ipp_t *response = cupsDoRequest(http, request, "/");
    JobState job;
    ipp_attribute_t *state = response ? ippFindAttribute(response, "job-state", IPP_TAG_ENUM) : nullptr;
    // known stays false when there is no job-state attribute or the status is an error; follow
    // then stops without a verdict.
    if (state && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        job.known = true;
        job.state = ipp_jstate_t(ippGetInteger(state, 0));
        if (ipp_attribute_t *reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < ippGetCount(reasons); ++i)
                job.reasons << QString::fromUtf8(ippGetString(reasons, i, nullptr));
        }
    }
    ippDelete(response);
    return job;
}

} // namespace

void SetJobFollowLimit(int milliseconds)
{
    // Zero or a negative value restores the default rather than turning following off.
    g_followLimitMs = milliseconds > 0 ? milliseconds : kDefaultJobFollowLimitMs;
}

int JobFollowLimit()
{
    return g_followLimitMs;
}

QueuePrintJob::QueuePrintJob(const QString &queue, const QString &documentName, DocumentFormat format, int copies,
                             const QString &media)
    : m_name(queue),
      m_queue(queue.section(u'/', 0, 0)),
      m_format(format),
      // A connection of the job's own: dropping it abandons an unfinished document.
      m_connection(std::make_unique<SchedulerConnection>())
{
    if (!m_connection->Http())
        throw PrintServiceError(SchedulerNotRunningText());

    http_t *const http = m_connection->Http();
    const QByteArray name = m_queue.toUtf8();
    const QByteArray title = documentName.toUtf8();
    // Job creation tells a missing queue from other refusals by no status of its
    // own: the queue is looked up first.
    startExchange();
    switch (lookUpQueue(http, name)) {
    case QueueState::Missing:
        LogMsg(QStringLiteral("CUPS %1: %2").arg(queue, cupsOwnError()));
        throw PrinterNotFoundError(QStringLiteral("Drukarka \"%1\" nie istnieje w systemie drukowania").arg(queue));
    case QueueState::Paused:
        throw PrinterPausedError(QStringLiteral("Drukarka wstrzymana: kolejka \"%1\" jest zatrzymana w systemie "
                                                "drukowania i nic nie drukuje. Wznów ją i wydrukuj dokument ponownie.")
                                     .arg(m_queue));
    case QueueState::Unknown:
        // An expired exchange means the scheduler did not answer in time, which is reported
        // differently from a lookup it refused.
        if (m_connection->Expired())
            throw PrintServiceError(SchedulerNotAnsweringText());
        fail(QStringLiteral("wyszukanie drukarki"));
    case QueueState::Ready:
        break;
    }

    cups_option_t *options = nullptr;
    // A copy count below 1 is raised to 1, so 0 or -3 both print once.
    int optionCount = cupsAddIntegerOption("copies", copies < 1 ? 1 : copies, 0, &options);
    if (!media.isEmpty())
        optionCount = cupsAddOption("media", media.toUtf8().constData(), optionCount, &options);
    startExchange();
    // A job id of 0 means creation failed; m_jobId stays 0, so no cancel is sent for it.
    m_jobId = cupsCreateJob(http, name.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (m_jobId == 0)
        fail(QStringLiteral("utworzenie zadania"));
    startExchange();
    // PDF documents are typed as PDF; anything else goes as raw, which CUPS hands to the printer
    // without filtering.
    const char *const mimeType = format == DocumentFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    if (cupsStartDocument(http, name.constData(), m_jobId, title.constData(), mimeType, 1) != HTTP_STATUS_CONTINUE) {
        // The message is taken before cancel, because cancel's own requests would replace the last
        // error.
        const QString message =
            m_connection->Expired() ? SchedulerNotAnsweringText() : LastCupsErrorText(format == DocumentFormat::Pdf);
        // The job exists now, so it is cancelled before the throw; the destructor does not run
        // when a constructor throws.
        cancel();
        throw RawPrintError(jobText(m_name, QStringLiteral("rozpoczęcie dokumentu"), message));
    }
}

QueuePrintJob::~QueuePrintJob()
{
    // A job left unfinished, by an exception or by no call to Finish, is cancelled here.
    if (!m_finished)
        cancel();
}

void QueuePrintJob::startExchange()
{
    m_connection->StartExchange();
}

void QueuePrintJob::cancel()
{
    m_connection.reset();
    // An m_jobId of 0 means there is no job, or one left alone on purpose, as failEnded does for
    // an ended job.
    if (m_jobId == 0)
        return;
    // The job's connection is gone with its document: the cancel goes on a
    // connection of its own, as bounded.
    const SchedulerConnection connection;
    if (connection.Http())
        cupsCancelJob2(connection.Http(), m_queue.toUtf8().constData(), m_jobId, 0);
    // Cleared even when no connection could be made, so a later cancel, for example from the
    // destructor, sends nothing.
    m_jobId = 0;
}

void QueuePrintJob::Write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    startExchange();
    if (cupsWriteRequestData(m_connection->Http(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("zapis danych"));
}

void QueuePrintJob::Finish()
{
    // A second Finish does nothing, so the document is closed and followed only once.
    if (m_finished)
        return;
    startExchange();
    const ipp_status_t status = cupsFinishDocument(m_connection->Http(), m_queue.toUtf8().constData());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(QStringLiteral("zakończenie dokumentu"));
    follow();
    // Set only after follow returns. When follow throws, m_finished stays false, but failEnded has
    // already cleared or cancelled the job.
    m_finished = true;
}

void QueuePrintJob::follow()
{
    const QDeadlineTimer limit(JobFollowLimit());
    for (;;) {
        startExchange();
        const JobState job = readJobState(m_connection->Http(), m_jobId);
        if (!job.known) {
            // The document is the scheduler's now; whether it prints cannot be
            // told, and a second print on a guess would print it twice.
            LogMsg(QStringLiteral("CUPS %1: stan zadania %2 nieznany (%3)")
                       .arg(m_name)
                       .arg(m_jobId)
                       .arg(m_connection->Expired() ? SchedulerNotAnsweringText() : cupsOwnError()));
            return;
        }
        switch (job.state) {
        case IPP_JSTATE_PROCESSING:
        case IPP_JSTATE_COMPLETED:
            return;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            // Cancelled or aborted jobs are over and cannot print later; failEnded throws, so no
            // case falls through to the next.
            failEnded(job.reasons, false);
        case IPP_JSTATE_STOPPED:
            // Stopped counts as waiting, so the job is cancelled on the scheduler before the error
            // is thrown.
            failEnded(job.reasons, true);
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
            break;
        }
        if (limit.hasExpired()) {
            // Held waits for someone to release it; pending only for its turn.
            if (job.state == IPP_JSTATE_HELD)
                failEnded(job.reasons, true);
            // A pending job past the limit is left in the queue and counts as sent: Finish returns
            // without proof that it printed.
            LogMsg(QStringLiteral("CUPS %1: zadanie %2 czeka w kolejce").arg(m_name).arg(m_jobId));
            return;
        }
        // For example, a limit of 2000 ms asks about the job roughly 20 times before it stops.
        std::this_thread::sleep_for(kFollowInterval);
    }
}

void QueuePrintJob::failEnded(const QStringList &reasons, bool waiting)
{
    LogMsg(QStringLiteral("CUPS %1: zadanie %2 nie zostało wydrukowane (%3)")
               .arg(m_name)
               .arg(m_jobId)
               .arg(reasons.join(u',')));
    // A job that waits may still print once someone releases it: it goes, as
    // the user is told it did not print.
    if (!waiting)
        m_jobId = 0;
    cancel();
    throw RawPrintError(QStringLiteral("Drukarka \"%1\" nie wydrukowała dokumentu: %2")
                            .arg(m_name, EndedJobText(reasons, m_format == DocumentFormat::Pdf)));
}

void QueuePrintJob::fail(const QString &what) const
{
    // The message is made before anything else can overwrite CUPS's last error.
    const QString reason =
        m_connection->Expired() ? SchedulerNotAnsweringText() : LastCupsErrorText(m_format == DocumentFormat::Pdf);
    throw RawPrintError(jobText(m_name, what, reason));
}

void PrintOnQueue(const QueueDocument &document)
{
    // The constructor, Write and Finish run in that order inside one RunAtScheduler call. The job
    // object ends there, so its destructor cancels the job if Finish did not complete.
    RunAtScheduler(QStringLiteral("Drukowanie na drukarce \"%1\"").arg(document.queue), [&document] {
        QueuePrintJob job(document.queue, document.title, document.format, document.copies, document.media);
        job.Write(document.bytes);
        job.Finish();
    });
}

} // namespace wx::core
