#pragma once
// Where the installation keeps its files: the folders under the executable's folder
// and the shared and per-user application-data folders, all created on construction.
// Every folder path ends with "/". The getters do no file-system work.
//
// On Linux the two application-data bases are QStandardPaths locations:
//  - common application data  = QStandardPaths::GenericDataLocation   (~/.local/share)
//  - per-user roaming data     = QStandardPaths::GenericConfigLocation (~/.config)
// The system-wide data folders are not writable by an ordinary user, so the shared
// data lives in the user's data location; the per-user folder holds what follows the
// user (window placement), which the configuration location is meant for.

#include <QString>

namespace wx {

class TApplicationSupport {
public:
    // The executable and the two bases the folders are made under.
    struct Locations {
        QString exeFilePath;   // full path of the running executable
        QString commonAppData; // base of CommonAppFolder
        QString userAppData;   // base of UserDataFolder
        // The running executable and the QStandardPaths bases above.
        static Locations standard();
    };

    // Fills and creates every folder; throws InOutError when one cannot be created.
    explicit TApplicationSupport(const Locations &locations = Locations::standard());

    // The executable's file name with its extension text removed.
    const QString &ExeName() const { return m_exeName; }
    const QString &ExeFolder() const { return m_exeFolder; }
    const QString &ToolsFolder() const { return m_toolsFolder; }
    const QString &TempFolder() const { return m_tempFolder; }
    const QString &ReportsFolder() const { return m_reportsFolder; }
    const QString &ClientFolder() const { return m_clientFolder; }
    const QString &ExportFolder() const { return m_exportFolder; }
    const QString &SupportFolder() const { return m_supportFolder; }
    const QString &ResourceFolder() const { return m_resourceFolder; }
    const QString &DriverFolder() const { return m_driverFolder; }
    const QString &CommonAppFolder() const { return m_commonAppFolder; }
    const QString &CommonDataFolder() const { return m_commonDataFolder; }
    const QString &UserDataFolder() const { return m_userDataFolder; }

    // The window state file "desktop.xml" lives here.
    const QString &GetUserDataFolder() const { return m_userDataFolder; }
    // Shared data of the fiscal-printer drivers.
    const QString &GetCommonDataFolder() const { return m_commonDataFolder; }

    QString ClientFile(const QString &name) const { return m_clientFolder + name; }
    QString SupportFile(const QString &name) const { return m_supportFolder + name; }
    QString DriverFile(const QString &name) const { return m_driverFolder + name; }
    QString ToolFile(const QString &subfolder, const QString &name) const;

private:
    QString m_exeName;
    QString m_exeFolder;
    QString m_toolsFolder;
    QString m_tempFolder;
    QString m_reportsFolder;
    QString m_clientFolder;
    QString m_exportFolder;
    QString m_supportFolder;
    QString m_resourceFolder;
    QString m_driverFolder;
    QString m_commonAppFolder;
    QString m_commonDataFolder;
    QString m_userDataFolder;
};

// The program's one instance, made from the standard locations on first use.
TApplicationSupport &ApplicationSupport();
// Makes ApplicationSupport() return `instance` (not owned) instead; nullptr goes
// back to the standard instance. Returns the instance set before (nullptr for the
// standard one). For tests and for a start-up that wants other bases.
TApplicationSupport *setApplicationSupport(TApplicationSupport *instance);

} // namespace wx
