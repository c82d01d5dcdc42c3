/*
 * Tests the checks run after connecting: the schema version, the desk given to a workstation in
 * TERMINALE, the one administrator account, the initial rights, the hashing of stored passwords,
 * and the bearer customer with the local currency. The fixture attaches a connection to the test
 * database, builds the checks on it, and keeps an SQL helper for direct reads and writes. Each
 * test seeds rows with exec or addCashier, calls one check and reads the tables back.
 */
#include "src/core/connection/ConnectChecks.h"
#include "src/core/connection/SchemaVersion.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/login/HashPassword.h"
#include "src/core/cashiers/TUprawnienia.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

class ConnectChecksTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the database exists before it is attached.
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        checks = std::make_unique<ConnectChecks>(*service);
        helper = CreateSqlDataHelper(*service);
    }

    QVariant value(const QString &sql) { return helper->SelectValue(sql); }
    int count(const QString &table) { return value("select count(*) from " + table).toInt(); }
    // A null password binds a null value, so HASLO stays NULL; an empty string is stored as empty
    // text.
    void addCashier(int id, const QString &login, const QString &password = {})
    {
        helper->Execute("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO, USUNIETY) values (:ID, :N, :L, :H, 0)",
                        {{"ID", id}, {"N", "Kasjer " + login}, {"L", login}, {"H", password.isNull() ? QVariant() : password}});
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<ConnectChecks> checks;
    std::unique_ptr<ISqlDataHelper> helper;
};

TEST_F(ConnectChecksTest, SchemaVersionIsMinusOneWithoutRows)
{
    // The schema as set up reports the required version; with no DBVER rows the version is -1.
    EXPECT_EQ(checks->SchemaVersion(), kRequiredSchemaVersion);
    exec("delete from DBVER");
    EXPECT_EQ(checks->SchemaVersion(), -1);
}

TEST_F(ConnectChecksTest, NewWorkstationTakesTheDeskAfterTheHighest)
{
    // An empty table gives desk 1. With desks 1 and 3, the new name gets 4, one past the highest,
    // not the free number 2. Its row is stored with STAN 1 and a time.
    EXPECT_EQ(checks->RegisterWorkstation("KASA-PIERWSZA", -1).deskNo, 1); // empty table
    exec("delete from TERMINALE");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA1', 1, 0)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA3', 3, 0)");

    const ConnectChecks::Workstation station = checks->RegisterWorkstation("KASA-NOWA", -1);
    EXPECT_EQ(station.deskNo, 4);
    EXPECT_EQ(station.stationName, "KASA-NOWA");
    EXPECT_EQ(value("select STAN from TERMINALE where NAZWA = 'KASA-NOWA'").toInt(), 1);
    EXPECT_FALSE(value("select DATACZAS from TERMINALE where NAZWA = 'KASA-NOWA'").isNull());
    // Three rows: the two inserted and the new one; the first registration was deleted before
    // them.
    EXPECT_EQ(count("TERMINALE"), 3);
}

TEST_F(ConnectChecksTest, KnownWorkstationKeepsItsDeskWhateverTheNameLooksLike)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('Kasa-Glowna', 2, 0)");
    // The name is matched ignoring case and by its first 40 characters. The long name, its
    // upper-case form and its 40-character prefix all find desk 3, created on the first of them as
    // one past desk 2.
    const QString longName = "stanowisko-przy-oknie-numer-dwa.kantor.example.pl"; // 49 characters
    struct Case {
        QString computerName;
        int deskNo;
        QString stored;
    };
    for (const Case &c : {Case{"KASA-GLOWNA", 2, "Kasa-Glowna"}, Case{"kasa-glowna", 2, "Kasa-Glowna"},
                          Case{longName, 3, longName.left(40)}, Case{longName.toUpper(), 3, longName.left(40)},
                          Case{longName.left(40), 3, longName.left(40)}}) {
        const ConnectChecks::Workstation station = checks->RegisterWorkstation(c.computerName, -1);
        EXPECT_EQ(station.deskNo, c.deskNo) << qPrintable(c.computerName);
        EXPECT_EQ(station.stationName, c.stored) << qPrintable(c.computerName);
    }
    // Every start found its row again: no desk was registered twice.
    EXPECT_EQ(count("TERMINALE"), 2);
    EXPECT_EQ(value("select count(*) from TERMINALE where STAN = 1").toInt(), 2);

    // Stopping matches names the same way: case is ignored and a name longer than 40 characters
    // matches its prefix. An unknown name changes nothing, so both rows end at STAN 0.
    checks->MarkWorkstationStopped("KASA-glowna");
    checks->MarkWorkstationStopped(longName + "-and-more");
    checks->MarkWorkstationStopped("UNKNOWN"); // no row: nothing happens
    EXPECT_EQ(value("select count(*) from TERMINALE where STAN = 0").toInt(), 2);
}

TEST_F(ConnectChecksTest, FixedDeskNeedsItsRow)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA5', 5, 0)");
    // A fixed desk number skips the name: the desk is used if its row exists, the station name
    // stays empty and STAN is not set.
    const ConnectChecks::Workstation fixed = checks->RegisterWorkstation("ANY-NAME", 5);
    EXPECT_EQ(fixed.deskNo, 5);
    EXPECT_TRUE(fixed.stationName.isEmpty());
    EXPECT_EQ(value("select STAN from TERMINALE where NRKASY = 5").toInt(), 0); // the name is not looked up

    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA2', 2, 0)");
    try {
        // Desk 6 has no row, so ConnectionRefused is thrown. Its message holds the desks in table
        // order (5, 2) and the settings path, and no row is added.
        checks->RegisterWorkstation("ANY-NAME", 6, "/opt/wexlor/client/client-settings.ini");
        FAIL() << "desk 6 has no row";
    } catch (const ConnectionRefused &e) {
        EXPECT_EQ(e.message(), ConnectChecks::UnregisteredDeskMessage(6, {5, 2}, "/opt/wexlor/client/client-settings.ini"));
    }
    EXPECT_EQ(count("TERMINALE"), 2);
}

TEST(UnregisteredDeskMessage, NamesTheDeskTheSettingTheDesksThereAreAndHowToRegisterOne)
{
    const QString settings = QStringLiteral("/opt/wexlor/client/client-settings.ini");
    const QString told = ConnectChecks::UnregisteredDeskMessage(1, {}, settings);
    EXPECT_TRUE(told.startsWith("Brak kasy o numerze 1\n\n")) << qPrintable(told);
    for (const char *part : {"/opt/wexlor/client/client-settings.ini (UseTerminalNo=1 w sekcji [customer])",
                             "W bazie nie ma jeszcze żadnej kasy.", "usuń UseTerminalNo z pliku i uruchom program",
                             "okno \"Stanowiska\""})
        EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << part << '\n' << qPrintable(told);
    // The desks are listed sorted: 5, 2 and 3 are written as "2, 3, 5".
    EXPECT_TRUE(ConnectChecks::UnregisteredDeskMessage(6, {5, 2, 3}, settings).contains("Zarejestrowane kasy: 2, 3, 5."));
}

TEST_F(ConnectChecksTest, AdministratorIsCreatedOnceWithTheInitialPassword)
{
    // The second call finds the administrator and keeps the first password: one row, id 0, with
    // the first password's hash.
    checks->EnsureAdministrator("80716");
    checks->EnsureAdministrator("other");
    ASSERT_EQ(count("KASJERZY"), 1);
    const auto admin = helper->SelectNamedRow("select * from KASJERZY");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*admin, "IDKASJERA").toInt(), 0);
    EXPECT_EQ(TSqlDataHelper::NamedValue(*admin, "LOGIN").toString(), "ADMIN");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*admin, "NAZWA").toString(), "Administrator");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*admin, "HASLO").toString(), HashPassword("80716"));
    EXPECT_EQ(TSqlDataHelper::NamedValue(*admin, "USUNIETY").toInt(), 0);
}

TEST_F(ConnectChecksTest, AnotherAccountNamedAdminIsDeletedAndTheAdministratorCreated)
{
    // A login equal to ADMIN when case is ignored is deleted with its rights; a login that only
    // starts with ADMIN stays.
    addCashier(7, "admin", "secret");
    addCashier(8, "ADMINISTRACJA");
    exec("insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (7, 2)");

    checks->EnsureAdministrator("80716");
    EXPECT_EQ(value("select count(*) from KASJERZY where IDKASJERA = 7").toInt(), 0);
    EXPECT_EQ(value("select count(*) from KASJERZY_UPRAWNIENIA where IDKASJERA = 7").toInt(), 0);
    EXPECT_EQ(value("select LOGIN from KASJERZY where IDKASJERA = 0").toString(), "ADMIN");
    EXPECT_EQ(value("select LOGIN from KASJERZY where IDKASJERA = 8").toString(), "ADMINISTRACJA");
}

TEST_F(ConnectChecksTest, InitialRightsReplaceEveryCashiersRights)
{
    checks->EnsureAdministrator("80716");
    addCashier(2, "ANNA");
    addCashier(5, "PIOTR");
    exec("insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 2)");
    exec("insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (2, 4)");

    TUprawnienia rights;
    rights.SetDatabase(service.get());
    // Every cashier, the administrator included, ends with rights 1 and 3 only; the earlier rights
    // 2 and 4 of cashier 2 are gone. Three cashiers times two rights give six rows, all with OPCJE
    // 0.
    checks->GrantInitialRights(rights);
    for (int id : {0, 2, 5})
        EXPECT_EQ(rights.GetRights(id), (QList<int>{1, 3})) << id;
    EXPECT_EQ(count("KASJERZY_UPRAWNIENIA"), 6);
    EXPECT_EQ(value("select count(*) from KASJERZY_UPRAWNIENIA where OPCJE = 0").toInt(), 6);
}

TEST_F(ConnectChecksTest, PasswordsNotYetHashedAreConverted)
{
    // A password already in hash form is kept, and plain ones are hashed, the empty one and a
    // 39-character one included. A NULL password stays NULL.
    const QString hashed = HashPassword("stare");
    addCashier(1, "A", hashed);
    addCashier(2, "B", "12345");
    addCashier(3, "C");          // no password: stays Null
    addCashier(4, "D", "");      // empty password: hashed like any other
    addCashier(5, "E", QString(39, 'x'));

    checks->ConvertPasswords();
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 1").toString(), hashed);
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 2").toString(), HashPassword("12345"));
    EXPECT_TRUE(value("select HASLO from KASJERZY where IDKASJERA = 3").isNull());
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 4").toString(), HashPassword(""));
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 5").toString(), HashPassword(QString(39, 'x')));

    // A second run finds every password in hash form and changes nothing.
    checks->ConvertPasswords();
    // Were the hash taken for plain text, the second run would hash it again and this would fail.
    EXPECT_EQ(value("select HASLO from KASJERZY where IDKASJERA = 2").toString(), HashPassword("12345"));
}

TEST_F(ConnectChecksTest, BearerCustomerAndPlnAreCreatedOnce)
{
    // Called twice, it leaves one customer with id 0 and one currency row: local, not gold, valid
    // from 2000-01-01 with no end.
    checks->EnsureBearerAndLocalCurrency();
    checks->EnsureBearerAndLocalCurrency();
    EXPECT_EQ(count("KLIENCI"), 1);
    EXPECT_EQ(value("select NAZWA from KLIENCI where IDKLIENTA = 0").toString(), "OKAZICIEL");
    EXPECT_EQ(count("WALUTY"), 1);
    const auto pln = helper->SelectNamedRow("select * from WALUTY");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "WALUTA").toString(), "PLN");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "NAZWA").toString(), "złoty polski");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "PANSTWO").toString(), "Polska");
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "ODDNIA").toDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(TSqlDataHelper::NamedValue(*pln, "DODNIA").isNull());
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "LOKALNA").toInt(), 1);
    EXPECT_EQ(TSqlDataHelper::NamedValue(*pln, "GOLD").toString(), "N");
}

TEST_F(ConnectChecksTest, ExistingBearerAndPlnAreLeftAsTheyAre)
{
    exec("insert into KLIENCI (IDKLIENTA, NAZWA) values (0, 'Klient okazjonalny')");
    exec("insert into WALUTY (WALUTA, NAZWA, LOKALNA) values ('PLN', 'Złoty', 1)");
    // Existing rows with those keys are kept as they are; their names are not overwritten.
    checks->EnsureBearerAndLocalCurrency();
    EXPECT_EQ(value("select NAZWA from KLIENCI where IDKLIENTA = 0").toString(), "Klient okazjonalny");
    EXPECT_EQ(value("select NAZWA from WALUTY where WALUTA = 'PLN'").toString(), "Złoty");
}

} // namespace
