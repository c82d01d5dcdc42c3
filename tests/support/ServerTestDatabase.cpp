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
    // The server runs as its own user: it must reach the folder and write the file.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
        | QFile::WriteOther;
    QFile::setPermissions(m_dir->path(), all | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(m_path, all);
}

db::ConnectionParams ServerTestDatabase::params() const
{
    db::ConnectionParams params;
    params.database = environment("WX_FB_SERVER") + QLatin1Char(':') + m_path;
    params.user = environment("WX_FB_USER");
    if (params.user.isEmpty())
        params.user = QStringLiteral("SYSDBA");
    params.password = environment("WX_FB_PASSWORD");
    return params;
}

} // namespace wx::test
