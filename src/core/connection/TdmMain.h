#pragma once
// The connection data module: owns the program's one database connection and
// offers it as the database service. Created after the database choice, it
// registers its services in the hub; Open() connects and runs the start checks
// (ConnectChecks) and the one-time conversions. Every connect, the first and each
// reconnect, runs the after-connect checks unless the hub's skip flag is set. It
// also keeps the cached working days and the rate-change UDP listener. When it
// goes it stops the listener, marks its workstation as stopped and disconnects.
//
// Main thread only.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/sql/TDataStorage.h"
#include "src/core/connection/UdpFxListener.h"

#include "platform/db/RowSet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace wx::registry {
class MachineSettings;
}

namespace wx::core {

class TAppCenter;
class TAppParams;
class TDatabaseInfo;

class TdmMain : public QObject, public IDatabase, public ICachedData, public IUdpListener {
    Q_OBJECT

public:
    // What the module is created with: the chosen database and the machine's
    // settings it needs.
    struct Setup {
        // Where and as whom to connect (the chosen database's connect string, user
        // and password).
        db::ConnectionParams connection;
        bool readOnly = false;
        // This computer's name, by which it is registered in TERMINALE.
        QString computerName;
        // The password the administrator account is created with.
        QString adminInitialPassword;
        UdpListenerOptions udp;
        // The named statements ("sql.xml") of the storage service.
        QString sqlFile;

        // The chosen database with the machine's settings, for this computer.
        static Setup From(const TDatabaseInfo &database, const registry::MachineSettings &machine,
                          const QString &computerName, const QString &sqlFile);
    };

    TdmMain(TAppCenter &hub, TAppParams &params, Setup setup, QObject *parent = nullptr);
    ~TdmMain() override;

    // Connects and runs the after-connect checks; then logs the schema and server
    // versions, grants the initial rights and converts the stored passwords once
    // per database, and makes sure the bearer customer and PLN exist. A failure
    // of any of these steps has been logged and shown when this returns false,
    // as a failed connection ("Wystąpił błąd. Połączenie z bazą ... nie zostało
    // nawiązane.", then the reason, in Polish when the database's file or mode
    // is the cause), and nothing stays connected. A statements file that could
    // not be loaded is logged and shown by name instead, and nothing is
    // connected.
    bool Open();
    bool IsConnected() const { return m_database.IsConnected(); }
    // -1 until read after connecting.
    int SchemaVersion() const { return m_schemaVersion; }
    const Setup &Settings() const { return m_setup; }

    // What a "RATE_REFRESH" notification runs: the HTML rate file's regeneration.
    void SetRateRefreshHandler(std::function<void()> handler);
    const UdpFxListener &Listener() const { return m_udpFxListener; }

    // IDatabase
    void Reconnect() override;
    bool IsReadOnly() const override { return m_setup.readOnly; }
    db::Transaction NewTransaction(bool readOnly) override { return m_database.NewTransaction(readOnly); }
    db::Statement NewQuery(db::Transaction &transaction, const QString &sql) override
    {
        return m_database.NewQuery(transaction, sql);
    }
    db::ProcedureCall NewStoredProc(const QString &procedureName) override
    {
        return m_database.NewStoredProc(procedureName);
    }
    db::Attachment &GetConnection() override { return m_database.GetConnection(); }
    ISqlDataHelper &GetSqlHelper() override { return *m_helper; }

    // ICachedData
    void RefreshDays() override;
    bool DaysLoaded() const override { return m_daysLoaded; }
    const db::RowSet &Days() const override { return mdDni; }
    const db::RowSet &YearsAndMonths() const override { return mdLataDni; }

    // IUdpListener
    void SetupListener(int port, bool active) override { m_udpFxListener.SetupListener(port, active); }

private:
    // Connects and runs the after-connect checks; a failure leaves it disconnected.
    void connectAndCheck();
    // The checks every connect runs, in their order.
    void afterConnect();
    // Where the client settings fix this workstation's desk, for the user.
    QString clientSettingsFile() const;
    void runOneTimeConversions();
    void reportConnectionFailure(const std::exception &e);
    void disconnectQuietly();

    TAppCenter &m_hub;
    TAppParams &m_params;
    Setup m_setup;
    AttachedDatabase m_database;
    std::unique_ptr<ISqlDataHelper> m_helper;
    TDataStorage m_storage;
    int m_schemaVersion = -1;

    db::RowSet mdDni;
    db::RowSet mdLataDni;
    bool m_daysLoaded = false;

    UdpFxListener m_udpFxListener;
};

} // namespace wx::core
