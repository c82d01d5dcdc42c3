#pragma once
// A stand-in for an outside program that never ends by itself: a shell script
// that writes its process id to a file and sleeps. With it, a waiter that plays
// the waiting window's end (its limit, or "Anuluj") once the program is under
// way, noting what the window would say and how long it would wait.

#include "src/core/helpers/WaitForProcess.h"
#include "support/HangLimit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <signal.h>

namespace wx::test {

class HangingProgram {
public:
    // Writes the executable script at `path`; `firstLines` run before it
    // hangs. written() says whether it could be.
    HangingProgram(const QString &path, const QString &pidFile, const QByteArray &firstLines = {})
        : m_pidFile(pidFile)
    {
        QFile::remove(pidFile);
        QFile script(path);
        m_written = script.open(QIODevice::WriteOnly)
                    && script.write("#!/bin/sh\n" + firstLines + "echo $$ > '" + QFile::encodeName(pidFile)
                                    + "'\nexec sleep 600\n") > 0;
        script.close();
        m_written = m_written && script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    bool written() const { return m_written; }
    // The program has written its process id.
    bool started() const { return QFile(m_pidFile).size() > 0; }
    // The program started (its process id is written) and is still there.
    bool stillRuns() const
    {
        QFile pid(m_pidFile);
        const qint64 id = pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
        return id > 0 && ::kill(pid_t(id), 0) == 0;
    }

    // A waiter (core::SetProcessWaiter) that waits until the program is under
    // way, then ends the wait as `end`; `text` and `limitMs` take what the
    // window would say and its limit (-1: none).
    core::ProcessWaiter endingAs(core::ProcessEnd end, QString &text, qint64 &limitMs) const
    {
        return [this, end, &text, &limitMs](QProcess &, const QString &shown, const QDeadlineTimer &deadline) {
            text = shown;
            limitMs = deadline.isForever() ? -1 : deadline.remainingTime();
            const QDeadlineTimer patience(kHangLimitMs);
            while (!started() && !patience.hasExpired())
                QThread::msleep(20);
            return end;
        };
    }

private:
    QString m_pidFile;
    bool m_written = false;
};

} // namespace wx::test
