#include "support/TemporaryAppLog.h"

#include "lib/base/AppLog.h"
#include "lib/base/CodePage1250.h"

#include <QFile>

namespace {

// A fixed identity, so that no test waits for the name resolver.
wx::LogEnvironment testEnvironment()
{
    wx::LogEnvironment environment;
    environment.host = wx::HostIdentity{QStringLiteral("TEST-PC"), QStringLiteral("127.0.0.1"), QStringLiteral("test"), {}};
    return environment;
}

} // namespace

TemporaryAppLog::TemporaryAppLog()
    : m_log(std::make_unique<wx::TPackedLog>(m_dir.filePath(QStringLiteral("logs")), QStringLiteral("TEST"), QString(),
                                             testEnvironment())),
      m_previous(wx::setAppLog(m_log.get()))
{
}

TemporaryAppLog::~TemporaryAppLog()
{
    wx::setAppLog(m_previous);
}

QStringList TemporaryAppLog::texts() const
{
    QFile file(m_log->LogName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const QString &line : wx::fromCp1250(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // A log line: 21 characters of timestamp, 4 of level, " > ", the text.
        if (line.mid(25, 3) == QStringLiteral(" > "))
            result << line.mid(28);
    }
    return result;
}
