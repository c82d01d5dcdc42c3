/*
 * Turns the connection file and the optional database list into one TDatabaseInfo to open.
 * LoadConnectionSettings fills the members, and SelectDatabase later reads only those members, so
 * it must be called after LoadConnectionSettings. The chooser and the empty-list question are
 * callbacks set from outside, and SelectDatabase decides which one applies.
 */
#include "src/core/connection/ConnectionSettings.h"

#include "lib/base/AppLog.h"
#include "lib/base/TApplicationSupport.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/connection/CredentialCipher.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace wx::core {

ConnectionSettings::Locations ConnectionSettings::Locations::standard()
{
    const TApplicationSupport &folders = ApplicationSupport();
    return {folders.ExeFolder(), folders.ExeName(), folders.ClientFolder(), QSysInfo::machineHostName()};
}

// The one-argument form uses registry::machineSettings() for the server account and the cipher
// keys.
ConnectionSettings::ConnectionSettings(Locations locations)
    : ConnectionSettings(std::move(locations), registry::machineSettings())
{
}

ConnectionSettings::ConnectionSettings(Locations locations, const registry::MachineSettings &settings)
    : m_locations(std::move(locations)),
      m_settings(settings)
{
}

void ConnectionSettings::LoadConnectionSettings()
{
    m_connectionFilePath = ConnectionFile::locate(m_locations.exeFolder, m_locations.exeName);
    m_connection = ConnectionFile::load(m_connectionFilePath, CredentialCipher::fromSettings(m_settings), m_settings,
                                        m_locations.computerName);
    // Both members are cleared so that a repeated load with the list file gone keeps no earlier
    // list or empty-list path.
    m_databases.clear();
    m_emptyListPath.clear();
    const QString listPath = QDir(m_locations.clientFolder).filePath(databaseListFileName());
    if (QFileInfo::exists(listPath)) {
        QList<UnreadLine> unread;
        QStringList withoutPath;
        m_databases = readDatabaseList(listPath, m_settings, &unread, &withoutPath);
        const QString notice = databaseListNotice(listPath, unread, withoutPath);
        // When the list reads cleanly, the file's remembered notices are forgotten; otherwise the
        // notice goes to tellFileNoticeOnce.
        if (notice.isEmpty())
            forgetFileNotices(listPath);
        else
            tellFileNoticeOnce(listPath, notice);
        // This path is set only when the file exists but no section yields a database, for example
        // when every section lacks a path.
        if (m_databases.isEmpty())
            m_emptyListPath = listPath;
    }
}

std::shared_ptr<TDatabaseInfo> ConnectionSettings::SelectDatabase(bool &cancelled)
{
    cancelled = false;
    if (!m_databases.isEmpty()) {
        QStringList texts;
        for (const auto &database : m_databases)
            texts << database->Text();
        // Any index outside the list counts as cancel, not only -1; with 3 databases, 3 cancels as
        // well.
        const int chosen = m_chooser(texts);
        if (chosen < 0 || chosen >= m_databases.size()) {
            cancelled = true;
            return nullptr;
        }
        return m_databases[chosen];
    }
    auto database = std::make_shared<TDatabaseInfo>();
    // An empty Database key gives exeFolder/db/wexlor2019.fdb; host, user and password still come
    // from the connection file.
    database->SetPath(m_connection.Database.isEmpty()
                          ? QDir(m_locations.exeFolder).filePath(QStringLiteral("db/wexlor2019.fdb"))
                          : m_connection.Database);
    database->SetHost(m_connection.Host);
    database->SetUserName(m_connection.User);
    database->SetPassword(m_connection.Password);
    if (!m_emptyListPath.isEmpty()) {
        LogMsg(QStringLiteral("Plik listy baz danych %1 nie zawiera żadnej bazy danych")
                   .arg(QDir::toNativeSeparators(m_emptyListPath)));
        // With no question set, an empty list always cancels.
        if (!m_emptyListQuestion || !m_emptyListQuestion(emptyDatabaseListQuestion(m_emptyListPath, *database))) {
            cancelled = true;
            return nullptr;
        }
    }
    return database;
}

} // namespace wx::core
