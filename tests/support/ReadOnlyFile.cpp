#include "support/ReadOnlyFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace wx::test {

namespace {

// Sets or clears the immutable flag; the system's reason when it cannot.
QString setImmutable(const QString &path, bool immutable)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    int flags = 0;
    QString problem;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            problem = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return problem;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(QString path) : m_path(std::move(path))
{
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::geteuid() == 0) {
        if (const QString problem = setImmutable(m_path, true); !problem.isEmpty()) {
            m_problem = QStringLiteral("root writes a file without write permission, and the file system of %1 "
                                       "takes no immutable flag: %2")
                            .arg(m_path, problem);
            return;
        }
        m_immutable = true;
    }
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR);
    if (fd >= 0) {
        ::close(fd);
        m_problem = QStringLiteral("%1 can still be opened for writing").arg(m_path);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_immutable)
        setImmutable(m_path, false);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace wx::test
