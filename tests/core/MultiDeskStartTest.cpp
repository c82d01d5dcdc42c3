// Desks starting at the same moment on one database served by the Firebird
// server, each over a connection of its own: registering new workstations,
// opening the same year and the same day. The desk that comes second meets the
// first one's rows, stored already or still being stored, and goes on with them.
#include "src/core/cashiers/TUprawnienia.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/ConnectChecks.h"
#include "src/core/connection/TdmMain.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/login/HashPassword.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TStartup.h"

#include "AppFolders.h"
#include "ScriptedWorkDayDialogs.h"
#include "lib/base/Exceptions.h"
#include "lib/base/MessagePresenter.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace wx;
using namespace wx::core;

namespace {

const QDate kLastDay(2024, 5, 3);
const QDate kToday(2024, 5, 6);

// One workstation: its connection, its settings and its start-up logic.
struct Desk {
    Desk(db::Attachment attachment, int deskNo, ScriptedWorkDayDialogs &dialogs)
        : service(std::move(attachment))
    {
        params.Login().SetDeskNo(deskNo);
        params.LoadAll(service);
        params.Login().SetCashierId(deskNo);
        startup = std::make_unique<TStartup>(service, params, dialogs, [] { return QDateTime(kToday, QTime(9, 0)); });
    }

    AttachedDatabase service;
    QTemporaryDir appDir;
    TAppParams params{appDir.path()};
    std::unique_ptr<TStartup> startup;
};

// Runs a callback the first time a question is asked, then answers it; later
// questions (the other desk's own) get their answer at once.
class QuestionHook : public MessagePresenter {
public:
    explicit QuestionHook(std::function<void()> atFirst) : m_atFirst(std::move(atFirst))
    {
        m_previous = setMessagePresenter(this);
    }
    ~QuestionHook() override { setMessagePresenter(m_previous); }

    int present(const MessageRequest &request) override
    {
        texts << request.text;
        if (auto atFirst = std::exchange(m_atFirst, nullptr))
            atFirst();
        return kMrYes;
    }

    QStringList texts;

private:
    std::function<void()> m_atFirst;
    MessagePresenter *m_previous = nullptr;
};

// A date dialog that lets another desk act while it is open, then chooses the date.
class DialogHook : public ScriptedWorkDayDialogs {
public:
    std::function<void()> whileOpen;

    bool AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption) override
    {
        if (auto other = std::exchange(whileOpen, nullptr))
            other();
        return ScriptedWorkDayDialogs::AskNewDayDate(date, holiday, year, caption);
    }
};

class MultiDeskStartTest : public test::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        ServerDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        setup = database->attach();
    }
    void TearDown() override
    {
        if (committer.joinable())
            committer.join();
    }

    void exec(const QString &sql) { test::executeCommitted(setup, sql); }
    QVariant value(const QString &sql) { return test::queryValue(setup, sql); }

    // Another workstation's write transaction, left open: its rows are being
    // stored. commitLater() ends it from another thread after a while, as the
    // other workstation does, while this test's desk is at work.
    db::Transaction &otherDeskWrites(const QStringList &statements)
    {
        other = database->attach();
        otherTransaction = other.startTransaction(db::TransactionOptions());
        for (const QString &sql : statements)
            other.prepare(otherTransaction, sql).execute(otherTransaction);
        return otherTransaction;
    }
    void commitLater()
    {
        committer = std::thread([this] {
            QThread::msleep(300);
            otherTransaction.commit();
        });
    }

    db::Attachment setup;
    db::Attachment other;
    db::Transaction otherTransaction;
    std::thread committer;
    ScriptedMessages messages;
    TemporaryAppLog log;
};

// ---- workstations -------------------------------------------------------------------

TEST_F(MultiDeskStartTest, TwoNewWorkstationsStartingAtOnceGetTheNextFreeDeskNumbers)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)");
    // Another new workstation has just taken desk 2 and is still storing it.
    otherDeskWrites({"insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-2', 2, 1)"});

    AttachedDatabase service(database->attach());
    const ConnectChecks::Workstation workstation = ConnectChecks(service).RegisterWorkstation("KASA-3", -1);
    otherTransaction.commit();

    EXPECT_EQ(workstation.deskNo, 3);
    EXPECT_EQ(workstation.stationName, "KASA-3");
    EXPECT_EQ(value("select list(NAZWA || '=' || NRKASY, ' ') from (select * from TERMINALE order by NRKASY)"),
              "KASA-1=1 KASA-2=2 KASA-3=3");
}

// Another program of the same computer has just registered it and is still
// storing its row: the start waits for it and takes that row, desk and all.
TEST_F(MultiDeskStartTest, AComputerAnotherProgramOfItIsRegisteringIsTakenWithItsDesk)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)");
    otherDeskWrites({"insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-2', 2, 1)"});
    commitLater();

    AttachedDatabase service(database->attach());
    const ConnectChecks::Workstation workstation = ConnectChecks(service).RegisterWorkstation("kasa-2", -1);

    EXPECT_EQ(workstation.deskNo, 2);
    EXPECT_EQ(workstation.stationName, "KASA-2");
    EXPECT_EQ(value("select list(NAZWA || '=' || NRKASY || '/' || STAN, ' ') from (select * from TERMINALE order by "
                    "NRKASY)"),
              "KASA-1=1/1 KASA-2=2/1");
    EXPECT_TRUE(log.texts().contains("Komputer kasa-2 został zarejestrowany w międzyczasie przez inny program tego "
                                     "komputera"))
        << qPrintable(log.texts().join('\n'));
}

// Two programs start at the same moment, each over a connection of its own,
// round after round: on one computer the database does not know yet, and on
// two new computers. Every start registers its computer; one computer has one
// row and one desk, two computers never share a desk.
TEST_F(MultiDeskStartTest, StartsAtTheSameMomentAllOpenAndNoTwoComputersShareADesk)
{
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)");
    constexpr int kRounds = 24;
    struct Start {
        QString computer;
        std::optional<AttachedDatabase> service;
        ConnectChecks::Workstation workstation;
        QString failure;
    };
    int opened = 0;
    int refused = 0;
    QStringList failures;
    for (int round = 1; round <= kRounds; ++round) {
        const bool oneComputer = round % 2 == 1;
        Start starts[2];
        starts[0].computer = QStringLiteral("NOWA-%1").arg(round);
        starts[1].computer = oneComputer ? starts[0].computer : QStringLiteral("NOWA-%1-B").arg(round);
        for (Start &start : starts)
            start.service.emplace(database->attach());
        std::latch together(2);
        std::thread programs[2];
        for (int i = 0; i < 2; ++i) {
            programs[i] = std::thread([&together, &start = starts[i]] {
                together.arrive_and_wait();
                try {
                    start.workstation = ConnectChecks(*start.service).RegisterWorkstation(start.computer, -1);
                } catch (const std::exception &e) {
                    start.failure = exceptionMessage(e);
                }
            });
        }
        for (std::thread &program : programs)
            program.join();

        for (const Start &start : starts) {
            if (start.failure.isEmpty()) {
                ++opened;
                EXPECT_EQ(start.workstation.stationName, start.computer);
                EXPECT_EQ(value(QStringLiteral("select NRKASY from TERMINALE where NAZWA = '%1'").arg(start.computer)),
                          start.workstation.deskNo);
            } else {
                ++refused;
                failures << start.computer + ": " + start.failure;
            }
        }
        if (oneComputer)
            EXPECT_EQ(starts[0].workstation.deskNo, starts[1].workstation.deskNo) << "round " << round;
        else
            EXPECT_NE(starts[0].workstation.deskNo, starts[1].workstation.deskNo) << "round " << round;
    }
    EXPECT_EQ(opened, 2 * kRounds);
    EXPECT_EQ(refused, 0) << qPrintable(failures.join('\n'));
    EXPECT_EQ(value("select count(*) from TERMINALE"), 1 + kRounds / 2 + kRounds);
    EXPECT_EQ(value("select count(distinct NRKASY) from TERMINALE"), 1 + kRounds / 2 + kRounds);
}

// ---- first starts on a brand-new database -------------------------------------------

const QString kBearer = QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY) "
                                       "values (0, 'OKAZICIEL', null, 0, 1)");
const QString kPln = QStringLiteral("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, ODDNIA, USUNIETA, LOKALNA, "
                                    "GOLD, DPT, DPE) values ('PLN', 'złoty polski', 'Polska', 1, '2000-01-01', 0, 1, "
                                    "'N', 2, 2)");
const QString kAdministrator = QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) "
                                              "values (0, 'ADMIN', 'Administrator', '%1', 0)");

// A program's messages, told from the thread it runs on, each kept with the
// program that told it.
class ToldAtStart : public MessagePresenter {
public:
    ToldAtStart() { m_previous = setMessagePresenter(this); }
    ~ToldAtStart() override { setMessagePresenter(m_previous); }

    int present(const MessageRequest &request) override
    {
        const std::lock_guard lock(m_mutex);
        m_texts << QStringLiteral("program %1: %2").arg(s_program).arg(request.text);
        return kMrCancel;
    }
    QStringList texts() const
    {
        const std::lock_guard lock(m_mutex);
        return m_texts;
    }
    // The program whose thread this is.
    static thread_local int s_program;

private:
    MessagePresenter *m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_texts;
};

thread_local int ToldAtStart::s_program = 0;

// One program as it starts: its folders, settings, hub and connection module,
// made on the thread it runs on.
struct StartingProgram {
    StartingProgram(const db::ConnectionParams &connection, const QString &computer)
    {
        TdmMain::Setup setup;
        setup.connection = connection;
        setup.computerName = computer;
        setup.adminInitialPassword = QStringLiteral("80716");
        setup.sqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");
        module = std::make_unique<TdmMain>(hub, params, setup);
    }

    AppFolders folders;
    TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    ReceiptFactoryRegistry receiptFactories;
    QTemporaryDir paramsDir;
    TAppCenter hub{folders.folders(), iniOptions, fiscalDrivers, receiptFactories};
    TAppParams params{paramsDir.path()};
    std::unique_ptr<TdmMain> module;
};

// Every write into the rows a database holds once, by table and key, kept by
// the test's own triggers: a row stored twice, or stored and then rewritten or
// deleted by the other program, shows as a key written more than once.
const char *const kWriteRecord[] = {
    "create table TEST_ZAPISY (TABELA varchar(31), KLUCZ varchar(80), RODZAJ char(1))",
    "create trigger TEST_ZAPISY_PARAMS for PARAMS after insert or update or delete as begin "
    "insert into TEST_ZAPISY values ('PARAMS', coalesce(new.PARID, old.PARID) || '/' || coalesce(new.LOCAL, "
    "old.LOCAL), case when inserting then 'I' when updating then 'U' else 'D' end); end",
    "create trigger TEST_ZAPISY_KASJERZY for KASJERZY after insert or update or delete as begin "
    "insert into TEST_ZAPISY values ('KASJERZY', coalesce(new.IDKASJERA, old.IDKASJERA), "
    "case when inserting then 'I' when updating then 'U' else 'D' end); end",
    "create trigger TEST_ZAPISY_UPRAWNIENIA for KASJERZY_UPRAWNIENIA after insert or update or delete as begin "
    "insert into TEST_ZAPISY values ('KASJERZY_UPRAWNIENIA', coalesce(new.IDKASJERA, old.IDKASJERA) || '/' || "
    "coalesce(new.IDUPRAWNIENIA, old.IDUPRAWNIENIA), case when inserting then 'I' when updating then 'U' else 'D' "
    "end); end",
    "create trigger TEST_ZAPISY_KLIENCI for KLIENCI after insert or update or delete as begin "
    "insert into TEST_ZAPISY values ('KLIENCI', coalesce(new.IDKLIENTA, old.IDKLIENTA), "
    "case when inserting then 'I' when updating then 'U' else 'D' end); end",
    "create trigger TEST_ZAPISY_WALUTY for WALUTY after insert or update or delete as begin "
    "insert into TEST_ZAPISY values ('WALUTY', coalesce(new.WALUTA, old.WALUTA), "
    "case when inserting then 'I' when updating then 'U' else 'D' end); end",
};

// Another program started on the new database and stopped in the middle of
// creating the administrator, its transaction left open: once the start has
// waited longer than a start takes, it ends saying so in Polish.
TEST_F(MultiDeskStartTest, AStartHeldByAnotherStartLongerThanAStartTakesSaysSo)
{
    otherDeskWrites({kAdministrator.arg(HashPassword("80716"))});
    StartingProgram program(database->params(), QStringLiteral("KASA-1"));

    EXPECT_FALSE(program.module->Open());

    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\n%2")
                                        .arg(database->params().database, kStartMetAnotherStart));
    EXPECT_FALSE(program.module->IsConnected());
}

// Two programs start at the same moment on a database nobody has started on,
// round after round on a new one: on one computer, and on two. Both open, and
// what a database holds once (the administrator, his initial rights, the bearer
// customer, PLN, the settings written at the start) is stored once, by one of
// them, and left as it was stored by the other.
TEST_F(MultiDeskStartTest, FirstStartsAtTheSameMomentOnANewDatabaseBothOpenAndStoreEachRowOnce)
{
    constexpr int kRounds = 40;
    int opened = 0;
    int notOpened = 0;
    int escaped = 0;
    int toldSomething = 0;
    QStringList faultyRounds;
    for (int round = 1; round <= kRounds; ++round) {
        test::ServerTestDatabase fresh;
        const db::Attachment inspect = fresh.attach();
        for (const char *sql : kWriteRecord)
            test::executeCommitted(inspect, QString::fromLatin1(sql));
        const auto read = [&inspect](const char *sql) { return test::queryValue(inspect, QString::fromLatin1(sql)); };

        const bool oneComputer = round % 2 == 1;
        const QString computers[2] = {QStringLiteral("NOWY-1"),
                                      oneComputer ? QStringLiteral("NOWY-1") : QStringLiteral("NOWY-2")};
        struct Outcome {
            bool opened = false;
            int deskNo = 0;
            QString escaped;
        } outcomes[2];
        ToldAtStart told;
        std::latch together(2);
        std::thread programs[2];
        for (int i = 0; i < 2; ++i) {
            programs[i] = std::thread([&, i] {
                ToldAtStart::s_program = i + 1;
                StartingProgram program(fresh.params(), computers[i]);
                together.arrive_and_wait();
                try {
                    outcomes[i].opened = program.module->Open();
                    outcomes[i].deskNo = program.params.Login().DeskNo();
                } catch (const std::exception &e) {
                    outcomes[i].escaped = exceptionMessage(e);
                }
            });
        }
        for (std::thread &program : programs)
            program.join();

        QStringList faults;
        for (int i = 0; i < 2; ++i) {
            if (!outcomes[i].escaped.isEmpty()) {
                ++escaped;
                faults << QStringLiteral("program %1 ended in: %2").arg(i + 1).arg(outcomes[i].escaped);
            } else if (outcomes[i].opened) {
                ++opened;
            } else {
                ++notOpened;
                faults << QStringLiteral("program %1 did not open").arg(i + 1);
            }
        }
        if (!told.texts().isEmpty()) {
            ++toldSomething;
            faults << told.texts();
        }
        // Each computer once, on desks 1 and up, each program on its computer's desk.
        const QString desks = read("select list(NRKASY, ' ') from (select NRKASY from TERMINALE order by NRKASY)")
                                  .toString();
        QStringList onDesks;
        bool onTheirDesks = true;
        for (int i = 0; i < 2; ++i) {
            const int stored = test::queryValue(inspect, QStringLiteral("select NRKASY from TERMINALE where NAZWA = :N"),
                                                {{"N", computers[i]}})
                                   .toInt();
            onTheirDesks = onTheirDesks && stored == outcomes[i].deskNo;
            onDesks << QStringLiteral("program %1 on desk %2 of %3's %4").arg(i + 1).arg(outcomes[i].deskNo)
                           .arg(computers[i]).arg(stored);
        }
        if (desks != (oneComputer ? QStringLiteral("1") : QStringLiteral("1 2")) || !onTheirDesks)
            faults << QStringLiteral("desks %1, %2").arg(desks, onDesks.join(QStringLiteral(", ")));
        const QString stored =
            read("select (select list(IDKASJERA || '/' || LOGIN || '/' || HASLO, ' ') from KASJERZY) || ' | ' || "
                 "(select list(IDKLIENTA || '/' || NAZWA, ' ') from KLIENCI) || ' | ' || "
                 "(select list(WALUTA || '/' || LOKALNA, ' ') from WALUTY) || ' | ' || "
                 "(select list(IDKASJERA || '/' || IDUPRAWNIENIA, ' ') from (select * from KASJERZY_UPRAWNIENIA "
                 "order by 1, 2)) from RDB$DATABASE")
                .toString();
        const QString expectedStored =
            QStringLiteral("0/ADMIN/%1 | 0/OKAZICIEL | PLN/1 | 0/1 0/3").arg(HashPassword(QStringLiteral("80716")));
        if (stored != expectedStored)
            faults << QStringLiteral("stored: %1").arg(stored);
        // The shared settings of the start; setting 158 under the desk of a
        // program that derived it (one that loaded after the other had stored
        // setting 159 derives none).
        const QString settings = read("select list(PARID || '/' || LOCAL || '=' || PARVALUE, ' ') from (select * "
                                      "from PARAMS where LOCAL = 0 order by PARID)")
                                     .toString();
        const QString deskSettings = read("select list(PARID || '/' || LOCAL || '=' || PARVALUE, ' ') from (select * "
                                          "from PARAMS where LOCAL <> 0 order by PARID, LOCAL)")
                                         .toString();
        const QStringList possibleDeskSettings =
            oneComputer ? QStringList{"158/1=0"} : QStringList{"158/1=0", "158/2=0", "158/1=0 158/2=0"};
        if (settings != "129/0=1 130/0=1 159/0=1" || !possibleDeskSettings.contains(deskSettings))
            faults << QStringLiteral("settings: %1 | %2").arg(settings, deskSettings);
        const QString writtenAgain =
            read("select list(TABELA || ' ' || KLUCZ || ' ' || RODZAJE, ', ') from (select TABELA, KLUCZ, "
                 "list(RODZAJ, '') RODZAJE from TEST_ZAPISY group by TABELA, KLUCZ having count(*) > 1)")
                .toString();
        if (!writtenAgain.isEmpty())
            faults << QStringLiteral("written more than once: %1").arg(writtenAgain);
        if (!faults.isEmpty())
            faultyRounds << QStringLiteral("round %1 (%2): %3")
                                .arg(round)
                                .arg(oneComputer ? QStringLiteral("one computer") : QStringLiteral("two computers"))
                                .arg(faults.join(QStringLiteral("; ")));
    }
    std::printf("First starts together: %d rounds, %d starts opened, %d did not open, %d ended in an error, %d "
                "rounds told something; %lld rounds with a fault\n",
                kRounds, opened, notOpened, escaped, toldSomething, static_cast<long long>(faultyRounds.size()));
    // How often a start took what the other one stored first.
    QMap<QString, int> taken;
    for (const QString &line : log.texts())
        if (line.contains(QStringLiteral("w międzyczasie")))
            ++taken[line.section(QLatin1Char(':'), 0, 0)];
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        std::printf("  %dx %s\n", it.value(), qPrintable(it.key()));
    EXPECT_EQ(opened, 2 * kRounds);
    EXPECT_TRUE(faultyRounds.isEmpty()) << faultyRounds.size() << " of " << kRounds << " rounds:\n"
                                        << qPrintable(faultyRounds.join('\n'));
}

// Another program starting on the same database is storing a row this start
// writes once, and commits it while this start's write waits on it: the
// row stands as that program stored it, written once, and the log says so.
struct OnceWriteCase {
    const char *name;
    QStringList before;     // stored already
    QStringList otherWrites; // the other program's, still being stored
    std::function<void(AttachedDatabase &service)> step;
    QString storedQuery;
    QString expectedStored;
    QStringList logged;
};

void PrintTo(const OnceWriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class MultiDeskOnceWriteTest : public MultiDeskStartTest, public ::testing::WithParamInterface<OnceWriteCase> {};

TEST_P(MultiDeskOnceWriteTest, WhatAnotherStartIsStoringStandsAsItStoresIt)
{
    const OnceWriteCase &c = GetParam();
    for (const QString &sql : c.before)
        exec(sql);
    AttachedDatabase service(database->attach());
    otherDeskWrites(c.otherWrites);
    commitLater();

    c.step(service);

    EXPECT_EQ(value(c.storedQuery).toString(), c.expectedStored);
    for (const QString &line : c.logged)
        EXPECT_TRUE(log.texts().contains(line)) << qPrintable(line) << "\n" << qPrintable(log.texts().join('\n'));
    EXPECT_EQ(messages.count(), 0);
}

std::vector<OnceWriteCase> onceWriteCases()
{
    return {
        // The other computer's initial password differs: its account stands.
        {"Administrator",
         {},
         {kAdministrator.arg(HashPassword("12345"))},
         [](AttachedDatabase &service) { ConnectChecks(service).EnsureAdministrator(QStringLiteral("80716")); },
         "select list(IDKASJERA || '/' || LOGIN || '/' || HASLO) from KASJERZY",
         "0/ADMIN/" + HashPassword("12345"),
         {"Konto administratora utworzył w międzyczasie inny program"}},
        {"InitialRights",
         {kAdministrator.arg(HashPassword("80716"))},
         {"insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA, OPCJE) values (0, 1, 0)",
          "insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA, OPCJE) values (0, 3, 0)"},
         [](AttachedDatabase &service) {
             TUprawnienia rights;
             rights.SetDatabase(&service);
             ConnectChecks(service).GrantInitialRights(rights);
         },
         "select list(IDKASJERA || '/' || IDUPRAWNIENIA, ' ') from (select * from KASJERZY_UPRAWNIENIA order by 1, 2)",
         "0/1 0/3",
         {"Uprawnienia początkowe kasjera 0 nadał w międzyczasie inny program"}},
        // A cashier sets a new password in the other program while this one
        // converts the old one: the new one stands.
        {"ConvertedPassword",
         {"insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, HASLO) values (2, 'Piotr', 'PIOTR', '12345')"},
         {"update KASJERZY set HASLO = '" + HashPassword("nowe") + "' where IDKASJERA = 2"},
         [](AttachedDatabase &service) { ConnectChecks(service).ConvertPasswords(); },
         "select HASLO from KASJERZY where IDKASJERA = 2",
         HashPassword("nowe"),
         {"Hasło kasjera 2 zmienił w międzyczasie inny program"}},
        {"BearerCustomer",
         {kPln},
         {kBearer},
         [](AttachedDatabase &service) { ConnectChecks(service).EnsureBearerAndLocalCurrency(); },
         "select list(IDKLIENTA || '/' || NAZWA) from KLIENCI",
         "0/OKAZICIEL",
         {"Klienta OKAZICIEL utworzył w międzyczasie inny program"}},
        {"LocalCurrency",
         {kBearer},
         {kPln},
         [](AttachedDatabase &service) { ConnectChecks(service).EnsureBearerAndLocalCurrency(); },
         "select list(WALUTA || '/' || NAZWA) from WALUTY",
         "PLN/złoty polski",
         {"Walutę PLN utworzył w międzyczasie inny program"}},
        // The other program of this desk derived setting 158 from its own
        // older settings: its value stands, and this program takes it.
        {"SettingsDerivedOnce",
         {},
         {"insert into PARAMS (PARID, PARVALUE, LOCAL) values (158, '3', 1)",
          "insert into PARAMS (PARID, PARVALUE, LOCAL) values (159, '1', 0)"},
         [](AttachedDatabase &service) {
             QTemporaryDir appDir;
             TAppParams params(appDir.path());
             params.Login().SetDeskNo(1);
             params.LoadAll(service);
             EXPECT_EQ(params.Param(param::kReceiptFactoryId).GetAsInteger(), 3);
             EXPECT_TRUE(params.Param(param::kReceiptFactoryDerived).GetAsBoolean());
             EXPECT_FALSE(params.Param(param::kReceiptFactoryId).Changed());
         },
         "select list(PARID || '/' || LOCAL || '=' || PARVALUE, ' ') from (select * from PARAMS order by 1, 3)",
         "158/1=3 159/0=1",
         {"Parametr 158 zapisał w międzyczasie inny program: 3", "Parametr 159 zapisał w międzyczasie inny program: 1"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Races, MultiDeskOnceWriteTest, ::testing::ValuesIn(onceWriteCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the accounting year ------------------------------------------------------------

TEST_F(MultiDeskStartTest, AYearChangedByAnotherDeskWhileTheQuestionWasOpenIsTakenAsDone)
{
    exec("insert into OKRESY (ROK, NRKASY, OTWARTY) values (2023, 1, 1)");
    exec("insert into DNI (DATA, NRKASY, STAN, CM) values ('2023-12-29', 1, 1, 2)");
    exec("insert into WALUTY (WALUTA, NAZWA, ODDNIA, USUNIETA, LOKALNA) values ('PLN', 'PLN', '2000-01-01', 0, 1)");
    ScriptedWorkDayDialogs dialogs;
    Desk first(database->attach(), 1, dialogs);
    Desk second(database->attach(), 2, dialogs);
    // Both desks ask; the first one answers and changes the year before the second.
    QuestionHook hook([&] { first.startup->CheckOpenPeriod(); });

    second.startup->CheckOpenPeriod();

    EXPECT_EQ(hook.texts, QStringList(2, "Czy dokonać zmiany roku na 2024 ?"));
    EXPECT_EQ(second.startup->ReferenceYear(), 2023) << "the year just finished, as on the first desk";
    EXPECT_EQ(value("select list(ROK || '/' || NRKASY) from OKRESY where ROK = 2024"), "2024/1");
    EXPECT_EQ(value("select count(*) - count(distinct WALUTA) from REMAN where ROK = 2024"), 0)
        << "the opening stocks stored once";
    EXPECT_EQ(value("select count(*) from REMAN where NRKASY = 2"), 0);
    EXPECT_TRUE(log.texts().contains("Zmiana roku na 2024 została wykonana w międzyczasie na innym stanowisku"));
}

TEST_F(MultiDeskStartTest, AYearAnotherDeskIsCreatingOnEmptyBooksIsTakenOnceItIsStored)
{
    otherDeskWrites({"insert into OKRESY (ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM) values (2024, 1, 1, 0, 0)"});
    commitLater();
    ScriptedWorkDayDialogs dialogs;
    Desk second(database->attach(), 2, dialogs);

    second.startup->CheckOpenPeriod();

    EXPECT_EQ(messages.count(), 0) << "the year was there: nothing to ask";
    EXPECT_EQ(second.startup->GetYearState(), TStartup::YearState::Unchanged);
    EXPECT_EQ(second.startup->ReferenceYear(), 2024);
    EXPECT_EQ(value("select list(ROK || '/' || NRKASY) from OKRESY"), "2024/1");
}

// ---- the working day ----------------------------------------------------------------

struct SameDayCase {
    const char *name;
    bool stillStoring; // the other desk's transaction is open while this desk creates the day
};

class MultiDeskSameDayTest : public MultiDeskStartTest, public ::testing::WithParamInterface<SameDayCase> {};

TEST_P(MultiDeskSameDayTest, TheSecondDeskWorksOnTheDayTheFirstOpened)
{
    exec("insert into OKRESY (ROK, NRKASY, OTWARTY) values (2024, 1, 1)");
    exec("insert into DNI (DATA, NRKASY, STAN, CM) values ('2024-05-03', 1, 1, 2)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-2', 2, 1)");
    ScriptedWorkDayDialogs firstDialogs;
    DialogHook secondDialogs;
    Desk first(database->attach(), 1, firstDialogs);
    Desk second(database->attach(), 2, secondDialogs);
    second.params.Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    firstDialogs.choose(kToday);
    secondDialogs.choose(kToday);
    // Both dialogs are open; the first desk confirms first.
    if (GetParam().stillStoring) {
        secondDialogs.whileOpen = [&] {
            otherDeskWrites({"update DNI set STAN = 2 where DATA = '2024-05-03'",
                             "insert into DNI (DATA, NRKASY, STAN, CM) values ('2024-05-06', 1, 1, 2)"});
            commitLater();
        };
    } else {
        secondDialogs.whileOpen = [&] { first.startup->CreateDay(kToday); };
    }

    second.startup->CheckOpenDay(true);

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(second.params.Login().WorkDate(), kToday);
    EXPECT_EQ(second.params.Login().DayState(), 1);
    EXPECT_EQ(value("select list(DATA || '/' || STAN || '/' || NRKASY) from (select * from DNI order by DATA)"),
              "2024-05-03/2/1,2024-05-06/1/1");
    EXPECT_EQ(value("select list(NRKASY || '/' || STAN) from (select * from DNI_KASY where DATA = '2024-05-06' "
                    "order by NRKASY)"),
              "1/1,2/1")
        << "the desk days are opened as well";
    EXPECT_TRUE(log.texts().contains("Dzień 2024-05-06 został otwarty w międzyczasie na innym stanowisku"));
}

TEST_F(MultiDeskStartTest, ADeskDayAnotherDeskIsOpeningIsLeftToIt)
{
    exec("insert into DNI (DATA, NRKASY, STAN, CM) values ('2024-05-06', 1, 1, 2)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-1', 1, 1)");
    exec("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-2', 2, 1)");
    // The first desk opens every desk's day of the new day, desk 1 first.
    otherDeskWrites({"execute procedure UTWORZ_DZIEN_KASY('2024-05-06', 1, 1, 0, 0)"});
    commitLater();
    ScriptedWorkDayDialogs dialogs;
    Desk second(database->attach(), 2, dialogs);
    second.params.Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    second.params.Login().SetWorkDate(kToday);
    second.params.Login().SetDayState(1);

    second.startup->OpenDeskDays();

    EXPECT_EQ(value("select list(NRKASY || '/' || STAN || '/' || IDKASJERA) from (select * from DNI_KASY "
                    "where DATA = '2024-05-06' order by NRKASY)"),
              "1/1/1,2/1/2");
}

INSTANTIATE_TEST_SUITE_P(Races, MultiDeskSameDayTest,
                         ::testing::Values(SameDayCase{"StoredAlready", false}, SameDayCase{"StillBeingStored", true}),
                         [](const auto &info) { return std::string(info.param.name); });


// ---- a desk still saving into the last day -------------------------------------------

// Desk 1, which has saved before, is saving into the last day while desk 2
// opens the next one: the save holds desk 1's row, so the last day is not
// closed under it. A save that ends is waited for; one that stays open (its
// connection gone silent) keeps the day from opening, and the cashier is told
// why in place of the engine's text.
class DeskSavingIntoTheDayTest : public MultiDeskStartTest {
protected:
    void SetUp() override
    {
        MultiDeskStartTest::SetUp();
        if (IsSkipped())
            return;
        exec("insert into OKRESY (ROK, NRKASY, OTWARTY) values (2024, 1, 1)");
        exec("insert into DNI (DATA, NRKASY, STAN, CM) values ('2024-05-03', 1, 1, 2)");
        desk1.emplace(database->attach());
        for (int save = 1; save <= 2; ++save) {
            saving.emplace(*desk1);
            ASSERT_FALSE(ClosedWorkDayGuard(*desk1, kLastDay).Check(saving->Transaction(), kLastDay, {1}));
            if (save == 1)
                saving->Commit();
        }
        dialogs.choose(kToday);
    }
    QVariant days() { return value("select list(DATA || '/' || STAN) from (select * from DNI order by DATA)"); }

    std::optional<AttachedDatabase> desk1;
    std::optional<WriteScope> saving;
    ScriptedWorkDayDialogs dialogs;
};

TEST_F(DeskSavingIntoTheDayTest, TheNextDayOpensOnceTheSaveHasEnded)
{
    committer = std::thread([this] {
        QThread::msleep(300);
        saving->Commit();
    });
    Desk second(database->attach(), 2, dialogs);

    second.startup->CheckOpenDay(true);

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(second.params.Login().WorkDate(), kToday);
    EXPECT_EQ(days(), "2024-05-03/2,2024-05-06/1");
}

TEST_F(DeskSavingIntoTheDayTest, ASaveLeftOpenKeepsTheDayFromOpeningAndTheCashierIsToldWhy)
{
    Desk second(database->attach(), 2, dialogs);

    EXPECT_THROW(second.startup->CheckOpenDay(true), SilentAbort);

    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Błąd otwarcia dnia roboczego.\r\nNowego dnia nie otwarto: dane zmienia w tej "
                                    "chwili inne stanowisko. Spróbuj ponownie.");
    EXPECT_EQ(days(), "2024-05-03/1");
    EXPECT_NE(second.params.Login().WorkDate(), kToday);
}

} // namespace
