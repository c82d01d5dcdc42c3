/*
 * Turns a CUPS failure into a short Polish reason for the cashier, from either the scheduler's
 * last error status or the "job-state-reasons" keywords of a job that ended unprinted.
 * LastCupsErrorText logs CUPS's own English string with the status in hex before choosing a text.
 * EndedJobText tests keyword groups in a fixed order, so a format failure wins over a cancellation
 * and a cancellation over a stop. Both add the raw-queue note only when the caller says the job
 * was a graphic printout.
 */
#include "src/printing/CupsErrorTexts.h"

#include "lib/base/AppLog.h"

#include <cups/cups.h>

namespace wx::core {

namespace {

// A queue for a receipt printer is often raw: it passes bytes and cannot turn a
// graphic printout into anything the printer understands.
const QString kGraphicNeedsDriver =
    QStringLiteral(" (wydruk graficzny wymaga kolejki ze sterownikiem drukarki, a nie kolejki surowej \"raw\")");

} // namespace

QString LastCupsErrorText(bool pdf)
{
    // The status is read once, and the log line's string comes from the same last error of this
    // thread, so the two always describe one failure.
    const ipp_status_t status = cupsLastError();
    // The code is shown as four zero-padded hex digits: a status of 1030 prints as "0406".
    LogMsg(QStringLiteral("CUPS: %1 (0x%2)")
               .arg(QString::fromUtf8(cupsLastErrorString()))
               .arg(int(status), 4, 16, QLatin1Char('0')));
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
        // A raw queue cannot take a PDF, so only a graphic printout gets the hint about needing a
        // queue with a driver.
        return QStringLiteral("drukarka nie przyjmuje dokumentów w tej postaci") + (pdf ? kGraphicNeedsDriver : QString());
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("system drukowania jest chwilowo niedostępny");
    // A failing call that left the status OK gets the same general text as an internal error,
    // since nothing more specific is known.
    case IPP_STATUS_OK:
    case IPP_STATUS_ERROR_INTERNAL: // also what CUPS reports for a broken connection
        return QStringLiteral("błąd systemu drukowania lub połączenia z nim");
    default:
        // Any status not listed keeps its hex code in the text, so unmapped refusals stay tellable
        // apart.
        return QStringLiteral("system drukowania odrzucił zadanie (kod 0x%1)").arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

QString EndedJobText(const QStringList &reasons, bool pdf)
{
    // The keywords match whole list entries with letter case counting, as QStringList::contains
    // compares by default.
    const auto has = [&reasons](const char *keyword) { return reasons.contains(QLatin1String(keyword)); };
    if (has("document-format-not-supported") || has("document-unprintable-error") || has("document-format-error"))
        return QStringLiteral("drukarka nie przyjmuje dokumentów w tej postaci") + (pdf ? kGraphicNeedsDriver : QString());
    if (has("job-canceled-by-user") || has("job-canceled-by-operator") || has("job-canceled-at-device"))
        return QStringLiteral("zadanie anulowano w systemie drukowania");
    if (has("printer-stopped") || has("job-stopped") || has("job-hold-until-specified"))
        return QStringLiteral("system drukowania wstrzymał zadanie");
    // This is also the answer for an empty list or keywords that none of the groups name.
    return QStringLiteral("system drukowania przerwał zadanie");
}

} // namespace wx::core
