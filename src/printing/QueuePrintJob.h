#pragma once
// A print job on a CUPS queue: raw bytes that reach the printer as they are
// (the escape codes and the code page are the caller's), or a PDF document
// that the queue's driver turns into the printer's own. One job spans the
// object's life from its creation to Finish; a job dropped unfinished is
// cancelled.
//
// The job has a connection of its own (SchedulerConnection): a scheduler that
// takes it and never answers, or never finishes answering, costs one
// exchange's limit and ends in a RawPrintError. Once its document is closed,
// the job is followed until the scheduler has taken it (the printer is on it
// or done), so that a job the scheduler cancels, aborts or stops right after
// accepting it is a failure of the print and not a print.

#include "src/printing/CupsConnection.h"
#include "src/printing/PrintErrors.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace wx::core {

enum class DocumentFormat { Raw, Pdf };

// The longest time Finish follows a job it closed, in milliseconds
// (kDefaultJobFollowLimitMs until set; for all threads). A job still waiting
// for its printer then is left to it.
inline constexpr int kDefaultJobFollowLimitMs = 3000;
void SetJobFollowLimit(int milliseconds);
int JobFollowLimit();

class QueuePrintJob {
public:
    // Creates the job and opens its document. `queue` may name an instance of
    // the user's printer options ("queue/instance"): the job goes to the queue.
    // `media` is the paper of a PDF ("A4"; empty: the queue's own).
    // PrintServiceError when the scheduler cannot be reached or does not answer
    // in time, PrinterNotFoundError when the queue does not exist,
    // PrinterPausedError when it is paused, RawPrintError on any other refusal
    // (a queue that takes no jobs among them).
    QueuePrintJob(const QString &queue, const QString &documentName, DocumentFormat format = DocumentFormat::Raw,
                  int copies = 1, const QString &media = QString());
    ~QueuePrintJob();
    QueuePrintJob(const QueuePrintJob &) = delete;
    QueuePrintJob &operator=(const QueuePrintJob &) = delete;

    // RawPrintError when the bytes could not all be written in time.
    void Write(const QByteArray &bytes);
    // Closes the document and follows the job. RawPrintError when CUPS refuses
    // the document, does not answer in time, or cancels, aborts or stops the
    // job before the printer took it (a stopped job is cancelled, so that it
    // does not print later after all).
    void Finish();

    int JobId() const { return m_jobId; }

private:
    [[noreturn]] void fail(const QString &what) const;
    // The scheduler ended the job, or it waits (stopped, held) and is cancelled.
    [[noreturn]] void failEnded(const QStringList &reasons, bool waiting);

    // Starts the time limit of the next exchange on the job's connection.
    void startExchange();
    void follow();
    void cancel();

    QString m_name; // as the caller gave it, for the messages
    QString m_queue;
    DocumentFormat m_format;
    std::unique_ptr<SchedulerConnection> m_connection;
    int m_jobId = 0;
    bool m_finished = false;
};

// One whole document on a queue: the job created, written, finished and
// followed as above, away from the window thread while the scheduler is slow
// (RunAtScheduler). The same failures.
struct QueueDocument {
    QString queue{};
    QString title{};
    QByteArray bytes{};
    DocumentFormat format = DocumentFormat::Raw;
    int copies = 1;
    QString media{}; // a PDF's paper; empty: the queue's own
};
void PrintOnQueue(const QueueDocument &document);

} // namespace wx::core
