#pragma once
// A raw print job on a CUPS queue: the bytes reach the printer as they are (the
// escape codes and the code page are the caller's), no filter touches them.
// One job spans the object's life from its creation to Finish; a job dropped
// unfinished is cancelled.
//
// Every exchange with the scheduler (connecting, each request and its answer,
// each write of the document) has a time limit: a scheduler that takes the
// connection and never answers costs the window thread at most that long and
// ends in a RawPrintError.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <stdexcept>

typedef struct _http_s http_t;

namespace wx::core {

// The spooler refused or broke a raw job; the message carries CUPS's own text.
class RawPrintError : public std::runtime_error {
public:
    explicit RawPrintError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The named queue does not exist: the caller offers the printer settings.
class PrinterNotFoundError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

// The queue is paused (stopped) in CUPS: a job would wait there, unprinted, until
// someone resumes it, so none is made and the user is told.
class PrinterPausedError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

// Where the jobs of this thread go ("host:port"); empty: CUPS's own choice
// (the CUPS_SERVER environment variable, then the client settings).
void SetCupsServer(const QString &address);

// The longest one exchange with the scheduler may take, in milliseconds
// (kDefaultCupsExchangeLimitMs until set; for all threads).
inline constexpr int kDefaultCupsExchangeLimitMs = 15000;
void SetCupsExchangeLimit(int milliseconds);
int CupsExchangeLimit();

class RawPrintJob {
public:
    // Creates the job and opens its document. PrinterNotFoundError when the
    // queue does not exist, PrinterPausedError when it is paused, RawPrintError
    // on any other refusal or when the scheduler does not answer in time.
    RawPrintJob(const QString &queue, const QString &documentName, int copies = 1);
    ~RawPrintJob();
    RawPrintJob(const RawPrintJob &) = delete;
    RawPrintJob &operator=(const RawPrintJob &) = delete;

    // RawPrintError when the bytes could not all be written in time.
    void Write(const QByteArray &bytes);
    // Closes the document: the job prints. RawPrintError when CUPS refuses it
    // or does not answer in time.
    void Finish();

private:
    [[noreturn]] void fail(const QString &what) const;

    // Starts the time limit of the next exchange on the job's connection.
    void startExchange();
    void cancel();

    QString m_queue;
    // The limit the connection's timeout callback checks; it must outlive the
    // connection, which keeps a pointer to it.
    QDeadlineTimer m_exchangeDeadline;
    std::unique_ptr<http_t, void (*)(http_t *)> m_http;
    int m_jobId = 0;
    bool m_finished = false;
};

} // namespace wx::core
