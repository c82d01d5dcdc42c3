#pragma once
// A raw print job on a CUPS queue: the bytes reach the printer as they are (the
// escape codes and the code page are the caller's), no filter touches them.
// One job spans the object's life from its creation to Finish; a job dropped
// unfinished is cancelled.

#include <QByteArray>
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

// Where the jobs of this thread go ("host:port"); empty: CUPS's own choice
// (the CUPS_SERVER environment variable, then the client settings).
void SetCupsServer(const QString &address);

class RawPrintJob {
public:
    // Creates the job and opens its document. PrinterNotFoundError when the
    // queue does not exist, RawPrintError on any other refusal.
    RawPrintJob(const QString &queue, const QString &documentName, int copies = 1);
    ~RawPrintJob();
    RawPrintJob(const RawPrintJob &) = delete;
    RawPrintJob &operator=(const RawPrintJob &) = delete;

    // RawPrintError when the bytes could not all be written.
    void Write(const QByteArray &bytes);
    // Closes the document: the job prints. RawPrintError when CUPS refuses it.
    void Finish();

private:
    [[noreturn]] void fail(const QString &what) const;

    void cancel();

    QString m_queue;
    std::unique_ptr<http_t, void (*)(http_t *)> m_http;
    int m_jobId = 0;
    bool m_finished = false;
};

} // namespace wx::core
