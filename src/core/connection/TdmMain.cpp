/*
 * Builds the connection module from a Setup and registers it in the hub on construction. On
 * destruction it unhooks each hub pointer only if that pointer still names this object. Open()
 * first makes sure the statements file loaded, then connects and runs afterConnect (schema,
 * workstation, administrator, parameters), then replaces the SQL helper, runs the one-time
 * conversions and the currency check; any failure leaves it disconnected. Reconnect reruns
 * afterConnect without Open's error handling, and RefreshDays fills the cached day tables.
 */
#include "src/core/connection/TdmMain.h"

#include "lib/base/AppLog.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/RegionalSettings.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/connection/ConnectChecks.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/sql/ConcurrentWrite.h"
#include "src/core/connection/TDatabaseInfo.h"

#include "platform/registry/MachineSettings.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDir>

namespace wx::core {

namespace {

const QString kDataText = QStringLiteral("DATA_TEXT");
constexpr int kDataTextLength = 40;

// The short date, a blank and the weekday's long name.
QString dayText(const QDate &date)
{
    // Qt numbers weekdays from 1 (Monday) to 7 (Sunday), so "% 7" turns Sunday into index 0. The
    // text is cut to 40 characters to fit the DATA_TEXT field.
    const RegionalSettings &settings = RegionalSettings::current();
    return (formatShortDate(date, settings) + QLatin1Char(' ') + settings.longDayNames[date.dayOfWeek() % 7])
        .left(kDataTextLength);
}

} // namespace

TdmMain::Setup TdmMain::Setup::From(const TDatabaseInfo &database, const registry::MachineSettings &machine,
                                    const QString &computerName, const QString &sqlFile)
{
    Setup setup;
    // The getters are used, not the fields, so an empty user or password becomes the machine's
    // server default here.
    setup.connection.database = database.GetConnectString();
    setup.connection.user = database.GetUserName();
    setup.connection.password = database.GetPassword();
    setup.readOnly = database.ReadOnly();
    setup.computerName = computerName;
    setup.adminInitialPassword = machine.adminInitialPassword();
    setup.udp = UdpListenerOptions::fromText(machine.udpBindAddress(), machine.udpAllowedSenders());
    setup.sqlFile = sqlFile;
    return setup;
}

// Members are built in declaration order, and m_database reads m_setup, so m_setup must stay
// declared first. The storage lambda reads the cashier id each time it is called, not once at
// construction.
TdmMain::TdmMain(TAppCenter &hub, TAppParams &params, Setup setup, QObject *parent)
    : QObject(parent),
      m_hub(hub),
      m_params(params),
      m_setup(std::move(setup)),
      m_database(m_setup.connection, m_setup.readOnly),
      m_helper(CreateSqlDataHelper(*this)),
      m_storage(*this, [&params] { return params.Login().CashierId(); }, m_setup.sqlFile),
      m_udpFxListener(m_setup.udp)
{
    m_hub.SetDatabase(this);
    m_hub.Storage = &m_storage;
    if (m_hub.AccessRights)
        m_hub.AccessRights->SetDatabase(this);
    m_hub.CachedData = this;
    m_hub.UdpListener = this;
    // A change of the listener parameters rebinds or stops the UDP socket through SetupListener.
    connect(&m_params, &TAppParams::ListenerApplied, this, &TdmMain::SetupListener);
}

TdmMain::~TdmMain()
{
    // Passing "false" closes the socket first, so no datagram handler runs while the rest is torn
    // down.
    m_udpFxListener.SetupListener(m_udpFxListener.Port(), false);
    // Each hub pointer is cleared only if it still names this module, so a module registered later
    // is left in place; AccessRights' database is cleared whenever AccessRights is set.
    if (m_hub.Database == this)
        m_hub.SetDatabase(nullptr);
    if (m_hub.Storage == &m_storage)
        m_hub.Storage = nullptr;
    if (m_hub.AccessRights)
        m_hub.AccessRights->SetDatabase(nullptr);
    if (m_hub.CachedData == this)
        m_hub.CachedData = nullptr;
    if (m_hub.UdpListener == this)
        m_hub.UdpListener = nullptr;
    if (IsConnected()) {
        // The log is closed by now: a failure here can only be passed over.
        try {
            // This runs only while connected. A failure is swallowed because a destructor must not
            // throw.
            ConnectChecks(*this).MarkWorkstationStopped(m_setup.computerName);
        } catch (const std::exception &) {
        }
    }
    disconnectQuietly();
}

bool TdmMain::Open()
{
    // Every later statement comes from this file: a damaged one is named now, not
    // by a database error about a statement later.
    if (!m_storage.Container().HasDocument()) {
        // The check comes before any connect, so nothing is opened when the statements file is
        // unusable.
        const QString problem =
            QStringLiteral("Nie można wczytać poleceń SQL programu. ") + m_storage.Container().LoadProblem();
        LogMsg(problem);
        ErrorBox(problem);
        return false;
    }
    try {
        connectAndCheck();
        LogValue(QStringLiteral("DBVersion"), m_schemaVersion);
        LogValue(QStringLiteral("FBVersion"), GetConnection().serverInfo().logText());
        // The helper is created anew once the connection and its checks have succeeded.
        m_helper = CreateSqlDataHelper(*this);
        runOneTimeConversions();
        ConnectChecks(*this).EnsureBearerAndLocalCurrency();
    } catch (const ConnectionRefused &refused) {
        // A refused connection shows its own message, without the generic failure text that
        // reportConnectionFailure adds.
        disconnectQuietly();
        LogMsg(refused.message());
        ErrorBox(refused.message());
        return false;
    } catch (const std::exception &e) {
        disconnectQuietly();
        reportConnectionFailure(e);
        return false;
    }
    return true;
}

void TdmMain::Reconnect()
{
    // Clearing m_daysLoaded makes users of DaysLoaded reload the days. Unlike Open, exceptions
    // from Connect or afterConnect reach the caller.
    m_database.Disconnect();
    m_daysLoaded = false;
    m_database.Connect();
    afterConnect();
}

void TdmMain::connectAndCheck()
{
    // Any exception, including one not derived from std::exception, disconnects and is then
    // rethrown for Open's handlers.
    try {
        m_database.Connect();
        afterConnect();
    } catch (...) {
        disconnectQuietly();
        throw;
    }
}

QString TdmMain::clientSettingsFile() const
{
    const QString file = m_hub.IniOptions().FileName();
    // This falls back to the default file name when the options have none. Native separators make
    // the path readable in the message shown to the user.
    return file.isEmpty() ? QString::fromLatin1(TIniOptions::kFileName) : QDir::toNativeSeparators(file);
}

void TdmMain::afterConnect()
{
    // With the skip flag set, nothing below runs, so m_schemaVersion keeps its earlier value (-1
    // on the first connect).
    if (m_hub.SkipConnectChecks())
        return;
    ConnectChecks checks(*this);
    m_schemaVersion = checks.SchemaVersion();

    const ConnectChecks::Workstation workstation =
        checks.RegisterWorkstation(m_setup.computerName, m_hub.IniOptions().UseTerminalNo, clientSettingsFile());
    m_params.Login().SetDeskNo(workstation.deskNo);
    m_params.Login().SetStationName(workstation.stationName);

    checks.EnsureAdministrator(m_setup.adminInitialPassword);
    // The parameters are loaded here, before runOneTimeConversions reads its two flags from them.
    m_params.LoadAll(*this);
    m_params.Login().SetServerVersion(GetConnection().serverInfo().version);
    m_params.Login().SetDatabaseName(m_setup.connection.database);
}

void TdmMain::runOneTimeConversions()
{
    ConnectChecks checks(*this);
    // Each conversion runs while its flag parameter is false; then the flag is set and saved
    // alone. If a conversion throws, its flag stays false, so it runs again at the next Open. The
    // rights grant is also passed over, flag untouched, when the hub has no AccessRights.
    TAppParam &rightsGranted = m_params.Param(param::kRightsGrantedToAll);
    if (!rightsGranted.GetAsBoolean() && m_hub.AccessRights) {
        checks.GrantInitialRights(*m_hub.AccessRights);
        rightsGranted.SetAsBoolean(true);
        m_params.SaveOnce({param::kRightsGrantedToAll});
    }
    TAppParam &passwordsHashed = m_params.Param(param::kPasswordsRehashed);
    if (!passwordsHashed.GetAsBoolean()) {
        checks.ConvertPasswords();
        passwordsHashed.SetAsBoolean(true);
        m_params.SaveOnce({param::kPasswordsRehashed});
    }
}

void TdmMain::reportConnectionFailure(const std::exception &e)
{
    LogException(this, e, QStringLiteral("TDM.Create"));
    // The start's writes wait on another start's rows for some seconds; a key
    // or lock still met after that is that start's.
    const QString reason = IsKeyConflict(e) ? kStartMetAnotherStart : exceptionMessage(e);
    ErrorBox(QStringLiteral("Wystąpił błąd. Połączenie z bazą ") + m_setup.connection.database
             + QStringLiteral(" nie zostało nawiązane.") + QStringLiteral("\n\n") + reason);
}

void TdmMain::disconnectQuietly()
{
    try {
        m_database.Disconnect();
    } catch (const std::exception &) {
        // A connection that broke is gone either way.
    }
}

void TdmMain::RefreshDays()
{
    // The days are loaded newest first. DATA_TEXT is added only when the loaded rows lack it, then
    // filled for every row from that row's DATA.
    m_helper->LoadMemData(QStringLiteral("select * from dni order by data desc"), mdDni);
    if (mdDni.fieldIndex(kDataText) < 0)
        mdDni.addField(db::FieldInfo{kDataText, db::FieldType::String, kDataTextLength});
    const int dataField = mdDni.fieldIndex(QStringLiteral("DATA"));
    const int textField = mdDni.fieldIndex(kDataText);
    for (int row = 0; row < mdDni.rowCount(); ++row)
        mdDni.setValue(row, textField, dayText(mdDni.value(row, dataField).toDate()));

    // This loads one row per year and month that has days.
    m_helper->LoadMemData(QStringLiteral("SELECT distinct extract(year from data) as year1, extract(month from data) "
                                         "as month1 FROM DNI a order by data"),
                          mdLataDni);
    // The flag is set only after both loads; if either throws, it keeps its previous value.
    m_daysLoaded = true;
}

void TdmMain::SetRateRefreshHandler(std::function<void()> handler)
{
    m_udpFxListener.SetRateRefreshHandler(std::move(handler));
}

} // namespace wx::core
