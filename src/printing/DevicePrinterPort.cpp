/*
 * Drives the text printer's device node, which printerPortDevice finds from the port setting. Open
 * takes an exclusive flock and, for a terminal line, saves its attributes, switches it to raw mode
 * and sets TIOCEXCL. Write sends the bytes non-blocking and waits with poll against one deadline
 * that grows with the byte count. Close undoes these steps, restoring the saved attributes before
 * unlocking and closing. Every failure goes through Fail, which keeps the Polish text for Problem
 * and logs it; Open closes any earlier descriptor first, so it can be called again.
 */
#include "src/printing/DevicePrinterPort.h"

#include "lib/base/AppLog.h"
#include "src/printing/PrinterPortName.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace wx::printing {

// The attributes read before raw mode, so Close can put the line back as it was.
struct DevicePrinterPort::TtyState {
    termios saved {};
};

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isBusy(int error)
{
    // A flock held elsewhere fails with EWOULDBLOCK and a device already in use may refuse the
    // open with EBUSY; all of these mean another program has the port.
    return error == EBUSY || error == EWOULDBLOCK || error == EAGAIN;
}

QString busyProblem(const QString &path)
{
    return QStringLiteral("Port drukarki ") + path + QStringLiteral(" jest zajęty przez inny program.");
}

} // namespace

DevicePrinterPort::DevicePrinterPort(QString portSetting, QString devFolder, PortWriteTimeout timeout)
    : m_portSetting(std::move(portSetting))
    , m_devFolder(std::move(devFolder))
    , m_timeout(timeout)
{
}

DevicePrinterPort::~DevicePrinterPort()
{
    Close();
}

bool DevicePrinterPort::Fail(const QString &problem)
{
    // Returning false lets callers end with `return Fail(...)`.
    m_problem = problem;
    LogMsg(problem);
    return false;
}

bool DevicePrinterPort::Open()
{
    // Closing first and clearing the problem keeps nothing from an earlier Open, and no stale
    // reason, alive into this one.
    Close();
    m_problem.clear();
    const PrinterPortDevice device = printerPortDevice(m_portSetting, m_devFolder);
    if (!device.isValid())
        return Fail(device.problem);
    m_path = device.path;
    // Non-blocking, so a printer that stops taking data cannot hang the desk:
    // the write waits for it only as long as its time limit.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        // These codes all mean the node or the device behind it is absent, so they share one
        // message.
        if (error == ENOENT || error == ENXIO || error == ENODEV)
            return Fail(QStringLiteral("Port drukarki ") + m_path + QStringLiteral(" nie istnieje."));
        if (isBusy(error))
            return Fail(busyProblem(m_path));
        return Fail(QStringLiteral("Nie mogę otworzyć portu drukarki ") + m_path + QStringLiteral(": ") + systemError(error));
    }
    // The lock keeps out other programs of ours and root; TIOCEXCL keeps out any
    // other opening of a terminal line.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close(), which may overwrite it.
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        return Fail(isBusy(error) ? busyProblem(m_path)
                                  : QStringLiteral("Nie mogę zablokować portu drukarki ") + m_path + QStringLiteral(": ")
                              + systemError(error));
    }
    if (::isatty(m_fd)) {
        auto tty = std::make_unique<TtyState>();
        termios raw {};
        bool set = ::tcgetattr(m_fd, &tty->saved) == 0;
        if (set) {
            // Raw output: a terminal line would otherwise turn each LF into CR LF
            // and change the document's bytes.
            raw = tty->saved;
            ::cfmakeraw(&raw);
            set = ::tcsetattr(m_fd, TCSANOW, &raw) == 0;
        }
        // The message is built before Close because Close's calls may change errno; m_tty is still
        // empty here, so Close restores no attributes that were never changed.
        if (!set) {
            const QString problem = QStringLiteral("Nie mogę ustawić portu drukarki ") + m_path
                                    + QStringLiteral(": ") + systemError(errno);
            Close();
            return Fail(problem);
        }
        // m_tty is set only once raw mode is in place, so Close restores attributes only when they
        // were really changed.
        m_tty = std::move(tty);
        ::ioctl(m_fd, TIOCEXCL);
    }
    return true;
}

qint64 DevicePrinterPort::Write(const QByteArray &bytes)
{
    m_problem.clear();
    if (m_fd < 0) {
        Fail(QStringLiteral("Port drukarki nie jest otwarty."));
        return -1;
    }
    // With the defaults, 1000 bytes get 2000 + 2 × 1000 = 4000 ms.
    const qint64 limitMs = m_timeout.forBytes(bytes.size());
    // A single deadline covers the whole document, not each partial write, so repeated short
    // writes cannot stretch the limit.
    const QDeadlineTimer deadline(limitMs);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        // The device may take only part of the buffer; the loop resumes from the first unwritten
        // byte.
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // After a hard error the bytes already sent are returned; -1 only when none went out.
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            Fail(QStringLiteral("Błąd zapisu do portu drukarki ") + m_path + QStringLiteral(": ")
                 + systemError(errno));
            return done > 0 ? done : -1;
        }
        // EAGAIN or EWOULDBLOCK means the device buffer is full: wait until it can take more.
        pollfd wait {m_fd, POLLOUT, 0};
        // An expired deadline counts as a timeout without calling poll, and the remaining time is
        // what poll waits at most.
        const int ready = deadline.hasExpired() ? 0 : ::poll(&wait, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero is a timeout, and a negative value other than EINTR is a poll failure; both end the
        // write.
        if (ready <= 0) {
            Fail(QStringLiteral("Drukarka na porcie ") + m_path + QStringLiteral(" nie przyjęła danych w czasie ")
                 + QString::number(limitMs) + QStringLiteral(" ms (wysłano ") + QString::number(done)
                 + QStringLiteral(" z ") + QString::number(bytes.size()) + QStringLiteral(" bajtów)."));
            // What is still queued belongs to a failed document: dropped, so closing
            // the line does not wait for it.
            if (m_tty)
                ::tcflush(m_fd, TCOFLUSH);
            // The count is below the document's size, which tells the caller part of it was lost.
            return done;
        }
    }
    return done;
}

void DevicePrinterPort::Close()
{
    if (m_fd < 0)
        return;
    // The line is tested again rather than relying on m_tty, because TIOCEXCL may apply even when
    // no attributes were saved.
    if (::isatty(m_fd)) {
        ::ioctl(m_fd, TIOCNXCL);
        if (m_tty)
            ::tcsetattr(m_fd, TCSANOW, &m_tty->saved);
    }
    m_tty.reset();
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace wx::printing
