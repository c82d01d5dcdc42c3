/*
 * Derives the connect values from the stored fields, falling back to the machine settings wherever
 * a field is empty.
 */
#include "src/core/connection/TDatabaseInfo.h"

#include "platform/registry/MachineSettings.h"

namespace wx::core {

QString TDatabaseInfo::GetConnectString() const
{
    // For example, host "srv" and path "db.fdb" give "srv:db.fdb".
    return m_host.isEmpty() ? m_path : m_host + QChar(':') + m_path;
}

QString TDatabaseInfo::GetUserName() const
{
    return m_userName.isEmpty() ? registry::machineSettings().serverUser() : m_userName;
}

QString TDatabaseInfo::GetPassword() const
{
    return m_password.isEmpty() ? registry::machineSettings().serverPassword() : m_password;
}

} // namespace wx::core
