/*
 * Serves each loopback connection in a loop. readRequest collects one HTTP request body, plain or
 * chunked. libcups parses the body into an IPP request through readIpp. answer builds the response
 * and logs the operation, and writeIpp encodes it for one HTTP 200 reply. The script base holds
 * the printer names, the queue of job answers and the log of operations, shared between answer and
 * operations() under one mutex. A connection ends when the client leaves, the scheduler stops, a
 * body fails to parse, or a printer list is broken off.
 */
#pragma once
// A stand-in print scheduler that speaks enough IPP over HTTP for the
// program's printer list and print jobs, and answers as the test scripts it:
// the job states a followed job goes through, or a printer list broken off in
// the middle of its answer (the connection closed after half of it). The
// requests and answers are built and read with libcups itself.

#include "LoopbackScheduler.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cups/cups.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

// One scripted job state with its reason keywords. Empty reasons are sent as the single keyword
// "none".
struct IppJobAnswer {
    ipp_jstate_t state;
    QStringList reasons;
};

// What the scheduler answers and what it was asked; a base of its own, so that
// it is made before the listener starts and goes after it has stopped.
struct IppSchedulerScript {
    IppSchedulerScript(QStringList printers, std::vector<IppJobAnswer> jobStates, bool breakOffPrinterList)
        : m_printers(std::move(printers)), m_jobStates(std::move(jobStates)), m_breakOffPrinterList(breakOffPrinterList)
    {
    }
    QStringList m_printers;
    std::vector<IppJobAnswer> m_jobStates;
    bool m_breakOffPrinterList = false;
    mutable std::mutex m_answerMutex;
    // Appended to by answer and copied by operations(), both under m_answerMutex.
    QList<int> m_operations;
};

// Inherited privately, so tests reach the script only through operations() and count().
class IppScheduler : private IppSchedulerScript, public LoopbackScheduler {
public:
    using JobAnswer = IppJobAnswer;

    // `jobStates`: the answers to the job's state, in turn; the last one repeats.
    explicit IppScheduler(QStringList printers, std::vector<JobAnswer> jobStates = {}, bool breakOffPrinterList = false)
        : IppSchedulerScript(std::move(printers), std::move(jobStates), breakOffPrinterList),
          LoopbackScheduler([this](int connection, const std::atomic<bool> &stopping) { serve(connection, stopping); })
    {
    }

    // The operations asked for, in order (IPP operation codes).
    QList<int> operations() const
    {
        // The copy is taken under the lock, so the caller gets a list that later requests cannot
        // change.
        const std::lock_guard lock(m_answerMutex);
        return m_operations;
    }
    // Each call copies the whole list once before counting.
    int count(ipp_op_t operation) const { return int(operations().count(int(operation))); }

    // Every Create-Job and Send-Document answer carries this id, so all jobs in one test share it.
    static constexpr int kJobId = 7;

private:
    // Reads until `bytes` holds `wanted` more bytes; false when the client went.
    static bool readMore(int connection, QByteArray &bytes, qsizetype wanted, const std::atomic<bool> &stopping)
    {
        // The target is counted from what is already held. With 10 bytes held and 6 wanted, it
        // reads until at least 16, and may overshoot because readSome takes up to 4096 bytes at a
        // time.
        const qsizetype target = bytes.size() + wanted;
        while (bytes.size() < target) {
            if (!readSome(connection, bytes, stopping))
                return false;
        }
        return true;
    }
    static bool readSome(int connection, QByteArray &bytes, const std::atomic<bool> &stopping)
    {
        pollfd ready{connection, POLLIN, 0};
        // Polls 50 ms at a time, so a stop request is seen within about that long.
        while (!stopping) {
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            char chunk[4096];
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            // Zero means the client closed the connection and a negative value is an error; either
            // ends the read.
            if (got <= 0)
                return false;
            bytes.append(chunk, qsizetype(got));
            return true;
        }
        return false;
    }
    static void sendAll(int connection, const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL keeps a closed client from raising SIGPIPE. Any failed send silently
            // ends the reply.
            const ssize_t n = ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }

    // One HTTP request's body (plain or chunked) from `buffer`, which holds
    // what arrived so far; the rest stays in `buffer`.
    static bool readRequest(int connection, QByteArray &buffer, QByteArray &body, const std::atomic<bool> &stopping)
    {
        qsizetype headEnd;
        // Reads until the blank line that ends the headers. The headers are lowered so matching
        // ignores letter case.
        while ((headEnd = buffer.indexOf("\r\n\r\n")) < 0) {
            if (!readSome(connection, buffer, stopping))
                return false;
        }
        const QByteArray head = buffer.left(headEnd).toLower();
        // Drops the headers and the four bytes of the blank line; what follows is the body.
        buffer.remove(0, headEnd + 4);
        // When the client asks to wait before sending the body, the interim answer lets it go on.
        if (head.contains("expect: 100-continue"))
            sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
        body.clear();
        if (head.contains("transfer-encoding: chunked")) {
            for (;;) {
                qsizetype lineEnd;
                while ((lineEnd = buffer.indexOf("\r\n")) < 0) {
                    if (!readSome(connection, buffer, stopping))
                        return false;
                }
                // The chunk size is hexadecimal: for example, "1a" is 26, and 26 data bytes plus
                // the closing CRLF (28 bytes) must then be held.
                const qsizetype size = buffer.left(lineEnd).toLongLong(nullptr, 16);
                buffer.remove(0, lineEnd + 2);
                if (buffer.size() < size + 2 && !readMore(connection, buffer, size + 2 - buffer.size(), stopping))
                    return false;
                body += buffer.left(size);
                // Removes the data and its CRLF. A zero-size chunk ends the body, its CRLF removed
                // along with it.
                buffer.remove(0, size + 2);
                if (size == 0)
                    return true;
            }
        }
        const qsizetype at = head.indexOf("content-length:");
        // Fifteen is the length of "content-length:". Without that header the body is empty.
        const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (buffer.size() < length && !readMore(connection, buffer, length - buffer.size(), stopping))
            return false;
        body = buffer.left(length);
        // Bytes past the body stay in buffer for the next request on the same connection.
        buffer.remove(0, length);
        return true;
    }

    // A read cursor over the body. It holds a reference, so the body must outlive it, as it does
    // in serve.
    struct Reading {
        const QByteArray &bytes;
        qsizetype at = 0;
    };
    static ssize_t readIpp(void *context, ipp_uchar_t *buffer, size_t bytes)
    {
        auto *reading = static_cast<Reading *>(context);
        // Returns 0 once the body is used up, which ends ippReadIO's input.
        const size_t left = size_t(reading->bytes.size() - reading->at);
        const size_t n = std::min(bytes, left);
        std::memcpy(buffer, reading->bytes.constData() + reading->at, n);
        reading->at += qsizetype(n);
        return ssize_t(n);
    }
    static ssize_t writeIpp(void *context, ipp_uchar_t *buffer, size_t bytes)
    {
        static_cast<QByteArray *>(context)->append(reinterpret_cast<const char *>(buffer), qsizetype(bytes));
        return ssize_t(bytes);
    }

    ipp_t *answer(ipp_t *request, bool &breakOff)
    {
        const ipp_op_t operation = ippGetOperation(request);
        // Used when no job states are scripted, and for operations that are not job queries.
        JobAnswer job{IPP_JSTATE_PENDING, {}};
        {
            const std::lock_guard lock(m_answerMutex);
            m_operations << int(operation);
            // The front answer is used and removed only while more remain, so the last one
            // repeats. For example, [processing, completed] answers the first query with
            // processing and every later one with completed.
            if (operation == IPP_OP_GET_JOB_ATTRIBUTES && !m_jobStates.empty()) {
                job = m_jobStates.front();
                if (m_jobStates.size() > 1)
                    m_jobStates.erase(m_jobStates.begin());
            }
        }
        ipp_t *response = ippNewResponse(request);
        switch (operation) {
        case IPP_OP_CUPS_GET_PRINTERS:
            // An empty list answers with a not-found status and no printers.
            if (m_printers.isEmpty())
                ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            for (const QString &printer : m_printers) {
                ippAddSeparator(response);
                ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                             printer.toUtf8().constData());
                ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
                ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
            }
            // Only a printer list can be broken off. Other operations never set the flag.
            breakOff = m_breakOffPrinterList;
            break;
        case IPP_OP_GET_PRINTER_ATTRIBUTES: {
            // What libcups's own lookup of a queue needs before it makes a job.
            ipp_attribute_t *uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI);
            const QByteArray uriText = uri ? QByteArray(ippGetString(uri, 0, nullptr)) : QByteArray();
            const QByteArray name = uriText.mid(uriText.lastIndexOf('/') + 1);
            ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.constData());
            ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uriText.constData());
            ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
            ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
            ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
            break;
        }
        case IPP_OP_CREATE_JOB:
        case IPP_OP_SEND_DOCUMENT:
            ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", kJobId);
            ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            break;
        case IPP_OP_GET_JOB_ATTRIBUTES: {
            ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", job.state);
            // values points into reasons, so reasons must stay alive until ippAddStrings has been
            // called.
            std::vector<QByteArray> reasons;
            for (const QString &reason : job.reasons)
                reasons.push_back(reason.toUtf8());
            std::vector<const char *> values;
            for (const QByteArray &reason : reasons)
                values.push_back(reason.constData());
            if (values.empty())
                values.push_back("none");
            ippAddStrings(response, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", int(values.size()), nullptr,
                          values.data());
            break;
        }
        // A cancel is answered with the default status and no attributes.
        case IPP_OP_CANCEL_JOB:
            break;
        default:
            // Any other operation is answered not-found.
            ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            break;
        }
        return response;
    }

    void serve(int connection, const std::atomic<bool> &stopping)
    {
        QByteArray buffer;
        QByteArray body;
        // Several requests may arrive on one connection. buffer keeps bytes already read past one
        // request for the next.
        while (!stopping && readRequest(connection, buffer, body, stopping)) {
            Reading reading{body};
            ipp_t *request = ippNew();
            // A body that does not parse as a whole IPP message ends the connection without an
            // answer.
            if (ippReadIO(&reading, &IppScheduler::readIpp, 1, nullptr, request) != IPP_STATE_DATA) {
                ippDelete(request);
                return;
            }
            bool breakOff = false;
            ipp_t *response = answer(request, breakOff);
            QByteArray encoded;
            // The state is reset to IDLE so ippWriteIO encodes the message from its start.
            ippSetState(response, IPP_STATE_IDLE);
            ippWriteIO(&encoded, &IppScheduler::writeIpp, 1, nullptr, response);
            ippDelete(response);
            ippDelete(request);
            // Content-Length is the full size even when the reply is broken off, so the client
            // waits for bytes that never come.
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                                    + QByteArray::number(encoded.size()) + "\r\n\r\n";
            // Broken off: half of what the header promised, then the connection closes.
            sendAll(connection, head + (breakOff ? encoded.left(encoded.size() / 2) : encoded));
            if (breakOff)
                return;
        }
    }
};
