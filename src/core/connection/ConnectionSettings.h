#pragma once
// Where the database is, read before anything touches it: the connection file
// beside the executable and, when present, the database list in the client
// folder. With a list the user picks one database; without one the connection
// file's database is used, by default the embedded "db/wexlor2019.fdb" beside
// the executable.
//
//   ConnectionSettings settings(ConnectionSettings::Locations::standard());
//   settings.LoadConnectionSettings();
//   bool cancelled = false;
//   std::shared_ptr<TDatabaseInfo> database = settings.SelectDatabase(cancelled);

#include "src/core/connection/ConnectionFile.h"
#include "src/core/connection/DatabaseList.h"
#include "src/core/connection/TDatabaseInfo.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace wx::registry {
class MachineSettings;
}

namespace wx::core {

class ConnectionSettings {
public:
    struct Locations {
        QString exeFolder;    // holds the connection file and the "db" folder
        QString exeName;      // without extension: the connection file's fallback name
        QString clientFolder; // holds "multidb.ini"
        QString computerName; // written into a new connection file
        // The application folders and this computer's host name.
        static Locations standard();
    };

    // Shows the databases' texts in list order and returns the index of the
    // chosen one, or -1 when the user chose none.
    using DatabaseChooser = std::function<int(const QStringList &texts)>;

    explicit ConnectionSettings(Locations locations);
    ConnectionSettings(Locations locations, const registry::MachineSettings &settings);

    // Asks the question of emptyDatabaseListQuestion; true goes on with the
    // connection file's database.
    using EmptyListQuestion = std::function<bool(const QString &question)>;

    // The choice SelectDatabase asks when the list names databases: the program
    // sets the dialog (TDBIniForm::Choose), tests a script.
    void setChooser(DatabaseChooser chooser) { m_chooser = std::move(chooser); }
    // The question SelectDatabase asks when the list file names no database;
    // without one the start stops.
    void setEmptyListQuestion(EmptyListQuestion question) { m_emptyListQuestion = std::move(question); }

    // Reads the connection file (creating it when missing; see ConnectionFile),
    // then the database list when "multidb.ini" exists; lines of the list that
    // cannot be read are told (a warning through the message seam). InOutError when the
    // connection file cannot be read or created, CredentialError when the
    // server account of the machine settings cannot be enciphered.
    void LoadConnectionSettings();

    // The database to open. With a database list the chooser decides, and
    // choosing none sets `cancelled` and returns nullptr; without a list the
    // connection file's database is returned. A list file that names no
    // database is logged and the user asked whether to open the connection
    // file's database; "no" cancels.
    std::shared_ptr<TDatabaseInfo> SelectDatabase(bool &cancelled);

    const QString &connectionFilePath() const { return m_connectionFilePath; }
    const ConnectionFile::Values &connectionValues() const { return m_connection; }
    const DatabaseList &databases() const { return m_databases; }

private:
    Locations m_locations;
    const registry::MachineSettings &m_settings;
    DatabaseChooser m_chooser;
    EmptyListQuestion m_emptyListQuestion;
    QString m_connectionFilePath;
    ConnectionFile::Values m_connection;
    DatabaseList m_databases;
    QString m_emptyListPath; // the list file when it exists but names no database
};

} // namespace wx::core
