#pragma once
// The system tools' operations as the hub's service: removing the last working
// day, backing the database up (or sending it to the server), renumbering this
// workstation's desk and clearing the settlements of vanished transactions.
// Every question and notice goes through the message seam; what needs a window
// or the connection's owner comes in through Hooks, which the program sets.

#include "src/core/hub/Interfejsy.h"
#include "src/tools/GbakTool.h"

#include "platform/db/ConnectionParams.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wx::core {
class TAppParams;
}

namespace wx::tools {

class SystemToolsDb;

class TSystemTools : public core::ISystemTools {
public:
    struct DiskSpace {
        qint64 available = 0;
        qint64 total = 0;
        QString root; // the drive's mount point, for the messages
    };

    struct Hooks {
        // The program's connection: closed before a backup (told whether it will
        // be opened again) and opened again after.
        std::function<void(bool reopened)> closeConnection;
        std::function<void()> openConnection;
        // The information window.
        std::function<void(const QString &)> showInfo;
        std::function<void()> hideInfo;
        // The folder dialog "Wskaż miejsce składowania kopii:"; false when cancelled.
        std::function<bool(QString &folder)> chooseFolder;
        std::function<void()> quitApplication;
        std::function<bool(int right)> hasRight;
        std::function<QDateTime()> now;
        // The free space of the folder's drive; nothing when it cannot be told.
        std::function<std::optional<DiskSpace>(const QString &folder)> diskSpace;
    };

    struct Setup {
        // Where and as whom the program is connected.
        db::ConnectionParams connection;
        QString computerName;
        // Firebird's backup tool and its alternative (the first that exists runs).
        QString backupTool;
        QString backupToolAlternative;
        // Where the database sent to the server is restored ("host:folder").
        QString transferTarget;
        // The account on the target server; the connection's when empty.
        QString serverUser;
        QString serverPassword;
    };

    TSystemTools(core::IDatabase &database, core::TAppParams &params, Setup setup, Hooks hooks);
    ~TSystemTools() override;

    void RemoveLastDay() override;
    // True when a backup was made (or the database sent).
    bool BackupDatabase(bool reconnectAfterwards) override;
    bool SetTerminalNumber(int deskNo) override;
    void ClearBankSettlements() override;

    // The tool that runs: the first of the two paths that is installed.
    std::optional<GbakTool> FindBackupTool() const;

private:
    SystemToolsDb &db();
    bool sendToServer(bool reconnectAfterwards);
    bool backupToFolder(bool reconnectAfterwards);
    bool chooseBackupFolder(QString &folder);
    // The database's size; 0 when it cannot be told.
    qint64 databaseBytes();
    // After a backup the tool could not write into `folder`: that the folder's
    // disk has no room for it, with its free space; empty when it has room.
    QString fullDiskNote(const QString &folder, qint64 databaseBytes) const;
    // Closes the connection, runs the work under the information window, and
    // opens the connection again when asked (also when the work throws).
    bool withConnectionClosed(bool reconnectAfterwards, const std::function<bool()> &work);

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    Setup m_setup;
    Hooks m_hooks;
    std::unique_ptr<SystemToolsDb> m_db;
};

} // namespace wx::tools
