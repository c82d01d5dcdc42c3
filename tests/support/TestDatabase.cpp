#include "support/TestDatabase.h"

#include "support/TemplateDatabase.h"

#include <QFile>

#include <stdexcept>

namespace wx::test {

TestDatabase::TestDatabase() : m_path(m_dir.filePath(QStringLiteral("test.fdb")))
{
    if (!m_dir.isValid() || !QFile::copy(TemplateDatabase::path(), m_path))
        throw std::runtime_error("cannot copy the template database to " + m_path.toStdString());
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

db::ConnectionParams TestDatabase::params() const
{
    db::ConnectionParams params;
    params.database = m_path;
    params.user = QStringLiteral("SYSDBA");
    return params;
}

} // namespace wx::test
