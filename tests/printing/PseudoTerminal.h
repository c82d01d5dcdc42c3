#pragma once
// A pseudo-terminal pair: the port writes to the terminal side, the test reads
// what arrived from the controlling side.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_terminalPath = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    const QString &terminalPath() const { return m_terminalPath; }

    // Reads until `count` bytes came or a generous limit passed.
    QByteArray read(qint64 count) const
    {
        QByteArray got;
        QDeadlineTimer limit(30000);
        while (got.size() < count && !limit.hasExpired()) {
            pollfd wait {m_master, POLLIN, 0};
            if (::poll(&wait, 1, int(limit.remainingTime())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_terminalPath;
};
