#pragma once
// The raw queue of the test run's private CUPS scheduler (scripts/cups-server.sh)
// for the lifetime of the object. The queue writes every job over one file, so
// the tests that read it take turns: the object holds a lock for its lifetime.
// Not available when the scheduler is not running (the executable started by
// hand): the test skips then.

#include "src/printing/QueuePrintJob.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <functional>
#include <memory>

class CupsTestQueue {
public:
    CupsTestQueue()
        : queue(qEnvironmentVariable("WX_CUPS_QUEUE")), output(qEnvironmentVariable("WX_CUPS_OUTPUT")),
          pausedQueue(qEnvironmentVariable("WX_CUPS_PAUSED_QUEUE")),
          rejectingQueue(qEnvironmentVariable("WX_CUPS_REJECTING_QUEUE")),
          pdfQueue(qEnvironmentVariable("WX_CUPS_PDF_QUEUE")), pdfOutput(qEnvironmentVariable("WX_CUPS_PDF_OUTPUT")),
          m_server(qEnvironmentVariable("WX_CUPS_SERVER"))
    {
        if (!available())
            return;
        m_lock = std::make_unique<QLockFile>(
            QDir::temp().filePath(QStringLiteral("wx-cups-%1.lock").arg(QString(m_server).replace(u':', u'_'))));
        m_lock->setStaleLockTime(0);
        m_lock->lock();
        wx::core::SetCupsServer(m_server);
        // An earlier job's file must not pass for this test's.
        QFile::remove(output);
        if (!pdfOutput.isEmpty())
            QFile::remove(pdfOutput);
    }
    ~CupsTestQueue()
    {
        if (available())
            wx::core::SetCupsServer(QString());
    }
    CupsTestQueue(const CupsTestQueue &) = delete;
    CupsTestQueue &operator=(const CupsTestQueue &) = delete;

    bool available() const { return !m_server.isEmpty() && !queue.isEmpty() && !output.isEmpty(); }

    // The scheduler writes the file on its own time: waits, generously, until it
    // holds `expected`, and returns what it last held.
    QByteArray waitForOutput(const QByteArray &expected) const
    {
        return waitUntil(output, [&](const QByteArray &seen) { return seen == expected; });
    }
    // The same until the file holds `part`.
    QByteArray waitForOutputContaining(const QByteArray &part) const
    {
        return waitUntil(output, [&](const QByteArray &seen) { return seen.contains(part); });
    }
    // The same for the PDF queue's file, until it holds a whole PDF document.
    QByteArray waitForPdfOutput() const
    {
        return waitUntil(pdfOutput, [](const QByteArray &seen) {
            return seen.startsWith("%PDF") && seen.trimmed().endsWith("%%EOF");
        });
    }

    // The jobs the queue has been given so far, finished or not. Counted by
    // their numbers, which only grow: the scheduler may drop finished jobs from
    // its history at any time.
    int jobCount() const { return lastJobId(queue); }
    // The same for the paused queue.
    int pausedJobCount() const { return lastJobId(pausedQueue); }
    // The jobs the queue has been given since jobCount() gave `count`. Counted
    // one by one: job numbers are the scheduler's, so another queue's job
    // taken meanwhile makes a gap between two numbers of this one.
    int jobsSince(int count) const
    {
        cups_job_t *jobs = nullptr;
        const int listed = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        const int since = int(std::count_if(jobs, jobs + std::max(listed, 0), [&](const cups_job_t &job) { return job.id > count; }));
        cupsFreeJobs(listed, jobs);
        return since;
    }

    const QString queue;
    const QString output;
    // A queue of the scheduler that is paused, as "cupsdisable" leaves one.
    const QString pausedQueue;
    // A queue that takes no jobs (as after cupsreject).
    const QString rejectingQueue;
    // A queue that takes PDF documents (a printer with its driver), and its file.
    const QString pdfQueue;
    const QString pdfOutput;

private:
    int lastJobId(const QString &name) const
    {
        cups_job_t *jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int last = 0;
        for (int i = 0; i < count; ++i)
            last = std::max(last, jobs[i].id);
        cupsFreeJobs(count, jobs);
        return last;
    }

    static QByteArray waitUntil(const QString &path, const std::function<bool(const QByteArray &)> &done)
    {
        QByteArray seen;
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                seen = file.readAll();
                if (done(seen))
                    break;
            }
            QThread::msleep(50);
        }
        return seen;
    }

    QString m_server;
    std::unique_ptr<QLockFile> m_lock;
};
