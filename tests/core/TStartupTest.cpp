/*
 * Tests TStartup, the start-up steps of a workstation. CheckOpenPeriod settles the accounting year
 * in OKRESY and may carry the last day's closing stocks into REMAN. CheckOpenDay then continues
 * the last working day in DNI or creates a new one through CreateDay, and OpenDeskDays opens
 * per-desk days in DNI_KASY. Each test seeds the database through the fixture's connection, fixes
 * the clock with setToday and scripts the answers to questions and date dialogs. It then checks
 * the rows written, the questions asked, and the working date and state left in the login
 * settings.
 */
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/TStartup.h"
#include "src/core/workdays/WorkDayState.h"

#include "ScriptedWorkDayDialogs.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// The workstation's desk and cashier. Stored NRKASY and cashier columns are compared with these,
// while seeded rows use desk 1.
constexpr int kDesk = 2;
constexpr int kCashier = 7;

// One workstation starting work on a fresh database: its connection, its settings
// loaded from the database, the start-up logic, a clock the test sets, and
// scripted answers to the questions and date dialogs.
class StartupTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        start();
    }

    // Rebuilds the whole workstation. startup is reset first because it was built on the service
    // and params that are about to be replaced. readOnly goes to the attachment.
    void start(bool readOnly = false)
    {
        startup.reset();
        service = std::make_unique<AttachedDatabase>(database.attach(), readOnly);
        params = std::make_unique<TAppParams>(appDir.path());
        params->Login().SetDeskNo(kDesk);
        params->LoadAll(*service);
        // The cashier id is set after LoadAll, so the tests always see kCashier whatever LoadAll
        // loads.
        params->Login().SetCashierId(kCashier);
        // The clock reads now on each call, so a setToday after start still takes effect.
        startup = std::make_unique<TStartup>(*service, *params, dialogs, [this] { return now; });
    }

    // Every test day starts at 9:30, so stored open and close times compare equal to now.
    void setToday(const QDate &date) { now = QDateTime(date, QTime(9, 30)); }
    void setSetting(int code, bool on) { params->Param(code).SetAsBoolean(on); }

    // Rows as the test's own connection sees them.
    QList<db::Row> rows(const QString &sql)
    {
        // A fresh read transaction on the test's own connection for each call, so only committed
        // rows are seen.
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement select = attachment.prepare(transaction, sql);
        db::ResultSet cursor = select.open(transaction);
        QList<db::Row> result;
        while (cursor.next())
            result.append(cursor.row());
        return result;
    }
    QVariant value(const QString &sql)
    {
        const QList<db::Row> found = rows(sql);
        // A query with no row gives an invalid QVariant.
        return found.isEmpty() ? QVariant() : found.first().value(0);
    }
    int count(const QString &table) { return value("select count(*) from " + table).toInt(); }
    // gen_id with a step of 0 reads the generator without moving it.
    qint64 generator(const QString &name) { return value("select gen_id(" + name + ", 0) from rdb$database").toLongLong(); }

    void addPeriod(int year) { exec(QStringLiteral("insert into OKRESY (ROK, NRKASY, OTWARTY) values (%1, 1, 1)").arg(year)); }
    void addCurrency(const QString &code)
    {
        // Only PLN gets LOKALNA 1.
        exec(QStringLiteral("insert into WALUTY (WALUTA, NAZWA, ODDNIA, USUNIETA, LOKALNA) values ('%1', '%1', "
                            "'2000-01-01', 0, %2)")
                 .arg(code)
                 .arg(code == "PLN" ? 1 : 0));
    }
    // A working day as another workstation stored it; the database adds its rows.
    void addDay(const QDate &day, int state = 1)
    {
        // Stored under desk 1 with STAN 1 by default. Tests pass 2 for a day that is already
        // closed, as CreateDay leaves the previous day.
        exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN, CM) values ('%1', 1, %2, 2)")
                 .arg(day.toString(Qt::ISODate))
                 .arg(state));
    }
    void buy(const QDate &day, const QString &currency, const QString &quantity, const QString &value)
    {
        // The arguments are spliced into the statement text, so quantity and value must be plain
        // numeric literals.
        exec(QStringLiteral("execute procedure N_ZAKUP_DEWIZ('%1', '%2', %3, %4)")
                 .arg(day.toString(Qt::ISODate), currency, quantity, value));
    }
    void addTerminal(const QString &name, int desk)
    {
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('%1', %2, 1)").arg(name).arg(desk));
    }

    QTemporaryDir appDir;
    ScriptedMessages messages;
    ScriptedWorkDayDialogs dialogs;
    QDateTime now;
    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TAppParams> params;
    std::unique_ptr<TStartup> startup;
};

} // namespace

// ---- the accounting year ------------------------------------------------------

TEST_F(StartupTest, TheCurrentYearAlreadyOpenIsKeptWithoutAQuestion)
{
    // 2024 is already in OKRESY, so no question is asked, nothing is added and the state stays
    // Unchanged.
    addPeriod(2023);
    addPeriod(2024);
    setToday(QDate(2024, 5, 6));

    startup->CheckOpenPeriod();

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(startup->ReferenceYear(), 2024);
    EXPECT_EQ(startup->GetYearState(), TStartup::YearState::Unchanged);
    EXPECT_EQ(count("OKRESY"), 2);
}

namespace {

// answer is what the scripted message returns, and state is the YearState expected after it.
struct NoYearCase {
    const char *name;
    int answer;
    TStartup::YearState state;
};

class StartupWithoutAnyYearTest : public StartupTest, public ::testing::WithParamInterface<NoYearCase> {};

} // namespace

// The current year is stored before the question; a Yes stores nothing more, also
// when the year already has working days (the year is not carried into itself).
TEST_P(StartupWithoutAnyYearTest, StoresTheCurrentYearBeforeAsking)
{
    // The year has a day with a purchase but no OKRESY row. REMAN must stay empty after either
    // answer.
    addCurrency("EUR");
    addDay(QDate(2024, 5, 3));
    buy(QDate(2024, 5, 3), "EUR", "100", "430");
    setToday(QDate(2024, 5, 6));
    messages.answer(GetParam().answer);

    startup->CheckOpenPeriod();

    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Czy dokonać zmiany roku na 2024 ?");
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_EQ(messages.last().buttons, MsgDlgBtn::Yes | MsgDlgBtn::No);
    EXPECT_EQ(startup->GetYearState(), GetParam().state);
    EXPECT_EQ(startup->ReferenceYear(), 2024);
    const QList<db::Row> periods = rows("select ROK, NRKASY, OTWARTY, ZAMKNIETY, ARCHIWUM from OKRESY");
    ASSERT_EQ(periods.size(), 1);
    // The year is stored under kDesk, not the seeded desk 1, with ZAMKNIETY and ARCHIWUM 0.
    EXPECT_EQ(periods[0].values(), QList<QVariant>({2024, kDesk, 1, 0, 0}));
    EXPECT_EQ(count("REMAN"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, StartupWithoutAnyYearTest,
                         ::testing::Values(NoYearCase{"Yes", kMrYes, TStartup::YearState::Created},
                                           NoYearCase{"No", kMrNo, TStartup::YearState::ChangeRefused}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupTest, ANewYearIsStoredWithTheLastDaysClosingAsItsOpening)
{
    addPeriod(2023);
    addCurrency("PLN");
    addCurrency("EUR");
    addCurrency("USD");
    addCurrency("CHF");
    // The 28th is closed (state 2), so only the 29th, the last day, supplies the closing.
    addDay(QDate(2023, 12, 28), 2);
    buy(QDate(2023, 12, 28), "EUR", "100", "430");
    addDay(QDate(2023, 12, 29));
    buy(QDate(2023, 12, 29), "EUR", "50", "216");
    buy(QDate(2023, 12, 29), "USD", "20", "80");
    exec("execute procedure N_PRZYCHOD(1, '2023-12-29', 1000)");
    setToday(QDate(2024, 1, 2));
    messages.answer(kMrYes);

    startup->CheckOpenPeriod();

    EXPECT_EQ(messages.last().text, "Czy dokonać zmiany roku na 2024 ?");
    // Although the answer is Yes, the state stays Unchanged and the reference year stays 2023,
    // while 2024 is stored with the carried stocks.
    EXPECT_EQ(startup->GetYearState(), TStartup::YearState::Unchanged);
    EXPECT_EQ(startup->ReferenceYear(), 2023) << "the year just finished";
    EXPECT_EQ(rows("select ROK, NRKASY, OTWARTY from OKRESY where ROK = 2024").value(0).values(),
              QList<QVariant>({2024, kDesk, 1}));

    // Exactly the closing of 29 December: one row per currency and one for PLN.
    const QList<db::Row> opening = rows("select WALUTA, NRKASY, ILOSC, WARTOSC from REMAN where ROK = 2024 order by WALUTA");
    const QList<db::Row> closing = rows("select WALUTA, BZ_CALC, BZW_CALC from STANY where DATA = '2023-12-29' order by WALUTA");
    // One opening row for each currency with a STANY row on the 29th, plus one for PLN taken from
    // SRODKI.
    ASSERT_EQ(opening.size(), closing.size() + 1);
    for (const db::Row &stock : closing) {
        const auto row = std::find_if(opening.begin(), opening.end(),
                                      [&](const db::Row &r) { return r.value(0) == stock.value(0); });
        ASSERT_NE(row, opening.end()) << stock.value(0).toString().toStdString();
        EXPECT_EQ(row->value(1), kDesk);
        EXPECT_EQ(row->value(2), stock.value(1));
        EXPECT_EQ(row->value(3), stock.value(2));
    }
    const auto money = [](const char *text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); };
    const QVariant funds = value("select BZ from SRODKI where DATA = '2023-12-29'");
    EXPECT_EQ(funds, money("274")); // 1000 KP less 430, 216 and 80 paid
    EXPECT_EQ(rows("select ILOSC, WARTOSC from REMAN where ROK = 2024 and WALUTA = 'PLN'").value(0).values(),
              QList<QVariant>({funds, funds}));
    EXPECT_EQ(rows("select ILOSC, WARTOSC from REMAN where ROK = 2024 and WALUTA = 'EUR'").value(0).values(),
              QList<QVariant>({money("150"), money("646")}));
    // CHF had no purchase, yet gets a row of zeros.
    EXPECT_EQ(rows("select ILOSC, WARTOSC from REMAN where ROK = 2024 and WALUTA = 'CHF'").value(0).values(),
              QList<QVariant>({money("0"), money("0")}));

    // The last day of the old year may be continued; a new day opens the year
    // from the stocks carried over.
    messages.answer(kMrNo);
    // The scripted No refuses to continue the 29th, and the new-day dialog then picks 2 January.
    dialogs.choose(QDate(2024, 1, 2));
    startup->CheckOpenDay(false);
    EXPECT_EQ(messages.last().text, "Czy chcesz kontynuować dzień " + formatShortDate(QDate(2023, 12, 29)) + "?");
    // The dialog is asked for 2023, the reference year that CheckOpenPeriod left.
    EXPECT_EQ(dialogs.questions.back().year, 2023);
    // The new day opens EUR with exactly the carried stock.
    EXPECT_EQ(rows("select BO, BOW from STANY where DATA = '2024-01-02' and WALUTA = 'EUR'").value(0).values(),
              QList<QVariant>({money("150"), money("646")}));
}

TEST_F(StartupTest, ARefusedYearChangeStoresNothing)
{
    addPeriod(2022);
    addPeriod(2023);
    addDay(QDate(2023, 12, 29));
    setToday(QDate(2024, 1, 2));
    messages.answer(kMrNo);

    startup->CheckOpenPeriod();

    EXPECT_EQ(startup->GetYearState(), TStartup::YearState::ChangeRefused);
    EXPECT_EQ(startup->ReferenceYear(), 2023) << "new days follow the newest year in the books";
    EXPECT_EQ(count("OKRESY"), 2);
    EXPECT_EQ(count("REMAN"), 0);
}

TEST_F(StartupTest, AFailedYearChangeStoresNothingAndIsShown)
{
    addPeriod(2023);
    addCurrency("EUR");
    addDay(QDate(2023, 12, 29));
    buy(QDate(2023, 12, 29), "EUR", "100", "430");
    // A stocktaking row of the new year already there: the carried row collides.
    exec("insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (2024, 'EUR', 0, 1, 1)");
    setToday(QDate(2024, 1, 2));
    messages.answer(kMrYes);
    TemporaryAppLog log;

    // The failure shows an error after the year question, then throws SilentAbort.
    EXPECT_THROW(startup->CheckOpenPeriod(), SilentAbort);

    EXPECT_EQ(rows("select ROK from OKRESY").size(), 1) << "the new year is rolled back with its stocks";
    // Only the REMAN row inserted before is left.
    EXPECT_EQ(count("REMAN"), 1);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_TRUE(messages.last().text.startsWith("Błąd otwarcia roku obrachunkowego.\r\n")) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("PK_REMAN")) << messages.last().text.toStdString();
    EXPECT_TRUE(log.texts().join('\n').contains("Zmiana roku"));
}

// The newest year, 2025, is after the clock's 2024. The error names both years, no change of year
// is offered, and CheckOpenDay then refuses too without a new message or dialog.
TEST_F(StartupTest, ANewestYearAfterTheComputersYearIsRefusedAndOpensNoDay)
{
    addPeriod(2023);
    addPeriod(2025);
    addDay(QDate(2025, 1, 3));
    setToday(QDate(2024, 3, 1));

    EXPECT_THROW(startup->CheckOpenPeriod(), SilentAbort);

    ASSERT_EQ(messages.count(), 1) << "no question of a change back to 2024";
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_TRUE(messages.last().text.contains("(2025)")) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("(2024)")) << messages.last().text.toStdString();
    EXPECT_EQ(count("OKRESY"), 2);

    EXPECT_THROW(startup->CheckOpenDay(false), SilentAbort);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_FALSE(IsWorkDayOpen(*params));
}

TEST_F(StartupTest, AReadOnlyDatabaseOpensNoYearAndTakesTheLastDayAsItIs)
{
    setToday(QDate(2024, 5, 6));
    // A read-only start on an empty database creates no year and asks nothing. The working date
    // falls back to today with state 0, which is not open.
    start(true);
    startup->CheckOpenPeriod();
    startup->CheckOpenDay(false);
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 6));
    EXPECT_EQ(params->Login().DayState(), 0);
    EXPECT_FALSE(IsWorkDayOpen(*params));

    addDay(QDate(2024, 5, 2), 2);
    addDay(QDate(2024, 5, 3));
    // After two days are added, a new read-only start takes the newest one, 3 May, with its state
    // 1 and without asking, even when forceNewDay is true.
    start(true);
    startup->CheckOpenPeriod();
    startup->CheckOpenDay(true);
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 3));
    EXPECT_EQ(params->Login().DayState(), 1);

    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(dialogs.questions.empty());
    // Nothing is written: OKRESY stays empty and DNI holds only the two seeded days.
    EXPECT_EQ(count("OKRESY"), 0);
    EXPECT_EQ(count("DNI"), 2);
}

// ---- the working day ------------------------------------------------------------

TEST_F(StartupTest, TheFirstStartOnAnEmptyDatabaseOpensTheYearAndTheConfirmedDay)
{
    setToday(QDate(2024, 5, 6));
    // With no year and no day, Yes creates 2024. The confirmation dialog, with newDay false, then
    // fixes the first day.
    messages.answer(kMrYes);
    dialogs.choose(QDate(2024, 5, 6));

    startup->CheckOpenPeriod();
    startup->CheckOpenDay(false);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_FALSE(dialogs.questions[0].newDay);
    EXPECT_EQ(dialogs.questions[0].caption, "Potwierdź datę dnia roboczego");
    EXPECT_EQ(dialogs.questions[0].date, QDate(2024, 5, 6));
    EXPECT_EQ(rows("select ROK from OKRESY").value(0).value(0), 2024);
    const QList<db::Row> days = rows("select DATA, NRKASY, STAN, DATAO, NRKASJERAO, DATAZ, CM, HOST from DNI");
    ASSERT_EQ(days.size(), 1);
    // The new day is stored under kDesk with state 1, opened at now by kCashier, with no close
    // time, CM 2 and no HOST.
    EXPECT_EQ(days[0].values(), QList<QVariant>({QDate(2024, 5, 6), kDesk, 1, now, kCashier, QVariant(), 2, QVariant()}));
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 6));
    EXPECT_EQ(params->Login().DayState(), 1);
    EXPECT_TRUE(IsWorkDayOpen(*params));
}

TEST_F(StartupTest, CancellingTheFirstDayLeavesNoWorkingDay)
{
    setToday(QDate(2024, 5, 6));
    // No date is scripted, so the dialog is cancelled. State -1 with today's date marks that no
    // day was taken.
    startup->CheckOpenDay(false);

    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(count("DNI"), 0);
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 6));
    EXPECT_EQ(params->Login().DayState(), -1);
    EXPECT_FALSE(IsWorkDayOpen(*params));
}

TEST_F(StartupTest, TheLastDayIsContinuedWithoutAQuestionUntilTheCalendarPassesIt)
{
    addCurrency("EUR");
    addDay(QDate(2024, 5, 6));
    addCurrency("CHF"); // after the day was opened: its rows come with the continuation

    // Today and a clock date before the day both continue it without a question; only a later
    // calendar date leads to one.
    for (const QDate &today : {QDate(2024, 5, 6), QDate(2024, 5, 5)}) {
        setToday(today);
        startup->CheckOpenDay(false);
        EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 6));
        EXPECT_EQ(params->Login().DayState(), 1);
    }

    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(count("DNI"), 1);
    // Continuing the day adds CHF rows to STANY and KURSY for that day.
    EXPECT_EQ(value("select count(*) from STANY where DATA = '2024-05-06' and WALUTA = 'CHF'"), 1);
    EXPECT_EQ(value("select count(*) from KURSY where DATA = '2024-05-06' and WALUTA = 'CHF'"), 1);
}

namespace {

// The last working day is Friday and the calendar says Monday.
struct LaterDayCase {
    const char *name;
    // Value written to kAutoCreateNewDay.
    bool autoCreateNewDay;
    // Passed as CheckOpenDay's argument.
    bool forceNewDay;
    int answer;         // to the question whether to continue; 0: none expected
    bool chooseMonday;  // in the new-day dialog; false: cancelled or none expected
    bool newDayDialog;
    QDate workDate;     // null: no working day
};

class StartupLaterDayTest : public StartupTest, public ::testing::WithParamInterface<LaterDayCase> {};

} // namespace

TEST_P(StartupLaterDayTest, ContinuesTheLastDayOrOpensANewOne)
{
    const LaterDayCase &c = GetParam();
    const QDate friday(2024, 5, 3), monday(2024, 5, 6);
    addPeriod(2024);
    addDay(friday);
    addTerminal("KASA-1", kDesk);
    setToday(monday);
    setSetting(param::kAutoCreateNewDay, c.autoCreateNewDay);
    // Settlement is on, so a created day also opens a desk day for the terminal.
    setSetting(param::kCashierSettlementEnabled, true);
    if (c.answer)
        messages.answer(c.answer);
    if (c.chooseMonday)
        dialogs.choose(monday);
    startup->CheckOpenPeriod();

    startup->CheckOpenDay(c.forceNewDay);

    if (c.answer) {
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Czy chcesz kontynuować dzień " + formatShortDate(friday) + "?");
        EXPECT_EQ(messages.last().buttons, MsgDlgBtn::Yes | MsgDlgBtn::No);
    } else {
        EXPECT_EQ(messages.count(), 0);
    }
    if (c.newDayDialog) {
        ASSERT_EQ(dialogs.questions.size(), 1u);
        const auto &question = dialogs.questions[0];
        EXPECT_TRUE(question.newDay);
        EXPECT_EQ(question.caption, "Wybierz datę dla dnia nowego dnia roboczego");
        EXPECT_EQ(question.date, monday);
        EXPECT_FALSE(question.holiday);
        EXPECT_EQ(question.year, 2024);
    } else {
        EXPECT_TRUE(dialogs.questions.empty());
    }

    // Only a Monday working date means a day was created. Friday is then closed with STAN 2, and
    // one desk day exists.
    const bool created = c.workDate == monday;
    EXPECT_EQ(count("DNI"), created ? 2 : 1);
    EXPECT_EQ(value("select STAN from DNI where DATA = '2024-05-03'"), created ? 2 : 1);
    EXPECT_EQ(count("DNI_KASY"), created ? 1 : 0) << "desk days come with a new day only";
    EXPECT_EQ(params->Login().WorkDate(), c.workDate);
    EXPECT_EQ(IsWorkDayOpen(*params), c.workDate.isValid());
}

// Yes continues Friday. No leads to the new-day dialog, where a cancel leaves no working day.
// forceNewDay and automatic new days both skip the question and go straight to the dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLaterDayTest,
    ::testing::Values(
        LaterDayCase{"ContinuedOnYes", false, false, kMrYes, false, false, QDate(2024, 5, 3)},
        LaterDayCase{"NewDayOnNo", false, false, kMrNo, true, true, QDate(2024, 5, 6)},
        LaterDayCase{"NothingWhenTheNewDayIsCancelled", false, false, kMrNo, false, true, QDate()},
        LaterDayCase{"SwitchFSkipsTheQuestion", false, true, 0, true, true, QDate(2024, 5, 6)},
        LaterDayCase{"AutomaticNewDaySkipsTheQuestion", true, false, 0, true, true, QDate(2024, 5, 6)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupTest, ALastDayOutsideTheReferenceYearGoesStraightToANewDay)
{
    // The reference year is 2024 while the last day lies in 2023, so no continue question is asked
    // and the dialog offers 2 January in 2024.
    addPeriod(2023);
    addPeriod(2024);
    addDay(QDate(2023, 12, 29));
    setToday(QDate(2024, 1, 2));
    dialogs.choose(QDate(2024, 1, 2));

    startup->CheckOpenPeriod();
    startup->CheckOpenDay(false);

    EXPECT_EQ(messages.count(), 0);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].year, 2024);
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 1, 2));
}

TEST_F(StartupTest, AYearJustCreatedOverEarlierDaysConfirmsTheNewDay)
{
    // Yes creates 2024 over the 2023 day. The day dialog then has the confirmation caption but
    // newDay true, and flags the Sunday as a holiday.
    addDay(QDate(2023, 12, 29));
    const QDate sunday(2024, 1, 7);
    setToday(sunday);
    messages.answer(kMrYes);
    dialogs.choose(sunday);

    startup->CheckOpenPeriod();
    startup->CheckOpenDay(false);

    EXPECT_EQ(messages.count(), 1) << "the year question only";
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const auto &question = dialogs.questions[0];
    EXPECT_TRUE(question.newDay);
    EXPECT_EQ(question.caption, "Potwierdź datę dnia roboczego");
    EXPECT_EQ(question.date, sunday);
    EXPECT_TRUE(question.holiday) << "today is a Sunday";
    EXPECT_EQ(question.year, 2024);
    EXPECT_EQ(params->Login().WorkDate(), sunday);
    // Creating the new day closes the 2023 day.
    EXPECT_EQ(value("select STAN from DNI where DATA = '2023-12-29'"), 2);
}

TEST_F(StartupTest, ANewDayClosesTheLastOneAndMovesTheIdGeneratorsOnBy20)
{
    addDay(QDate(2024, 5, 3));
    const qint64 trid = generator("GEN_TRID");
    const qint64 link = generator("GEN_TRANS_LINK");
    setToday(QDate(2024, 5, 6));

    // CreateDay closes the last day at now by kCashier and opens the new one under kDesk. It also
    // moves GEN_TRID and GEN_TRANS_LINK on by 20 each.
    startup->CreateDay(QDate(2024, 5, 6));

    EXPECT_EQ(rows("select STAN, DATAZ, NRKASJERAZ from DNI where DATA = '2024-05-03'").value(0).values(),
              QList<QVariant>({2, now, kCashier}));
    EXPECT_EQ(rows("select STAN, NRKASY, NRKASJERAO from DNI where DATA = '2024-05-06'").value(0).values(),
              QList<QVariant>({1, kDesk, kCashier}));
    EXPECT_EQ(generator("GEN_TRID"), trid + 20);
    EXPECT_EQ(generator("GEN_TRANS_LINK"), link + 20);
    EXPECT_EQ(params->Login().WorkDate(), QDate(2024, 5, 6));
    EXPECT_EQ(params->Login().DayState(), 1);
}

TEST_F(StartupTest, ADayThatCannotBeCreatedLeavesTheLastDayOpen)
{
    addDay(QDate(2024, 5, 3));
    // The check constraint makes the database refuse any day on 6 May.
    exec("alter table DNI add constraint CK_DNI_TEST check (DATA <> '2024-05-06')");
    const qint64 trid = generator("GEN_TRID");
    setToday(QDate(2024, 5, 6));

    const struct {
        QDate date;
        const char *why;
    } cases[] = {
        {QDate(2024, 5, 6), "the database refuses the day"},
        {QDate(2024, 5, 3), "the last day itself"},
        {QDate(2024, 5, 2), "a day before the last one"},
    };
    // A refused date, the last day's own date and an earlier date all fail the same way. 3 May
    // stays open with no close time, DNI keeps one row, GEN_TRID does not move, and no working
    // date is set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_ANY_THROW(startup->CreateDay(c.date));
        EXPECT_EQ(rows("select DATA, STAN, DATAZ from DNI").value(0).values(),
                  QList<QVariant>({QDate(2024, 5, 3), 1, QVariant()}));
        EXPECT_EQ(count("DNI"), 1);
        EXPECT_EQ(generator("GEN_TRID"), trid);
        EXPECT_FALSE(params->Login().WorkDate().isValid());
        EXPECT_FALSE(IsWorkDayOpen(*params));
    }
}

TEST_F(StartupTest, AnErrorWhileOpeningTheDayIsShownAndEndsTheStep)
{
    addPeriod(2024);
    addDay(QDate(2024, 5, 3));
    exec("alter table DNI add constraint CK_DNI_TEST check (DATA <> '2024-05-06')");
    setToday(QDate(2024, 5, 6));
    dialogs.choose(QDate(2024, 5, 6));
    TemporaryAppLog log;

    // The error starts with its fixed heading and carries the constraint's name, the log names the
    // step, and SilentAbort ends it.
    EXPECT_THROW(startup->CheckOpenDay(true), SilentAbort);

    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_TRUE(messages.last().text.startsWith("Błąd otwarcia dnia roboczego.\r\n")) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("CK_DNI_TEST")) << messages.last().text.toStdString();
    EXPECT_TRUE(log.texts().join('\n').contains("Otwarcie dnia"));
    EXPECT_FALSE(IsWorkDayOpen(*params));
}

// ---- desk days ------------------------------------------------------------------

TEST_F(StartupTest, DeskDaysAreOpenedForEveryWorkstationAndOnlyOnce)
{
    // One terminal on this workstation's desk and one on desk 5.
    addTerminal("KASA-PRZY-OKNIE", kDesk);
    addTerminal("KASA-ZAPLECZE", 5);
    setSetting(param::kCashierSettlementEnabled, true);
    setToday(QDate(2024, 5, 6));
    dialogs.choose(QDate(2024, 5, 6));
    startup->CheckOpenDay(false);

    const QString deskDays = "select NRKASY, STAN, IDKASJERA, OTWARCIE from DNI_KASY where DATA = '2024-05-06' order by NRKASY";
    const QList<db::Row> opened = rows(deskDays);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].values().mid(0, 3), QList<QVariant>({kDesk, 1, kCashier}));
    EXPECT_EQ(opened[1].values().mid(0, 3), QList<QVariant>({5, 1, QVariant()})) << "another desk's cashier is not known";
    const int deskRows = count("STANY_KASY");

    // Again, directly and through a continued day.
    startup->OpenDeskDays();
    startup->CheckOpenDay(false);

    const QList<db::Row> again = rows(deskDays);
    ASSERT_EQ(again.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(again[i].values(), opened[i].values());
    EXPECT_EQ(count("STANY_KASY"), deskRows);
}

namespace {

struct DeskDayCase {
    const char *name;
    bool settlement;
    bool carryUnsettled;
    // Number of desk days expected on the new day.
    int deskDays;
    const char *openingCash; // of the new desk day; nullptr: no row
    bool toldNotCarried;     // the cashier is told the opening was not carried
};

class StartupDeskDayTest : public StartupTest, public ::testing::WithParamInterface<DeskDayCase> {};

} // namespace

// The desk's previous day was counted (500 PLN) but never settled.
TEST_P(StartupDeskDayTest, FollowsTheSettlementSettings)
{
    const DeskDayCase &c = GetParam();
    // Pins the regional settings, so the amount in the warning prints as 500,00.
    const PinnedRegionalSettings polish;
    addTerminal("KASA-1", kDesk);
    addDay(QDate(2024, 5, 3));
    // Opens the desk day of 3 May for kDesk and kCashier. Its PLN counted stock is then set to 500
    // and never settled.
    exec(QStringLiteral("execute procedure UTWORZ_DZIEN_KASY('2024-05-03', %1, %2, 0, 0)").arg(kDesk).arg(kCashier));
    exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 500 where NRKASY = %1 and WALUTA = 'PLN'").arg(kDesk));
    setSetting(param::kCashierSettlementEnabled, c.settlement);
    setSetting(param::kCarryUnsettledCashierCash, c.carryUnsettled);
    setToday(QDate(2024, 5, 6));

    startup->CreateDay(QDate(2024, 5, 6));
    // The count is taken after CreateDay, so only a warning from OpenDeskDays is counted.
    const int before = messages.count();
    startup->OpenDeskDays();

    EXPECT_EQ(value("select count(*) from DNI_KASY where DATA = '2024-05-06'"), c.deskDays);
    if (c.toldNotCarried) {
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Stan początkowy kasy nr 2 nie został przeniesiony z dnia 2024-05-03 (500,00 PLN): kasa "
                                 "zaczyna dzień 2024-05-06 od stanu 0. Aby go przenieść, naciśnij F4 \"Stan "
                                 "początkowy\" w oknie \"Rozliczenia kasjera\" albo włącz ustawienie 70 \"Przenieś "
                                 "stan kasy kasjera na następny dzień nawet bez rozliczenia\"."));
    } else {
        EXPECT_EQ(messages.count(), before);
    }
    const QVariant opening =
        value(QStringLiteral("select BO from STANY_KASY where DATA = '2024-05-06' and WALUTA = 'PLN' and NRKASY = %1").arg(kDesk));
    if (c.openingCash)
        EXPECT_EQ(opening, QVariant::fromValue(*Money::parse(QString::fromLatin1(c.openingCash))));
    else
        EXPECT_FALSE(opening.isValid());
}

// With settlement off no desk day opens. With it on, the 500 is carried only when carryUnsettled
// is on; otherwise the desk starts at 0 and the cashier is warned.
INSTANTIATE_TEST_SUITE_P(Settings, StartupDeskDayTest,
                         ::testing::Values(DeskDayCase{"SettlementOff", false, true, 0, nullptr, false},
                                           DeskDayCase{"UnsettledCashStays", true, false, 1, "0", true},
                                           DeskDayCase{"UnsettledCashCarried", true, true, 1, "500", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the working day state ------------------------------------------------------

TEST(WorkDayStateTest, OnlyADayTakenFromTheBooksIsOpenForWork)
{
    // States 1 and 2 with a valid date count as open. State 0, state -1, or a missing date do not.
    const QDate day(2024, 5, 6);
    const struct {
        int state;
        QDate date;
        bool open;
    } cases[] = {
        {1, day, true},     {2, day, true},      {0, day, false},
        {-1, day, false},   {1, QDate(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsWorkDayOpen(c.state, c.date), c.open) << c.state << " " << c.date.toString().toStdString();
}
