// The program's side of the NBP tables: the downloader's call contract and
// result files, a run stopped after storing tables, the periods of the download
// buttons, what the cashier is told of the real downloader's runs, the stored
// tables offered to other parts (those another desk stored included), the table
// checker, and the value-threshold rule that downloads the current table when
// the cashier says yes.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/TDatabaseInfo.h"
#include "src/core/helpers/WaitForProcess.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/trading/rates/nbp/NbpDownloadButtons.h"
#include "src/trading/rates/nbp/NbpDownloader.h"
#include "src/trading/rates/nbp/NbpFixingTables.h"
#include "src/nbp/FixingStore.h"
#include "src/trading/rates/nbp/NbpPeriods.h"
#include "src/trading/rates/nbp/TNBPHelper.h"
#include "src/trading/rates/nbp/TNBPTableChecker.h"
#include "support/DatabaseTest.h"
#include "trading/rates/nbp/RecordingNbpDownloads.h"
#include "support/FakeNbpServer.h"
#include "support/OfficeDriver.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>

using namespace wx;
using namespace wx::trading;
using wx::test::readFile;
using wx::test::writeFile;

namespace {

// Parses an ISO date such as "2024-05-15". An empty or malformed string gives an invalid QDate,
// which the button cases use as "no date shown".
QDate day(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The connection settings naming the test server's database ("host:path").
core::TDatabaseInfo serverInfo(const db::ConnectionParams &params)
{
    core::TDatabaseInfo info;
    // Splits at the first colon. For example, "localhost:/tmp/x.fdb" gives host "localhost" and
    // path "/tmp/x.fdb". Without a colon, indexOf gives -1, so left(-1) and mid(0) both return the
    // whole string as host and path.
    const qsizetype colon = params.database.indexOf(QLatin1Char(':'));
    info.SetHost(params.database.left(colon));
    info.SetPath(params.database.mid(colon + 1));
    info.SetUserName(params.user);
    info.SetPassword(params.password);
    return info;
}

// ---- the result files ----------------------------------------------------

struct ResultCase {
    // Each case lists the files to create in an empty folder and what ReadNbpDownloadResult must
    // return for them.
    const char *name;
    const char *errorFile; // nullptr: absent
    const char *jsonFile;  // nullptr: absent
    bool success;
    // Expected in the order Tables.Dates() returns them, which the cases show to be ascending
    // whatever the order in the file.
    QStringList dates;
    // May contain "<folder>", which the test replaces with the temporary folder's path, because
    // that path differs on each run.
    const char *error;
};

class ReadNbpDownloadResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ReadNbpDownloadResultTest, ReadsTheFilesTheDownloaderLeft)
{
    const ResultCase &c = GetParam();
    // A new temporary folder for each case, so files from one case never reach the next.
    QTemporaryDir folder;
    if (c.errorFile)
        writeFile(folder.filePath(QStringLiteral("error.txt")), c.errorFile);
    if (c.jsonFile)
        writeFile(folder.filePath(QStringLiteral("last_download.json")), c.jsonFile);
    const TNBPDownloadResult result = ReadNbpDownloadResult(folder.path());
    EXPECT_EQ(result.Success, c.success);
    EXPECT_EQ(result.Tables.Dates(), c.dates);
    QString error = QString::fromUtf8(c.error);
    // The path is only known at run time, so the placeholder in the expected text is filled in
    // here before comparing.
    error.replace(QStringLiteral("<folder>"), folder.path());
    EXPECT_EQ(result.ErrorMessage, error);
}

// The cases show that error.txt decides failure even beside a valid listing, while that listing's
// tables are still returned. Extra JSON fields are ignored and dates come back sorted. "[]" alone
// is a success with no tables. A missing or unparsable listing is a failure naming the file. The
// lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNbpDownloadResultTest,
    ::testing::Values(
        ResultCase{"BothFilesTheErrorWins", "Błąd połączenia", "[]", false, {}, "Błąd połączenia"},
        ResultCase{"AnErrorBesideTheTablesStoredBeforeIt", "Błąd połączenia",
                   R"([{"no":"1/A","effectiveDate":"2024-01-04","table":"A"}])", false, {"2024-01-04"},
                   "Błąd połączenia"},
        ResultCase{"TablesWithSortedDates",
                   nullptr,
                   R"([{"no":"2/A","effectiveDate":"2024-01-05","table":"A","extra":1},)"
                   R"({"no":"1/A","effectiveDate":"2024-01-04","table":"A"}])",
                   true,
                   {"2024-01-04", "2024-01-05"},
                   ""},
        ResultCase{"AnEmptyArrayIsASuccessWithoutTables", nullptr, "[]", true, {}, ""},
        ResultCase{"NoFile", nullptr, nullptr, false, {}, "Brak pliku <folder>/last_download.json"},
        ResultCase{"ADamagedSuccessFile", nullptr, "[{", false, {}, "Niepoprawny plik <folder>/last_download.json"}),
    [](const auto &info) { return std::string(info.param.name); });

// The listing is read even beside error.txt. Items() keeps the file's order (2/A first) while
// Dates() is sorted. An empty folder or a damaged file gives no tables rather than an error.
TEST(ReadStoredNbpTablesTest, ReadsTheListingWithoutRegardToTheErrorBesideIt)
{
    QTemporaryDir folder;
    EXPECT_TRUE(ReadStoredNbpTables(folder.path()).Items().isEmpty());
    writeFile(folder.filePath(QStringLiteral("error.txt")), "Pobieranie przerwane");
    writeFile(folder.filePath(QStringLiteral("last_download.json")),
              R"([{"no":"2/A","effectiveDate":"2024-01-05","table":"A"},{"no":"1/A","effectiveDate":"2024-01-04","table":"A"}])");
    const TNbpTables tables = ReadStoredNbpTables(folder.path());
    ASSERT_EQ(tables.Items().size(), 2);
    EXPECT_EQ(tables.Items().at(0).Number, QStringLiteral("2/A"));
    EXPECT_EQ(tables.Dates(), (QStringList{"2024-01-04", "2024-01-05"}));
    writeFile(folder.filePath(QStringLiteral("last_download.json")), "[{");
    EXPECT_TRUE(ReadStoredNbpTables(folder.path()).Items().isEmpty());
}

// ---- the call contract, with a stand-in program --------------------------

class NbpDownloaderContractTest : public ::testing::Test {
protected:
    // The script writes its records one level above the results folder. That keeps them out of the
    // "ls" listing it takes, and out of the folder the downloader reads.
    void SetUp() override
    {
        // Records its arguments, the password it got and whether the result
        // files of the run before were still there; then leaves a success file.
        program = tools.filePath(QStringLiteral("fetcher.sh"));
        writeFile(program, "#!/bin/sh\n"
                           "printf '%s|' \"$@\" > \"$WX_NBP_RESULT_FOLDER/../args\"\n"
                           "printf '%s' \"$WX_NBP_DB_PASSWORD\" > \"$WX_NBP_RESULT_FOLDER/../password\"\n"
                           "ls \"$WX_NBP_RESULT_FOLDER\" > \"$WX_NBP_RESULT_FOLDER/../seen\"\n"
                           "printf '%s' \"$WX_NBP_API_ADDRESS\" > \"$WX_NBP_RESULT_FOLDER/../address\"\n"
                           "printf '%s %s' \"$WX_NBP_TIMEOUT_MS\" \"$WX_NBP_DEADLINE_MS\" > \"$WX_NBP_RESULT_FOLDER/../limits\"\n"
                           "echo '[]' > \"$WX_NBP_RESULT_FOLDER/last_download.json\"\n");
        // Owner read, write and execute are enough for QProcess to run the script directly through
        // its "#!/bin/sh" line.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No user name is set here, yet the expected arguments below carry SYSDBA in the user
        // position.
        database.SetHost(QStringLiteral("fx-server"));
        database.SetPath(QStringLiteral("/data/kantor.fdb"));
        database.SetPassword(QStringLiteral("tajne-haslo"));
    }
    // Builds a downloader for the given program, with results in "results" under the tools folder.
    // The script only records the API address it is given and never connects to it.
    NbpDownloader downloader(const QString &path)
    {
        return NbpDownloader(NbpDownloader::For(database, path, tools.filePath(QStringLiteral("results")),
                                                QStringLiteral("http://127.0.0.1:1/api/")));
    }
    // Reads a record the script left in the tools folder, the parent of the results folder.
    QString recorded(const char *name) const { return QString::fromUtf8(readFile(tools.filePath(QLatin1String(name)))); }

    QTemporaryDir tools;
    QString program;
    core::TDatabaseInfo database;
};

TEST_F(NbpDownloaderContractTest, ThePeriodGoesOnTheCommandLineThePasswordOnlyInTheEnvironment)
{
    // Leftovers of an earlier run are put in place. The script's "ls" must find the folder empty,
    // which shows the downloader removes them before starting.
    ASSERT_TRUE(QDir().mkpath(tools.filePath(QStringLiteral("results"))));
    writeFile(tools.filePath(QStringLiteral("results/error.txt")), "z poprzedniego uruchomienia");
    writeFile(tools.filePath(QStringLiteral("results/last_download.json")), "[]");

    NbpDownloader fetcher = downloader(program);
    // The command line is host, path and user, then "-f from -t to". For this January period that
    // is "-f 2024-01-01 -t 2024-01-31".
    fetcher.DownloadNbpTables(day("2024-01-01"), day("2024-01-31"));
    EXPECT_TRUE(fetcher.LastNbpDownloadResult().Success) << qPrintable(fetcher.LastNbpDownloadResult().ErrorMessage);
    EXPECT_EQ(recorded("args"), QStringLiteral("fx-server|/data/kantor.fdb|SYSDBA|-f|2024-01-01|-t|2024-01-31|"));
    // The password goes only through WX_NBP_DB_PASSWORD, so it must not appear among the
    // arguments.
    EXPECT_FALSE(recorded("args").contains(QStringLiteral("tajne-haslo")));
    EXPECT_EQ(recorded("password"), QStringLiteral("tajne-haslo"));
    EXPECT_EQ(recorded("address"), QStringLiteral("http://127.0.0.1:1/api/"));
    // The time limits of a table and of the run.
    EXPECT_EQ(recorded("limits"), QStringLiteral("30000 120000"));
    EXPECT_EQ(recorded("seen").trimmed(), QString()) << "the files of the run before were not removed";

    // Today's table is asked for as a one-day period with the same date after both -f and -t.
    fetcher.DownloadTodaysNbpTable(day("2024-03-05"));
    EXPECT_EQ(recorded("args"), QStringLiteral("fx-server|/data/kantor.fdb|SYSDBA|-f|2024-03-05|-t|2024-03-05|"));
    // The current table passes no period flags at all, only host, path and user.
    fetcher.DownloadCurrentNbpTable();
    EXPECT_EQ(recorded("args"), QStringLiteral("fx-server|/data/kantor.fdb|SYSDBA|"));
}

TEST_F(NbpDownloaderContractTest, AProgramThatCannotStartOrLeavesNoFileIsAFailure)
{
    // The success file of an earlier run stays unread: it is removed first.
    ASSERT_TRUE(QDir().mkpath(tools.filePath(QStringLiteral("results"))));
    writeFile(tools.filePath(QStringLiteral("results/last_download.json")), "[]");
    // The program path lies inside a folder that does not exist, so starting fails. The failure
    // text begins with the "cannot start" message, and the stale "[]" is not read as success.
    NbpDownloader missing = downloader(tools.filePath(QStringLiteral("brak/nbp-downloader")));
    missing.DownloadCurrentNbpTable();
    EXPECT_FALSE(missing.LastNbpDownloadResult().Success);
    EXPECT_TRUE(missing.LastNbpDownloadResult().ErrorMessage.startsWith(QStringLiteral("Nie można uruchomić programu")))
        << qPrintable(missing.LastNbpDownloadResult().ErrorMessage);

    // The script ends with status 3 without writing a result file. Reading then reports the
    // missing listing, as in the NoFile case above.
    writeFile(program, "#!/bin/sh\nexit 3\n");
    NbpDownloader silent = downloader(program);
    silent.DownloadCurrentNbpTable();
    EXPECT_FALSE(silent.LastNbpDownloadResult().Success);
    EXPECT_TRUE(silent.LastNbpDownloadResult().ErrorMessage.startsWith(QStringLiteral("Brak pliku ")));
}

TEST_F(NbpDownloaderContractTest, ADownloaderThatOutlivesItsDeadlineIsStoppedAndItsFilesAreNotReadAsASuccess)
{
    // Leaves a success file, then never ends; its process id tells whether it was stopped.
    writeFile(program, "#!/bin/sh\n"
                       "echo '[]' > \"$WX_NBP_RESULT_FOLDER/last_download.json\"\n"
                       "echo $$ > \"$WX_NBP_RESULT_FOLDER/../pid\"\n"
                       "exec sleep 600\n");
    // Setup is taken from For and then changed, which is how the time limits are shortened before
    // building the downloader.
    NbpDownloader::Setup setup = NbpDownloader::For(database, program, tools.filePath(QStringLiteral("results")),
                                                    QStringLiteral("http://127.0.0.1:1/api/"));
    // Both limits are cut to 300 ms, so the stop comes long before the script's 600 s sleep would
    // end.
    setup.runDeadlineMs = 300;
    setup.exitGraceMs = 300;
    NbpDownloader fetcher(setup);
    fetcher.DownloadCurrentNbpTable();

    // The script did write a valid "[]" listing, but a run stopped at its deadline is still a
    // failure whose text says it was stopped.
    EXPECT_FALSE(fetcher.LastNbpDownloadResult().Success);
    EXPECT_TRUE(fetcher.LastNbpDownloadResult().ErrorMessage.contains(QStringLiteral("został zatrzymany")))
        << qPrintable(fetcher.LastNbpDownloadResult().ErrorMessage);
    // Because the script uses "exec sleep", the recorded shell id is also the sleeping process's
    // id. kill with signal 0 only tests whether that process exists, and -1 means it is gone.
    const pid_t pid = recorded("pid").trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1) << "the downloader still runs";
}

// Stopped by "Anuluj" or past its deadline after it listed two stored tables:
// the failure counts them, as any failed run that stored tables does.
TEST_F(NbpDownloaderContractTest, ARunStoppedAfterStoringTablesSaysHowManyWereStored)
{
    // The script first leaves an error text and a two-table listing, then its id, and then never
    // ends. Either way of stopping therefore finds two tables already listed.
    writeFile(program, "#!/bin/sh\n"
                       "echo 'Program pobierający tabele NBP przerwał pracę przed końcem pobierania.'"
                       " > \"$WX_NBP_RESULT_FOLDER/error.txt\"\n"
                       "echo '[{\"no\":\"003/A/NBP/2024\",\"effectiveDate\":\"2024-01-04\",\"table\":\"A\"},"
                       "{\"no\":\"004/A/NBP/2024\",\"effectiveDate\":\"2024-01-05\",\"table\":\"A\"}]'"
                       " > \"$WX_NBP_RESULT_FOLDER/last_download.json\"\n"
                       // written aside and renamed: "Anuluj" comes once the id is there whole
                       "echo $$ > \"$WX_NBP_RESULT_FOLDER/../pid.new\"\n"
                       "mv \"$WX_NBP_RESULT_FOLDER/../pid.new\" \"$WX_NBP_RESULT_FOLDER/../pid\"\n"
                       "exec sleep 600\n");
    const QString pidFile = tools.filePath(QStringLiteral("pid"));
    const struct {
        const char *name;
        bool cancel; // else the deadline passes
        // The text expected after the "Zapisano tabel NBP: 2" heading. For the deadline case it
        // names "1 s", matching runDeadlineMs of 1000 below.
        const char *told;
    } cases[] = {
        {"Anuluj", true, "Pobieranie przerwane przez użytkownika. Tabele zapisane przed przerwaniem pozostają w bazie."},
        {"the deadline", false, "Program pobierający tabele nie zakończył pracy w czasie 1 s i został zatrzymany."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The id file of the previous case is removed, so the waiter does not treat an old id as
        // this run's signal.
        QFile::remove(pidFile);
        NbpDownloader::Setup setup = NbpDownloader::For(database, program, tools.filePath(QStringLiteral("results")),
                                                        QStringLiteral("http://127.0.0.1:1/api/"));
        setup.runDeadlineMs = 1000;
        setup.exitGraceMs = c.cancel ? 600000 : 1000;
        NbpDownloader fetcher(setup);
        // "Anuluj" once the program has listed its tables.
        const core::ProcessWaiter previous =
            c.cancel ? core::SetProcessWaiter([&](QProcess &process, const QString &, const QDeadlineTimer &) {
                while (!QFile::exists(pidFile) && process.state() != QProcess::NotRunning)
                    process.waitForFinished(20);
                return core::ProcessEnd::Cancelled;
            })
                     : core::SetProcessWaiter({});
        fetcher.DownloadCurrentNbpTable();
        // Restoring the earlier waiter keeps this test's cancelling waiter from reaching later
        // runs and tests.
        core::SetProcessWaiter(previous);

        const TNBPDownloadResult &result = fetcher.LastNbpDownloadResult();
        EXPECT_FALSE(result.Success);
        // The failed result still carries the tables listed before the stop. Those give the count
        // of 2 in the heading.
        EXPECT_EQ(result.Tables.Dates(), (QStringList{"2024-01-04", "2024-01-05"}));
        ScriptedMessages scripted;
        // ReportNbpDownloadResult returns false for a failure and shows exactly one message.
        EXPECT_FALSE(ReportNbpDownloadResult(fetcher));
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_EQ(scripted.last().text,
                  QStringLiteral("Zapisano tabel NBP: 2. Pozostałych nie pobrano:\n") + QString::fromUtf8(c.told));
        // Whichever way the run ended, the process whose id was recorded must no longer exist.
        const pid_t pid = recorded("pid").trimmed().toInt();
        ASSERT_GT(pid, 0);
        EXPECT_EQ(::kill(pid, 0), -1) << "the downloader still runs";
    }
}

TEST_F(NbpDownloaderContractTest, ADownloadAskedForDuringTheWaitDoesNotStartASecondRun)
{
    // Each run leaves a line and takes a while.
    writeFile(program, "#!/bin/sh\n"
                       "echo run >> \"$WX_NBP_RESULT_FOLDER/../runs\"\n"
                       "sleep 1\n"
                       "echo '[]' > \"$WX_NBP_RESULT_FOLDER/last_download.json\"\n");
    NbpDownloader fetcher = downloader(program);
    bool askedDuringTheWait = false;
    // The timer fires after 100 ms, during the first run's one-second wait. It can only fire if
    // that wait processes events. The nested request must not start a second process, so "runs"
    // holds a single line.
    QTimer::singleShot(100, [&] {
        askedDuringTheWait = true;
        fetcher.DownloadCurrentNbpTable();
    });
    // This call blocks until the first run ends. The result checked below is that run's result.
    fetcher.DownloadCurrentNbpTable();
    EXPECT_TRUE(askedDuringTheWait);
    EXPECT_TRUE(fetcher.LastNbpDownloadResult().Success);
    EXPECT_EQ(recorded("runs"), QStringLiteral("run\n"));
}

// ---- the periods of the buttons ------------------------------------------

struct ButtonCase {
    NbpDownloadButton button;
    const char *today;
    // RecordingNbpDownloads records each download request as one of these strings, in call order.
    const char *downloaded; // "from to", "today" or "current"
    const char *shown;      // "" when the shown date stays
};

using RecordingDownloads = test::RecordingNbpDownloads;

TEST(NbpDownloadButtonTest, EachButtonDownloadsItsPeriodAndNamesTheDateToShow)
{
    // The cases cover a leap February (previous month from March 2024 ends on the 29th), a January
    // whose previous month is December 2023, and a current quarter running from its first day up
    // to today. A February whose previous quarter is October to December 2023 is covered too.
    // CurrentTable and CurrentQuarter name no date to show.
    const QList<ButtonCase> cases = {
        {NbpDownloadButton::CurrentTable, "2024-05-15", "current", ""},
        {NbpDownloadButton::TodaysTable, "2024-05-15", "today 2024-05-15", "2024-05-15"},
        {NbpDownloadButton::CurrentMonth, "2024-05-15", "2024-05-01 2024-05-15", "2024-05-01"},
        {NbpDownloadButton::PreviousMonth, "2024-03-10", "2024-02-01 2024-02-29", "2024-02-29"},
        {NbpDownloadButton::PreviousMonth, "2024-01-10", "2023-12-01 2023-12-31", "2023-12-31"},
        {NbpDownloadButton::CurrentQuarter, "2024-05-15", "2024-04-01 2024-05-15", ""},
        {NbpDownloadButton::PreviousQuarter, "2024-05-15", "2024-01-01 2024-03-31", "2024-03-31"},
        {NbpDownloadButton::PreviousQuarter, "2024-02-01", "2023-10-01 2023-12-31", "2023-12-31"},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(std::string(c.downloaded) + " on " + c.today);
        RecordingDownloads downloads;
        // The button returns an optional date. value_or(QDate()) turns "nothing to show" into the
        // invalid date that day("") also gives.
        const std::optional<QDate> shown = RunNbpDownloadButton(downloads, c.button, day(c.today));
        EXPECT_EQ(downloads.calls, QStringList{QString::fromLatin1(c.downloaded)});
        EXPECT_EQ(shown.value_or(QDate()), day(c.shown));
    }
}

TEST(NbpDownloadButtonTest, AChosenPeriodIsLimitedToNinetyThreeDays)
{
    // Counted with both ends included, 2024-01-01 to 2024-04-03 is 31 + 29 + 31 + 3 = 94 days. The
    // chosen period is cut to end on 2024-04-02, which is 93 days.
    const ChosenNbpPeriod longer = ChooseNbpPeriod(day("2024-01-01"), day("2024-04-03")); // 94 days
    EXPECT_TRUE(longer.download);
    EXPECT_TRUE(longer.shortened);
    EXPECT_EQ(longer.period, (NbpPeriod{day("2024-01-01"), day("2024-04-02")}));

    // Exactly 93 days is allowed as chosen, without shortening.
    const ChosenNbpPeriod limit = ChooseNbpPeriod(day("2024-01-01"), day("2024-04-02")); // 93 days
    EXPECT_TRUE(limit.download);
    EXPECT_FALSE(limit.shortened);

    // An end before the start downloads nothing, and the period collapses to the start date at
    // both ends.
    const ChosenNbpPeriod reversed = ChooseNbpPeriod(day("2024-02-01"), day("2024-01-01"));
    EXPECT_FALSE(reversed.download);
    EXPECT_EQ(reversed.period, (NbpPeriod{day("2024-02-01"), day("2024-02-01")}));
}

TEST(NbpDownloadButtonTest, AFailedDownloadIsToldWithTheDownloadersText)
{
    // ScriptedMessages captures the messages shown while it exists, with their text and type, and
    // supplies scripted answers.
    ScriptedMessages scripted;
    RecordingDownloads downloads;
    downloads.result.ErrorMessage = QStringLiteral("Serwer NBP nie odpowiedział");
    EXPECT_FALSE(ReportNbpDownloadResult(downloads));
    ASSERT_EQ(scripted.count(), 1);
    // With no tables stored, the heading line "Nie pobrano tabel NBP " (note the trailing space)
    // is followed by a newline and the downloader's text.
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie pobrano tabel NBP \nSerwer NBP nie odpowiedział"));
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);

    // Some tables stored beside the failure: the heading says so.
    downloads.result.Tables.Add({QStringLiteral("003/A/NBP/2024"), QStringLiteral("2024-01-04"), QStringLiteral("A")});
    downloads.result.Tables.Add({QStringLiteral("004/A/NBP/2024"), QStringLiteral("2024-01-05"), QStringLiteral("A")});
    downloads.result.ErrorMessage = QStringLiteral("Nie zapisano tabel B z okresu od 2024-01-04 do 2024-01-05.");
    EXPECT_FALSE(ReportNbpDownloadResult(downloads));
    ASSERT_EQ(scripted.count(), 2);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Zapisano tabel NBP: 2. Pozostałych nie pobrano:\n"
                                                   "Nie zapisano tabel B z okresu od 2024-01-04 do 2024-01-05."));
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);

    // A successful result returns true and shows nothing, so the message count stays at 2.
    downloads.result.Success = true;
    EXPECT_TRUE(ReportNbpDownloadResult(downloads));
    EXPECT_EQ(scripted.count(), 2);
}

// ---- the stored tables for other parts -----------------------------------

class NbpStoredTablesTest : public test::DatabaseTest {
protected:
    // Stores source 2 named NBP with three rows: USD and EUR for 2024-01-04 and EUR alone for
    // 2024-01-08. The tables of those dates therefore have two rows and one row.
    void store()
    {
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (2, 'NBP')");
        exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA) values"
             " (2, 'USD', '2024-01-04', 1, 3.9909)");
        exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA) values"
             " (2, 'EUR', '2024-01-04', 1, 4.3586)");
        exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA) values"
             " (2, 'EUR', '2024-01-08', 1, 4.3500)");
    }

    // service is declared before helper, so it is built first. This matters because helper is
    // built from it.
    core::AttachedDatabase service{database.attach()};
    TNBPHelper helper{service};
};

TEST_F(NbpStoredTablesTest, AnEmptyTableHasNoFixingAndTheCheckerDownloadsNothing)
{
    // With nothing stored, there is no table for a date and no last fixing date.
    EXPECT_TRUE(helper.GetTable(day("2024-01-04")).isEmpty());
    EXPECT_FALSE(helper.GetLastFixingDate(day("2024-01-04")).isValid());
    int downloads = 0;
    // The checker gets a callback in place of a real download. The counter shows whether Check
    // asked for one.
    TNBPTableChecker checker(service, helper, [&] { ++downloads; });
    checker.Check();
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(checker.Table.isEmpty());
}

TEST_F(NbpStoredTablesTest, GivesATableOfADateAndTheNewestFixingNotAfterADate)
{
    store();
    // The 2024-01-04 table has its two rows in the order EUR then USD.
    const QList<core::TNBPData> table = helper.GetTable(day("2024-01-04"));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.at(0).Currency, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(table.at(1).AverageRate, 3.9909);
    // The fixing date comes back as a date-time at midnight of the table's day.
    EXPECT_EQ(table.at(1).FixingDate, QDateTime(day("2024-01-04"), QTime(0, 0)));
    // With no fixing between the 5th and the 7th, the 7th falls back to the 4th. The 8th matches
    // exactly, and a date before every stored table gives an invalid date.
    EXPECT_EQ(helper.GetLastFixingDate(day("2024-01-07")), day("2024-01-04"));
    EXPECT_EQ(helper.GetLastFixingDate(day("2024-01-08")), day("2024-01-08"));
    EXPECT_FALSE(helper.GetLastFixingDate(day("2024-01-03")).isValid());

    int downloads = 0;
    TNBPTableChecker checker(service, helper, [&] { ++downloads; });
    checker.Check();
    // Check takes the newest stored date, the 8th with its single EUR row. In this state it calls
    // the download callback once, while the empty database above led to no call.
    EXPECT_EQ(checker.GetDate(), day("2024-01-08"));
    ASSERT_EQ(checker.Table.size(), 1);
    EXPECT_EQ(downloads, 1);
}

// ---- tables another desk stored are seen at once --------------------------

class NbpTablesOfAnotherDeskTest : public test::ServerDatabaseTest {};

TEST_F(NbpTablesOfAnotherDeskTest, EveryReaderSeesTheTablesAnotherDeskCommittedWithoutARestart)
{
    // This desk: its services on a connection of its own, used once before the
    // other desk downloads, and kept.
    core::AttachedDatabase service(database->attach());
    TNBPHelper helper(service);
    NbpFixingTables windowReads(service);
    int downloads = 0;
    TNBPTableChecker checker(service, helper, [&] { ++downloads; });
    QTemporaryDir appDir;
    core::TAppParams settings(appDir.path());
    // Mode 1 with a 15,000 EUR threshold. Under this mode the over-limit purchase is refused
    // below, while mode 2 in the last test leads to registration.
    settings.Param(core::param::kValueAlertMode).SetAsInteger(1);
    settings.Param(core::param::kValueAlertThreshold).SetAsFloat(15000);
    settings.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
    PinnedRegionalSettings regional;
    // parse returns an optional, which is dereferenced because "70000" is a valid amount.
    const Money purchase = *Money::parse(QStringLiteral("70000"));
    // NoNbpTableDownload and RunWithoutNotice are passed, so this rule never downloads a table
    // itself. Only the other desk's store can supply a rate.
    const auto threshold = [&] {
        return CheckTransactionThreshold(purchase, service.GetSqlHelper(), settings, NoNbpTableDownload,
                                         RunWithoutNotice);
    };
    {
        ScriptedMessages scripted;
        // With no stored rate the rule asks exactly one question. Answering no ends it with
        // kThresholdNoRate.
        scripted.answer(kMrNo); // no download now
        EXPECT_EQ(threshold(), kThresholdNoRate);
        EXPECT_EQ(scripted.count(), 1);
    }
    // The reads of this desk are all made once while nothing is stored. The later checks then show
    // that none of them keep that empty first answer.
    EXPECT_FALSE(helper.GetLastFixingDate(day("2024-01-31")).isValid());
    EXPECT_TRUE(windowReads.TableDates().isEmpty());
    checker.Check();
    EXPECT_FALSE(checker.GetDate().isValid());

    // The other desk downloads table A of 5 January (EUR 4.3571) and commits it.
    db::Attachment otherDesk = database->attach();
    // One table A of 2024-01-05 with EUR 4.3571 and USD 3.985. Its two rows are what GetTable and
    // TableOfDate must return below.
    nbp::FixingStore(otherDesk).Store({{QStringLiteral("A"), QStringLiteral("004/A/NBP/2024"), day("2024-01-05"),
                                        {{QStringLiteral("EUR"), 4.3571, {}, {}}, {QStringLiteral("USD"), 3.985, {}, {}}}}});

    // PZ-KAN's fixing date and table, the "Tabele NBP" window, the checker and
    // the threshold rule: 15,000 EUR is 65,356.50 zł, under the 70,000 bought.
    EXPECT_EQ(helper.GetLastFixingDate(day("2024-01-31")), day("2024-01-05"));
    EXPECT_EQ(helper.GetTable(day("2024-01-05")).size(), 2);
    EXPECT_EQ(windowReads.TableDates().rowCount(), 1);
    EXPECT_EQ(windowReads.TableOfDate(day("2024-01-05")).rowCount(), 2);
    checker.Check();
    EXPECT_EQ(checker.GetDate(), day("2024-01-05"));
    EXPECT_EQ(checker.Table.size(), 2);
    {
        ScriptedMessages scripted;
        // With the stored EUR rate the purchase exceeds the limit. Under mode 1 that is a refusal
        // with a single message starting with the limit-exceeded text.
        EXPECT_EQ(threshold(), kThresholdRefused);
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Limit wartości transakcji został przekroczony o ")))
            << qPrintable(scripted.last().text);
    }

    // A newer table stored later is "the newest" for the checker at its next check.
    nbp::FixingStore(otherDesk).Store({{QStringLiteral("A"), QStringLiteral("005/A/NBP/2024"), day("2024-01-08"),
                                        {{QStringLiteral("EUR"), 4.35, {}, {}}}}});
    checker.Check();
    EXPECT_EQ(checker.GetDate(), day("2024-01-08"));
}

// ---- the real downloader, told as the windows tell it ---------------------

class NbpDownloadToldTest : public test::ServerDatabaseTest {
protected:
    // Runs the real downloader program named by WX_NBP_DOWNLOADER against the test server's
    // database and the fake NBP server's address.
    NbpDownloader downloader()
    {
        return NbpDownloader(NbpDownloader::For(serverInfo(database->params()), QStringLiteral(WX_NBP_DOWNLOADER), results.path(), server.address()));
    }
    QByteArray recordedAnswer(const char *name)
    {
        // Loads a recorded server answer stored beside this test in the source tree.
        return readFile(QStringLiteral(WX_SOURCE_DIR "/tests/trading/rates/nbp/") + QLatin1String(name));
    }
    // The message the windows show for the last run.
    QString told(const NbpDownloader &fetcher)
    {
        // Any count other than one message becomes "<n messages>". A wrong number of messages then
        // shows up in the failed comparison instead of a missing text.
        ScriptedMessages scripted;
        ReportNbpDownloadResult(fetcher);
        return scripted.count() == 1 ? scripted.last().text : QStringLiteral("<%1 messages>").arg(scripted.count());
    }
    int storedRows()
    {
        // Counts every stored currency row through a fresh attachment, independent of the
        // downloader's connection.
        db::Attachment attachment = database->attach();
        return test::queryValue(attachment, QStringLiteral("select count(*) from CURRENCYFIXING")).toInt();
    }

    test::FakeNbpServer server;
    QTemporaryDir results;
};

// Table A refused: table C of a day with table B only is not counted as stored.
TEST_F(NbpDownloadToldTest, ThePeriodWhoseTableAWasRefusedCountsOnlyTheTablesWritten)
{
    // Table A's answer is malformed, so all of A for the period is refused. The recorded B answer
    // has its date moved from 2024-01-03 to 2024-01-04. Table C has a table for each day, and both
    // are refused because no table A was stored for either day. That leaves B's single table as
    // the only one counted.
    server.answer(QStringLiteral("exchangerates/tables/A/2024-01-03/2024-01-04/"), recordedAnswer("malformed.json"));
    server.answer(QStringLiteral("exchangerates/tables/B/2024-01-03/2024-01-04/"),
                  recordedAnswer("table_b.json").replace("2024-01-03", "2024-01-04"));
    server.answer(QStringLiteral("exchangerates/tables/C/2024-01-03/2024-01-04/"),
                  R"([{"table":"C","no":"002/C/NBP/2024","effectiveDate":"2024-01-03","rates":[{"code":"USD","bid":3.95,"ask":4.03}]},)"
                  R"({"table":"C","no":"003/C/NBP/2024","effectiveDate":"2024-01-04","rates":[{"code":"USD","bid":3.95,"ask":4.03}]}])");
    NbpDownloader fetcher = downloader();
    fetcher.DownloadNbpTables(day("2024-01-03"), day("2024-01-04"));

    EXPECT_EQ(told(fetcher), QStringLiteral("Zapisano tabel NBP: 1. Pozostałych nie pobrano:\n"
                                            "Nie zapisano tabel A z okresu od 2024-01-03 do 2024-01-04. Niepoprawna "
                                            "odpowiedź serwera NBP: niepoprawny kurs \"mid\" waluty EUR\n"
                                            "Nie zapisano tabeli C 002/C/NBP/2024 z dnia 2024-01-03: brak tabeli A z tego dnia.\n"
                                            "Nie zapisano tabeli C 003/C/NBP/2024 z dnia 2024-01-04: brak tabeli A z tego dnia."));
    EXPECT_EQ(storedRows(), 2); // table B's two currencies
}

// "Anuluj" while table B is awaited: table A's two tables are stored and counted.
TEST_F(NbpDownloadToldTest, AnulujAfterSomeTablesWereStoredSaysHowManyWere)
{
    // A is answered at once and B slowly, so the listing of A's tables can exist while B is still
    // awaited.
    server.answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-05/"), recordedAnswer("table_a.json"));
    server.answer(QStringLiteral("exchangerates/tables/B/2024-01-04/2024-01-05/"), recordedAnswer("table_b.json"),
                  test::FakeNbpServer::Pace::Slow);
    const QString listing = QDir(results.path()).filePath(QStringLiteral("last_download.json"));
    // The waiter polls every 20 ms until the listing file appears, the process ends or the
    // deadline expires, then reports Cancelled. This places "Anuluj" after table A was written.
    const core::ProcessWaiter previous =
        core::SetProcessWaiter([&](QProcess &process, const QString &, const QDeadlineTimer &deadline) {
            while (!QFile::exists(listing) && process.state() != QProcess::NotRunning && !deadline.hasExpired())
                process.waitForFinished(20);
            return core::ProcessEnd::Cancelled;
        });
    NbpDownloader fetcher = downloader();
    fetcher.DownloadNbpTables(day("2024-01-04"), day("2024-01-05"));
    // The previous waiter is restored so the cancelling one reaches no later run.
    core::SetProcessWaiter(previous);

    EXPECT_EQ(told(fetcher), QStringLiteral("Zapisano tabel NBP: 2. Pozostałych nie pobrano:\nPobieranie przerwane przez "
                                            "użytkownika. Tabele zapisane przed przerwaniem pozostają w bazie."));
    EXPECT_EQ(fetcher.LastNbpDownloadResult().Tables.Dates(), (QStringList{"2024-01-04", "2024-01-05"}));
    // Six rows come from table A's two tables. Nothing of table B was stored before the cancel.
    EXPECT_EQ(storedRows(), 6);
}

// ---- the value-threshold rule downloads through the downloader -----------

class NbpThresholdDownloadTest : public test::ServerDatabaseTest {};

TEST_F(NbpThresholdDownloadTest, AnsweringYesDownloadsTheCurrentTableAndAppliesItsRate)
{
    test::FakeNbpServer server;
    // The path without dates is the one the current-table run asks for, the run that passes no
    // period flags.
    server.answer(QStringLiteral("exchangerates/tables/A/"),
                  readFile(QStringLiteral(WX_SOURCE_DIR "/tests/trading/rates/nbp/current_a.json")));
    QTemporaryDir results;
    NbpDownloader downloader(NbpDownloader::For(serverInfo(database->params()), QStringLiteral(WX_NBP_DOWNLOADER), results.path(), server.address()));

    core::AttachedDatabase service(database->attach());
    QTemporaryDir appDir;
    core::TAppParams settings(appDir.path());
    // Mode 2 with the same 15,000 EUR threshold. Here an over-limit purchase leads to registration
    // once both questions are answered yes.
    settings.Param(core::param::kValueAlertMode).SetAsInteger(2);
    settings.Param(core::param::kValueAlertThreshold).SetAsFloat(15000);
    settings.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
    PinnedRegionalSettings regional;
    ScriptedMessages scripted;
    // The answers are consumed in order: the first agrees to download the table, the second to go
    // on with the registration.
    scripted.answer(kMrYes); // download the table
    scripted.answer(kMrYes); // go on with the registration
    QStringList notices;
    // The download callback runs the real downloader for the current table and reports its
    // success. The notice callback records the text and then runs the work at once, so the
    // download happens inside the notice.
    const quint8 result = CheckTransactionThreshold(
        *Money::parse(QStringLiteral("70000")), service.GetSqlHelper(), settings,
        [&] {
            downloader.DownloadCurrentNbpTable();
            return downloader.LastNbpDownloadResult().Success;
        },
        [&](const QString &text, const std::function<void()> &work) {
            notices << text;
            work();
        });
    EXPECT_TRUE(downloader.LastNbpDownloadResult().Success) << qPrintable(downloader.LastNbpDownloadResult().ErrorMessage);
    // Exactly one notice was shown, and it was the one for the table download.
    EXPECT_EQ(notices, QStringList{QStringLiteral("Pobieram tabelę NBP")});
    // 15,000 EUR at the newest table's 4.3571 is 65,356.50 PLN: 70,000 needs registering.
    EXPECT_EQ(result, kThresholdRegister);
}

} // namespace
