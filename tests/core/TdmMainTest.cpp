/*
 * Drives TdmMain end to end against a test database. Open connects and registers the module on the
 * TAppCenter hub as Database, cached data and UDP listener, and loads the statements file. It then
 * runs the connect-time steps: the workstation row, the administrator, the one-time password
 * conversion, client 0 and the PLN currency. Every failure tested here leaves exactly one message
 * for the user, with the engine's own words in the log. The fixture builds the hub, a TAppParams
 * in a temporary directory and a separate attachment for inspecting rows. The open and openOn
 * helpers build a TdmMain from a Setup and call Open.
 */
#include "src/core/connection/TdmMain.h"
#include "src/core/connection/SchemaVersion.h"

#include "AppFolders.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/RegionalSettings.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/login/HashPassword.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/connection/ConnectChecks.h"
#include "src/core/connection/TDatabaseInfo.h"

#include "platform/registry/MachineSettings.h"

#include "platform/db/AttachFailure.h"
#include "support/DatabaseTest.h"
#include "support/ReadOnlyFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace wx;
using namespace wx::core;

namespace {

// The name the module is given as this computer, which ends up as NAZWA in the station's TERMINALE
// row.
const QString kComputer = QStringLiteral("KANTOR-TEST-01");

class TdmMainTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Polish regional settings are made current before any open, because
        // CachedDaysCarryTheirText compares DATA_TEXT with Polish date formatting.
        RegionalSettings::setCurrent(RegionalSettings::polish());
        hub = std::make_unique<TAppCenter>(folders.folders(), iniOptions, fiscalDrivers, receiptFactories);
        params = std::make_unique<TAppParams>(paramsDir.path());
        // A second attachment, separate from the module's, lets tests read and change rows whether
        // the module is open, failed or destroyed.
        inspection = std::make_unique<AttachedDatabase>(database.attach());
        helper = CreateSqlDataHelper(*inspection);
    }
    // Destroying the module here runs its shutdown while the hub and the test database still
    // exist. Shutdown writes STAN 0, as ShutdownMarksTheWorkstationStoppedAndLeavesTheHub shows.
    void TearDown() override { module.reset(); }

    TdmMain &open(bool expectConnected = true)
    {
        TdmMain::Setup setup;
        setup.connection = database.params();
        setup.computerName = kComputer;
        // FreshDatabaseGetsEverythingTheProgramNeeds checks that only the hash of this password is
        // stored and that neither form reaches the log.
        setup.adminInitialPassword = QStringLiteral("80716");
        setup.sqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");
        module = std::make_unique<TdmMain>(*hub, *params, setup);
        // EXPECT is used rather than ASSERT because ASSERT cannot stand in a function returning a
        // reference. Callers that expect the open to fail pass false.
        EXPECT_EQ(module->Open(), expectConnected);
        return *module;
    }
    // The module on another database; whether it opened.
    bool openOn(const db::ConnectionParams &connection)
    {
        // Unlike open, no initial administrator password is set; the tests that use openOn look
        // only at why opening fails.
        TdmMain::Setup setup;
        setup.connection = connection;
        setup.computerName = kComputer;
        setup.sqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");
        module = std::make_unique<TdmMain>(*hub, *params, setup);
        return module->Open();
    }
    // Reads go through the inspection attachment, not the module's connection.
    QVariant value(const QString &sql, const SqlParams &p = {}) { return helper->SelectValue(sql, p); }
    // Turns the single value of a count(*) query into an int.
    int count(const QString &sql) { return value(sql).toInt(); }

    TemporaryAppLog appLog;
    ScriptedMessages messages;
    AppFolders folders;
    TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    ReceiptFactoryRegistry receiptFactories;
    QTemporaryDir paramsDir;
    std::unique_ptr<TAppCenter> hub;
    std::unique_ptr<TAppParams> params;
    std::unique_ptr<AttachedDatabase> inspection;
    std::unique_ptr<ISqlDataHelper> helper;
    std::unique_ptr<TdmMain> module;
};

TEST_F(TdmMainTest, FreshDatabaseGetsEverythingTheProgramNeeds)
{
    TdmMain &dm = open();
    EXPECT_TRUE(dm.IsConnected());
    EXPECT_EQ(dm.SchemaVersion(), kRequiredSchemaVersion);
    EXPECT_EQ(hub->Database, &dm);
    EXPECT_EQ(hub->GetCachedData(), &dm);
    EXPECT_EQ(hub->UdpListener, &dm);
    ASSERT_NE(hub->Storage, nullptr);
    EXPECT_FALSE(hub->Storage->GetSql("get-day").isEmpty());

    // The workstation, as the first desk.
    EXPECT_EQ(params->Login().DeskNo(), 1);
    EXPECT_EQ(params->Login().StationName(), kComputer);
    EXPECT_EQ(value("select NRKASY from TERMINALE where NAZWA = :N", {{"N", kComputer}}).toInt(), 1);
    EXPECT_EQ(value("select STAN from TERMINALE where NAZWA = :N", {{"N", kComputer}}).toInt(), 1);

    // The administrator, with rights 1 and 3 and the initial password's hash.
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 0 and LOGIN = 'ADMIN'").toString(), HashPassword("80716"));
    // Rights are loaded by SetCashier, so it has to come before the HasRight checks.
    hub->AccessRights->SetCashier(0);
    EXPECT_TRUE(hub->AccessRights->HasRight(1));
    EXPECT_TRUE(hub->AccessRights->HasRight(3));
    EXPECT_FALSE(hub->AccessRights->HasRight(2));

    // Both one-time steps are recorded as done for this database.
    EXPECT_EQ(value("select PARVALUE from PARAMS where PARID = 129 and LOCAL = 0").toString(), "1");
    EXPECT_EQ(value("select PARVALUE from PARAMS where PARID = 130 and LOCAL = 0").toString(), "1");

    EXPECT_EQ(count("select count(*) from KLIENCI where IDKLIENTA = 0"), 1);
    EXPECT_EQ(count("select count(*) from WALUTY where WALUTA = 'PLN'"), 1);

    EXPECT_EQ(params->Login().DatabaseName(), database.params().database);
    EXPECT_FALSE(params->Login().ServerVersion().isEmpty());
    // The schema version is logged as DBVersion=<n>. On failure, the message prints the whole log.
    EXPECT_TRUE(appLog.texts().contains(QStringLiteral("DBVersion=%1").arg(kRequiredSchemaVersion))) << qPrintable(appLog.texts().join('\n'));
    EXPECT_EQ(messages.count(), 0);
    // No password, in the clear or hashed, ever reaches the log.
    const QString log = appLog.texts().join('\n');
    EXPECT_FALSE(log.contains("80716"));
    EXPECT_FALSE(log.contains(HashPassword("80716")));
}

TEST_F(TdmMainTest, NewWorkstationBecomesTheDeskAfterTheHighest)
{
    // Desks 1 and 3 exist, so the new station gets the highest number plus one, 4, not the free
    // number 2.
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA1', 1, 0)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA3', 3, 0)");
    open();
    EXPECT_EQ(params->Login().DeskNo(), 4);
    // Only the new station's row is added; the two existing rows stay.
    EXPECT_EQ(count("select count(*) from TERMINALE"), 3);
}

TEST_F(TdmMainTest, FixedDeskWithoutRowIsRefused)
{
    // UseTerminalNo=5 fixes the desk number. No TERMINALE row carries 5, so Open has to refuse.
    AppFolders::write(folders.folders().ClientFile("client-settings.ini"), "[customer]\nUseTerminalNo=5\n");
    // Building the hub reads the client settings file into iniOptions, which is why the hub is
    // rebuilt after the file is written. The next line checks that the value arrived.
    hub = std::make_unique<TAppCenter>(folders.folders(), iniOptions, fiscalDrivers, receiptFactories);
    ASSERT_EQ(iniOptions.UseTerminalNo, 5);

    TdmMain &dm = open(false);
    EXPECT_FALSE(dm.IsConnected());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              ConnectChecks::UnregisteredDeskMessage(5, {}, folders.folders().ClientFile("client-settings.ini")));
    EXPECT_EQ(count("select count(*) from TERMINALE"), 0);
    // The refusal comes before the workstation row and the administrator are made, so both tables
    // stay empty.
    EXPECT_EQ(count("select count(*) from KASJERZY"), 0); // nothing after the refusal ran
}

TEST_F(TdmMainTest, FixedDeskWithRowWorksUnderThatNumber)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA5', 5, 0)");
    iniOptions.UseTerminalNo = 5;
    open();
    EXPECT_EQ(params->Login().DeskNo(), 5);
    // Under a fixed desk, the login keeps no station name and no TERMINALE row is added.
    EXPECT_TRUE(params->Login().StationName().isEmpty());
    EXPECT_EQ(count("select count(*) from TERMINALE"), 1);
}

TEST_F(TdmMainTest, PasswordsAreConvertedOncePerDatabase)
{
    const QString hashed = HashPassword("stare");
    // Cashier 1's password is already in hashed form and has to stay as it is. Cashier 2's plain
    // 12345 has to be hashed.
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO) values (1, 'Anna', 'ANNA', '" + hashed + "')");
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO) values (2, 'Piotr', 'PIOTR', '12345')");
    open();
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 1").toString(), hashed);
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 2").toString(), HashPassword("12345"));
    // Converting cashier 2 also grants it two rights rows.
    EXPECT_EQ(count("select count(*) from KASJERZY_UPRAWNIENIA where IDKASJERA = 2"), 2);

    // With setting 129 on, a later start converts nothing and grants nothing.
    module.reset();
    exec("update KASJERZY set HASLO = '54321' where IDKASJERA = 2");
    exec("delete from KASJERZY_UPRAWNIENIA where IDKASJERA = 2");
    params = std::make_unique<TAppParams>(paramsDir.path());
    open();
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 2").toString(), "54321");
    EXPECT_EQ(count("select count(*) from KASJERZY_UPRAWNIENIA where IDKASJERA = 2"), 0);
}

TEST_F(TdmMainTest, DuplicateAdministratorIsDeletedAtConnect)
{
    // Login case is ignored: an 'admin' under id 7 is removed, and only id 0 keeps the ADMIN
    // login.
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (7, 'Fałszywy', 'admin')");
    open();
    EXPECT_EQ(count("select count(*) from KASJERZY where IDKASJERA = 7"), 0);
    EXPECT_EQ(count("select count(*) from KASJERZY where upper(LOGIN) = 'ADMIN'"), 1);
    EXPECT_EQ(value("select IDKASJERA from KASJERZY where upper(LOGIN) = 'ADMIN'").toInt(), 0);
}

TEST_F(TdmMainTest, BearerAndPlnAreCreatedOnlyOnce)
{
    open();
    module.reset();
    // TAppParams is rebuilt as a real restart would do before the second open.
    params = std::make_unique<TAppParams>(paramsDir.path());
    open();
    EXPECT_EQ(count("select count(*) from KLIENCI"), 1);
    EXPECT_EQ(count("select count(*) from WALUTY"), 1);
    // A restart on the same computer reuses its TERMINALE row instead of adding one, and adds no
    // second client or currency.
    EXPECT_EQ(count("select count(*) from TERMINALE"), 1);
}

TEST_F(TdmMainTest, FailedConnectionIsLoggedAndShown)
{
    TdmMain::Setup setup;
    // The path points next to the test database at a file that does not exist, so the attach
    // fails.
    setup.connection.database = database.path() + QStringLiteral(".missing");
    setup.computerName = kComputer;
    setup.sqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");
    module = std::make_unique<TdmMain>(*hub, *params, setup);
    EXPECT_FALSE(module->Open());
    EXPECT_FALSE(module->IsConnected());
    // SchemaVersion reads -1 when no connection was made.
    EXPECT_EQ(module->SchemaVersion(), -1);
    ASSERT_EQ(messages.count(), 1);
    // The engine's English goes to the log; the cashier reads which file is missing.
    EXPECT_EQ(messages.last().text, "Wystąpił błąd. Połączenie z bazą " + setup.connection.database
                                        + " nie zostało nawiązane.\n\nPlik bazy danych " + setup.connection.database
                                        + " nie istnieje. Sprawdź ścieżkę bazy danych w ustawieniach połączenia.");
    // The log entry carries the TDM.Create tag together with the engine's own I/O error text.
    EXPECT_TRUE(appLog.texts().join('\n').contains("TDM.Create"));
    EXPECT_TRUE(appLog.texts().join('\n').contains("I/O error")) << qPrintable(appLog.texts().join('\n'));
}

// A database file the start cannot use as it is: the program's first line,
// then in Polish what is wrong with the file and what to do; the engine's
// words go to the log. The file is found so at the open, or, kept read-only by
// the engine's own mode, at the start's first write.
TEST_F(TdmMainTest, ADatabaseFileThatIsDamagedOrTakesNoWritesEndsTheStartSayingWhatToDo)
{
    const QString damaged = QStringLiteral("Plik bazy danych %1 jest uszkodzony albo nie jest bazą danych programu. "
                                           "Sprawdź ścieżkę bazy danych w ustawieniach połączenia; jeśli jest "
                                           "poprawna, odtwórz bazę danych z kopii zapasowej.");
    const struct {
        const char *name;
        std::function<QString(const QString &path)> spoil; // why it cannot be done here; empty when done
        QString reason;                                     // "%1": the file
        const char *engineWords;
    } cases[] = {
        {"cut short",
         [](const QString &path) {
             // Shrinking the file to 2 * 8192 = 16384 bytes leaves it shorter than the engine
             // expects.
             QFile::resize(path, 2 * 8192);
             return QString();
         },
         damaged, "File size is less than expected"},
        {"not a database",
         [](const QString &path) {
             QFile file(path);
             // Overwrites the file with 64 * 1024 bytes of 'x', so it no longer opens as a
             // database. If the open or write fails, its error is returned, and the case is
             // reported as failed instead of run.
             return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray(64 * 1024, 'x')) > 0
                        ? QString()
                        : file.errorString();
         },
         damaged, "is not a valid database"},
        {"kept read-only by the engine",
         [](const QString &path) {
             QProcess gfix;
             gfix.setProcessChannelMode(QProcess::MergedChannels);
             gfix.start(QStringLiteral("gfix"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-mode"),
                                                 QStringLiteral("read_only"), path});
             // Waits up to 60000 ms. On a timeout or a non-zero exit, gfix's merged output becomes
             // the reason the case cannot run.
             if (!gfix.waitForFinished(60000) || gfix.exitCode() != 0)
                 return QStringLiteral("gfix cannot set the read-only mode: ") + gfix.errorString()
                        + QString::fromLocal8Bit(gfix.readAll());
             return QString();
         },
         QStringLiteral("Baza danych %1 jest w trybie tylko do odczytu, a program musi w niej zapisywać. Przełącz bazę "
                        "danych w tryb odczytu i zapisu (gfix -mode read_write) albo wybierz inną bazę danych."),
         "attempted update on read-only database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own fresh database, so the fixture's database and the other cases
        // are untouched.
        const test::TestDatabase spoilt;
        if (const QString problem = c.spoil(spoilt.path()); !problem.isEmpty()) {
            ADD_FAILURE() << qPrintable(problem);
            continue;
        }
        // Messages are counted from here because earlier cases have already shown theirs.
        const int shown = messages.count();

        EXPECT_FALSE(openOn(spoilt.params()));

        EXPECT_FALSE(module->IsConnected());
        ASSERT_EQ(messages.count(), shown + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\n")
                                                .arg(spoilt.path())
                                            + c.reason.arg(spoilt.path()));
        EXPECT_TRUE(appLog.texts().join('\n').contains(QString::fromLatin1(c.engineWords)))
            << qPrintable(appLog.texts().join('\n'));
    }
}

// A database file, or the disk it lies on, that takes no writes (the disk
// mounted read-only, the file's rights taken away).
TEST_F(TdmMainTest, ADatabaseFileThatTakesNoWritesEndsTheStartSayingSo)
{
    const test::TestDatabase readOnly;
    // ReadOnlyFile takes write access away from the file. When that cannot be done on this
    // machine, the test is skipped with its reason.
    const test::ReadOnlyFile file(readOnly.path());
    if (!file.problem().isEmpty())
        GTEST_SKIP() << qPrintable(file.problem());

    EXPECT_FALSE(openOn(readOnly.params()));

    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\nPlik bazy danych %1 albo "
                             "dysk, na którym leży, jest tylko do odczytu, a program musi zapisywać w bazie danych. "
                             "Sprawdź prawo zapisu do pliku bazy danych i czy dysk nie jest tylko do odczytu.")
                  .arg(readOnly.path()));
    EXPECT_TRUE(appLog.texts().join('\n').contains("no permission for read-write access to database"))
        << qPrintable(appLog.texts().join('\n'));
}

// A server user whose password in the connection settings is not the one
// the server has.
TEST_F(TdmMainTest, AUserAndPasswordTheServerRefusesEndTheStartSayingWhatToCheck)
{
    // The test needs a reachable database server; without one it is skipped with the reason.
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase server;
    db::Attachment administrator = server.attach();
    // The user is created with a different password from the one the connection will use, so the
    // server refuses the login.
    test::executeCommitted(administrator, QStringLiteral("create or alter user WX_KANTOR password 'dobre-haslo'"));
    db::ConnectionParams connection = server.params();
    connection.user = QStringLiteral("WX_KANTOR");
    connection.password = QStringLiteral("stare-haslo");

    const bool opened = openOn(connection);
    // The user is dropped before any assertion, because a failed ASSERT returns early and would
    // leave the user on the server.
    test::executeCommitted(administrator, QStringLiteral("drop user WX_KANTOR"));

    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\nSerwer bazy danych %2 "
                             "odmówił połączenia: nieprawidłowa nazwa użytkownika (WX_KANTOR) lub hasło. Sprawdź nazwę "
                             "użytkownika i hasło w ustawieniach połączenia.")
                  .arg(connection.database, db::ServerOf(connection.database)));
    EXPECT_TRUE(appLog.texts().join('\n').contains("Your user name and password are not defined"))
        << qPrintable(appLog.texts().join('\n'));
}

TEST_F(TdmMainTest, ADamagedStatementsFileIsNamedAndNothingIsOpened)
{
    QTemporaryDir dir;
    const QString sqlFile = dir.filePath(QStringLiteral("sql.xml"));
    QFile file(sqlFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is cut off inside a closing tag, so it is malformed XML.
    file.write("<sql-container><get-day>select DATA from DNI</get-da");
    file.close();
    TdmMain::Setup setup;
    setup.connection = database.params();
    setup.computerName = kComputer;
    setup.sqlFile = sqlFile;
    module = std::make_unique<TdmMain>(*hub, *params, setup);
    EXPECT_FALSE(module->Open());
    EXPECT_FALSE(module->IsConnected());
    ASSERT_EQ(messages.count(), 1);
    // The message gives the statements file's path with the platform's native separators.
    EXPECT_TRUE(messages.last().text.contains(QDir::toNativeSeparators(sqlFile))) << qPrintable(messages.last().text);
    // The bad statements file stops Open before the workstation row is written.
    EXPECT_EQ(count("select count(*) from TERMINALE"), 0);
}

TEST_F(TdmMainTest, ShutdownMarksTheWorkstationStoppedAndLeavesTheHub)
{
    open();
    module.reset();
    // Destroying the module marks its station STAN 0 and clears the hub pointers it had set.
    EXPECT_EQ(value("select STAN from TERMINALE where NAZWA = :N", {{"N", kComputer}}).toInt(), 0);
    EXPECT_EQ(hub->Database, nullptr);
    EXPECT_EQ(hub->CachedData, nullptr);
    EXPECT_EQ(hub->UdpListener, nullptr);
    EXPECT_EQ(hub->Storage, nullptr);
}

TEST_F(TdmMainTest, ReconnectRunsTheChecksUnlessTheHubSaysSkip)
{
    TdmMain &dm = open();
    // With TERMINALE emptied, a row coming back shows whether the connect-time steps ran.
    exec("delete from TERMINALE");
    // With skip set, Reconnect reconnects without running the steps, so the table stays empty.
    hub->SetSkipConnectChecks(true);
    dm.Reconnect();
    EXPECT_TRUE(dm.IsConnected());
    EXPECT_EQ(count("select count(*) from TERMINALE"), 0);

    hub->SetSkipConnectChecks(false);
    dm.Reconnect();
    EXPECT_EQ(count("select count(*) from TERMINALE"), 1);
}

TEST_F(TdmMainTest, CachedDaysCarryTheirText)
{
    // The three days span two years and two months of 2024, so the month list gets one row for
    // each year and month.
    exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-29', 1, 2)");
    exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-04-02', 1, 1)");
    exec("insert into DNI (DATA, NRKASY, STAN) values ('2023-12-30', 1, 2)");
    TdmMain &dm = open();
    // Days are not loaded by Open; they load only on RefreshDays.
    EXPECT_FALSE(dm.DaysLoaded());
    dm.RefreshDays();
    ASSERT_TRUE(dm.DaysLoaded());

    const db::RowSet &days = dm.Days();
    ASSERT_EQ(days.rowCount(), 3);
    // Days come newest first: 2024-04-02, 2024-03-29, 2023-12-30.
    EXPECT_EQ(days.value(0, "DATA").toDate(), QDate(2024, 4, 2)); // newest first
    const RegionalSettings pl = RegionalSettings::polish();
    // DATA_TEXT is the short date, a space and the long day name. 2024-04-02, a Tuesday, uses
    // index 2 and 2023-12-30, a Saturday, uses index 6, so index 0 is Sunday.
    EXPECT_EQ(days.value(0, "DATA_TEXT").toString(), formatShortDate(QDate(2024, 4, 2), pl) + " " + pl.longDayNames[2]);
    EXPECT_EQ(days.value(2, "DATA_TEXT").toString(), formatShortDate(QDate(2023, 12, 30), pl) + " " + pl.longDayNames[6]);

    const db::RowSet &months = dm.YearsAndMonths();
    ASSERT_EQ(months.rowCount(), 3);
    // Year-month pairs come oldest first: 2023-12, 2024-03, 2024-04.
    EXPECT_EQ(months.value(0, "YEAR1").toInt(), 2023);
    EXPECT_EQ(months.value(0, "MONTH1").toInt(), 12);
    EXPECT_EQ(months.value(2, "MONTH1").toInt(), 4);
}

TEST_F(TdmMainTest, AppliedSettingsStartTheListener)
{
    TdmMain &dm = open();
    EXPECT_FALSE(dm.Listener().IsActive());
    params->Param(param::kNotifyListenerPort).SetAsInteger(0); // any free port
    params->Param(param::kNotifyListenerEnabled).SetAsBoolean(true);
    // The listener is off after Open and comes on once ApplySettings runs with the enabled flag
    // set.
    params->ApplySettings();
    EXPECT_TRUE(dm.Listener().IsActive());
    // The setup from open sets no bind address, and the listener binds to localhost only.
    EXPECT_EQ(dm.Listener().Options().bindAddress, QHostAddress(QHostAddress::LocalHost));
}

TEST(TdmMainSetupTest, ComesFromTheChosenDatabaseAndTheMachineSettings)
{
    QTemporaryDir dir;
    const QString machinePath = dir.filePath("registry.ini");
    AppFolders::write(machinePath, "[DatabaseServer]\r\nUser=KANTOR\r\nPassword=serwer\r\n"
                                   "[Administrator]\r\nInitialPassword=24680\r\n"
                                   "[UdpListener]\r\nBindAddress=0.0.0.0\r\nAllowedSenders=10.0.0.5;10.0.0.6\r\n");
    const registry::MachineSettings machine(machinePath);
    // setMachineSettings returns the settings it replaces, and these are put back right after
    // Setup::From so that later tests see the old ones.
    const registry::MachineSettings *previous = registry::setMachineSettings(&machine);

    TDatabaseInfo chosen;
    chosen.SetHost("serwer.kantor");
    chosen.SetPath("/bazy/kantor.fdb");
    chosen.SetReadOnly(true);
    // From joins the chosen host and path as host:path. It takes the user, the password, the
    // administrator's initial password and the UDP options from the machine settings.
    const TdmMain::Setup setup = TdmMain::Setup::From(chosen, machine, "KASA-2", dir.filePath("sql.xml"));
    registry::setMachineSettings(previous);

    EXPECT_EQ(setup.connection.database, "serwer.kantor:/bazy/kantor.fdb");
    EXPECT_EQ(setup.connection.user, "KANTOR");
    EXPECT_EQ(setup.connection.password, "serwer");
    EXPECT_TRUE(setup.readOnly);
    EXPECT_EQ(setup.computerName, "KASA-2");
    EXPECT_EQ(setup.sqlFile, dir.filePath("sql.xml"));
    EXPECT_EQ(setup.adminInitialPassword, "24680");
    EXPECT_EQ(setup.udp.bindAddress, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(setup.udp.allowedSenders.size(), 2);
    // AllowedSenders is split at the semicolon into two addresses, and isAllowed accepts the
    // second one.
    EXPECT_TRUE(setup.udp.isAllowed(QHostAddress("10.0.0.6")));
}

} // namespace
