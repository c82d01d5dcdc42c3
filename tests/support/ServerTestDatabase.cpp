#include "support/ServerTestDatabase.h"

#include "support/TemplateDatabase.h"

#include <QFile>

#include <stdexcept>

namespace wx::test {

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

} // namespace

bool ServerTestDatabase::isAvailable()
{
    return !environment("WX_FB_SERVER").isEmpty() && !environment("WX_FB_SERVER_DIR").isEmpty();
}

const char *ServerTestDatabase::unavailableReason()
{
    return "no Firebird server: WX_FB_SERVER and WX_FB_SERVER_DIR are set by scripts/test.sh";
}

ServerTestDatabase::ServerTestDatabase()
    : m_dir(std::make_unique<QTemporaryDir>(environment("WX_FB_SERVER_DIR") + QStringLiteral("/db-XXXXXX")))
    , m_path(m_dir->filePath(QStringLiteral("test.fdb")))
{
    if (!m_dir->isValid() || !QFile::copy(TemplateDatabase::path(), m_path))
        throw std::runtime_error("cannot copy the template database to " + m_path.toStdString());
    // The test run's own server runs as the test's user, so the copy needs no wider rights.
}

db::ConnectionParams ServerTestDatabase::params() const
{
    db::ConnectionParams params;
    // "host/port:path" reaches a server on a port of its own.
    const QString port = environment("WX_FB_PORT");
    params.database = environment("WX_FB_SERVER") + (port.isEmpty() ? QString() : QLatin1Char('/') + port)
                      + QLatin1Char(':') + m_path;
    params.user = environment("WX_FB_USER");
    if (params.user.isEmpty())
        params.user = QStringLiteral("SYSDBA");
    params.password = environment("WX_FB_PASSWORD");
    return params;
}

} // namespace wx::test
