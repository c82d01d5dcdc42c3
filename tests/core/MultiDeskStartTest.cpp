// Desks starting at the same moment on one database served by the Firebird
// server, each over a connection of its own: registering new workstations,
// opening the same year and the same day. The desk that comes second meets the
// first one's rows, stored already or still being stored, and goes on with them.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/ConnectChecks.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TStartup.h"

#include "ScriptedWorkDayDialogs.h"
#include "lib/base/Exceptions.h"
#include "lib/base/MessagePresenter.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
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
