#pragma once
// A raw print job on a CUPS queue: the bytes reach the printer as they are (the
// escape codes and the code page are the caller's), no filter touches them.
// One job spans the object's life from its creation to Finish; a job dropped
// unfinished is cancelled.
//
// The job has a connection of its own (SchedulerConnection): a scheduler that
// takes it and never answers, or never finishes answering, costs one
// exchange's limit and ends in a RawPrintError.

#include "src/printing/CupsConnection.h"
#include "src/printing/PrintErrors.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace wx::core {

class RawPrintJob {
public:
    // Creates the job and opens its document. PrintServiceError when the
    // scheduler cannot be reached or does not answer in time,
    // PrinterNotFoundError when the queue does not exist, PrinterPausedError
    // when it is paused, RawPrintError on any other refusal.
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
    std::unique_ptr<SchedulerConnection> m_connection;
    int m_jobId = 0;
    bool m_finished = false;
};

} // namespace wx::core
