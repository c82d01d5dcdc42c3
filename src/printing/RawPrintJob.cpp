#include "src/printing/RawPrintJob.h"

#include <cups/cups.h>

namespace wx::core {

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

} // namespace

void SetCupsServer(const QString &address)
{
    const QByteArray server = address.toUtf8();
    cupsSetServer(address.isEmpty() ? nullptr : server.constData());
}

RawPrintJob::RawPrintJob(const QString &queue, const QString &documentName, int copies)
    : m_queue(queue),
      // A connection of the job's own: dropping it abandons an unfinished document.
      m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr),
             httpClose)
{
    if (!m_http)
        throw RawPrintError(QStringLiteral("Nie mogę połączyć się z systemem drukowania (%1): %2")
                                .arg(QString::fromUtf8(cupsServer()), lastCupsError()));

    const QByteArray name = queue.toUtf8();
    const QByteArray title = documentName.toUtf8();
    // Job creation tells a missing queue from other refusals by no status of its
    // own: the queue is looked up first.
    cups_dest_t *dest = cupsGetNamedDest(m_http.get(), name.constData(), nullptr);
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            throw PrinterNotFoundError(QStringLiteral("Drukarka \"%1\" nie istnieje: %2").arg(queue, lastCupsError()));
        fail(QStringLiteral("wyszukanie drukarki"));
    }
    cupsFreeDests(1, dest);

    cups_option_t *options = nullptr;
    const int optionCount = cupsAddIntegerOption("copies", copies < 1 ? 1 : copies, 0, &options);
    m_jobId = cupsCreateJob(m_http.get(), name.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (m_jobId == 0)
        fail(QStringLiteral("utworzenie zadania"));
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

void RawPrintJob::cancel()
{
    m_http.reset();
    if (m_jobId != 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), m_jobId, 0);
    m_jobId = 0;
}

void RawPrintJob::Write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (cupsWriteRequestData(m_http.get(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("zapis danych"));
}

void RawPrintJob::Finish()
{
    if (m_finished)
        return;
    const ipp_status_t status = cupsFinishDocument(m_http.get(), m_queue.toUtf8().constData());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(QStringLiteral("zakończenie dokumentu"));
    m_finished = true;
}

void RawPrintJob::fail(const QString &what) const
{
    // The message is made before anything else can overwrite CUPS's last error.
    throw RawPrintError(
        QStringLiteral("Błąd drukowania na drukarce \"%1\" (%2): %3").arg(m_queue, what, lastCupsError()));
}

} // namespace wx::core
