// The NBP windows on the offscreen platform: the rate window's NBP page and the
// NBP tables window, over stored fixings and a recording stand-in for the
// downloads.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/TDatabaseInfo.h"
#include "src/core/helpers/ui/ProcessWaitForm.h"
#include "src/trading/rates/nbp/NbpDownloader.h"
#include "src/trading/rates/nbp/INbpDownloads.h"
#include "src/trading/rates/nbp/ui/NbpDownloadPanel.h"
#include "src/trading/rates/nbp/ui/NbpTablePage.h"
#include "src/trading/rates/nbp/ui/TNbpTablesForm.h"
#include "platform/db/RowSetModel.h"
#include "support/DatabaseTest.h"
#include "trading/rates/nbp/RecordingNbpDownloads.h"
#include "support/ScopedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/HangLimit.h"
#include "support/ModalWindows.h"
#include "support/TemporaryApplicationSupport.h"
#include "support/TestFiles.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>

using namespace wx;
using namespace wx::trading;

namespace {

// Parses an ISO date such as "2024-02-29"; a malformed text gives an invalid QDate, so a date
// comparison fails instead of silently passing.
QDate day(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

using RecordingDownloads = test::RecordingNbpDownloads;

// Every test starts from two fixing sources and four stored fixings, plus a recording downloads
// object whose result reports success until a test replaces it.
class NbpWindowsTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Two sources let the tests tell the NBP rows (source 2) from the others: the CHF fixing
        // of source 1 must stay off the NBP page but shows in the tables window, which lists every
        // source.
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'Inne')");
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (2, 'NBP')");
        // 2024-02-29 gets two NBP fixings and one other, 2024-03-01 one NBP fixing, so the tables
        // window lists exactly two dates, newest first.
        fixing(2, "USD", "2024-02-29", "3.9803");
        fixing(2, "EUR", "2024-02-29", "4.3191");
        fixing(1, "CHF", "2024-02-29", "4.5");
        fixing(2, "EUR", "2024-03-01", "4.3101");
        // Only Success is set here; tests that need a failure or a partial result assign a fresh
        // result first, which drops this flag as well.
        downloads.result.Success = true;
    }
    // The rate goes into the SQL unquoted, so it must be a decimal literal with a dot, such as
    // "3.9803"; currency and date are quoted. The `during` hooks also call this to store what a
    // real download would.
    void fixing(int source, const char *currency, const char *date, const char *rate)
    {
        exec(QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
                            " values (%1, '%2', '%3', 1, %4)")
                 .arg(source)
                 .arg(QLatin1String(currency), QLatin1String(date), QLatin1String(rate)));
    }
    // Collects one column's display texts from top to bottom, so a comparison checks both the
    // contents and the row order.
    static QStringList column(const db::RowSetModel &model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    TemporaryApplicationSupport folders;
    // The expected texts such as "4,3191" rely on the decimal comma these scoped regional settings
    // give.
    ScopedRegionalSettings regional;
    // Takes the message boxes instead of showing them; count() and last() tell what the windows
    // reported.
    ScriptedMessages scripted;
    // The windows read through this connection to the fixture's database, so rows inserted with
    // exec, even while a download runs, are expected to show in them.
    core::AttachedDatabase service{database.attach()};
    RecordingDownloads downloads;
};

TEST_F(NbpWindowsTest, TheRatePageShowsTheNbpTableOfTheChosenDate)
{
    NbpTablePage page(service, day("2024-02-29"));
    // The page keeps one model and refills it when the date changes, so this reference is still
    // read after each setDate below.
    const db::RowSetModel &model = *page.Model();
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data tabeli"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Waluta"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kurs średni"));
    // Only the NBP's rows, by currency.
    EXPECT_EQ(column(model, 1), (QStringList{"EUR", "USD"}));
    // Rates come out with the decimal comma, in currency order: EUR before USD.
    EXPECT_EQ(column(model, 2), (QStringList{"4,3191", "3,9803"}));
    EXPECT_EQ(column(model, 0).value(0), QStringLiteral("2024-02-29"));

    page.edNBPTabDate()->setDate(day("2024-03-01"));
    EXPECT_EQ(column(model, 1), QStringList{"EUR"});
    // 2024-03-02 has no fixing at all, so the earlier rows must be gone, not kept.
    page.edNBPTabDate()->setDate(day("2024-03-02"));
    EXPECT_EQ(model.rowCount(), 0);
    // Without downloads the buttons are off.
    EXPECT_FALSE(page.Panel()->Button(NbpDownloadButton::CurrentTable)->isEnabled());
}

TEST_F(NbpWindowsTest, ThePagesButtonsDownloadAndShowTheDateTheyName)
{
    NbpTablePage page(service, day("2024-03-01"));
    page.SetDownloads(&downloads);
    // The panel's clock is pinned at 2024-03-10, so the previous month is February 2024, which in
    // a leap year runs 2024-02-01 to 2024-02-29.
    page.Panel()->SetToday([] { return day("2024-03-10"); });
    bool buttonsOffDuring = false;
    // Runs inside the download call: it records whether both buttons are off while the call lasts,
    // and stores a GBP fixing as the downloader would.
    downloads.during = [&] {
        buttonsOffDuring = !page.Panel()->Button(NbpDownloadButton::TodaysTable)->isEnabled()
                           && !page.Panel()->btnPeriod()->isEnabled();
        fixing(2, "GBP", "2024-02-29", "5.0392");
    };

    page.Panel()->Button(NbpDownloadButton::PreviousMonth)->click();
    EXPECT_EQ(downloads.calls, QStringList{"2024-02-01 2024-02-29"});
    EXPECT_TRUE(buttonsOffDuring);
    EXPECT_TRUE(page.Panel()->Button(NbpDownloadButton::TodaysTable)->isEnabled());
    // After the period download the page shows its last day, 2024-02-29, and reads it again, so
    // the GBP row stored during the call appears.
    EXPECT_EQ(page.edNBPTabDate()->date(), day("2024-02-29"));
    EXPECT_EQ(column(*page.Model(), 1), (QStringList{"EUR", "GBP", "USD"})) << "the table is read again";
    EXPECT_EQ(scripted.count(), 0);

    // The current table: the newest date it stored is shown.
    downloads.during = {};
    // The result lists one stored table dated 2024-03-01; the page is expected to jump to that
    // date.
    downloads.result.Tables.Add({QStringLiteral("043/A/NBP/2024"), QStringLiteral("2024-03-01"), QStringLiteral("A")});
    page.Panel()->Button(NbpDownloadButton::CurrentTable)->click();
    EXPECT_EQ(page.edNBPTabDate()->date(), day("2024-03-01"));

    // A failure is told and the shown date stays.
    downloads.result = {};
    downloads.result.ErrorMessage = QStringLiteral("Serwer NBP nie odpowiedział");
    page.Panel()->Button(NbpDownloadButton::TodaysTable)->click();
    ASSERT_EQ(scripted.count(), 1);
    // The heading, a space and a line break come before the downloader's own error text.
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie pobrano tabel NBP \nSerwer NBP nie odpowiedział"));
    // The date still shown is the 2024-03-01 chosen by the current-table step above.
    EXPECT_EQ(page.edNBPTabDate()->date(), day("2024-03-01"));
}

TEST_F(NbpWindowsTest, ThePagesPeriodIsLimitedToNinetyThreeDaysAndAReversedOneDownloadsNothing)
{
    NbpTablePage page(service, day("2024-03-01"));
    page.SetDownloads(&downloads);
    NbpDownloadPanel &panel = *page.Panel();

    panel.edFrom()->setDate(day("2024-01-01"));
    // 2024-01-01 to 2024-04-03 counts 31 + 29 + 31 + 3 = 94 days, one over the limit of 93.
    panel.edTo()->setDate(day("2024-04-03")); // 94 days
    panel.btnPeriod()->click();
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text,
              QStringLiteral("Maksymalny jednorazowy okres pobierania nie może być większy niż 93 dni."));
    // The end is cut back by one day to 2024-04-02 and, after the message, the shortened period is
    // still downloaded.
    EXPECT_EQ(panel.edTo()->date(), day("2024-04-02"));
    EXPECT_EQ(downloads.calls, QStringList{"2024-01-01 2024-04-02"});

    panel.edFrom()->setDate(day("2024-05-01"));
    // A reversed period: the end lies before the start.
    panel.edTo()->setDate(day("2024-04-01"));
    panel.btnPeriod()->click();
    // The end is moved up to the start, and no second download is made: the count stays at 1.
    EXPECT_EQ(panel.edTo()->date(), day("2024-05-01"));
    EXPECT_EQ(downloads.calls.size(), 1);
}

TEST_F(NbpWindowsTest, TheTablesWindowListsTheDatesAndShowsTheChosenTable)
{
    // The window opens on the newest stored date, 2024-03-01, and shows its table at once.
    TNbpTablesForm form(service, &downloads);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabele kursów NBP"));
    EXPECT_EQ(column(*form.DatesModel(), 0), (QStringList{"2024-03-01", "2024-02-29"}));
    EXPECT_EQ(form.lbTitle()->text(), QStringLiteral("Tabela z dnia 2024-03-01"));
    EXPECT_EQ(column(*form.TableModel(), 0), QStringList{"EUR"});

    // Choosing the second row selects 2024-02-29, which changes both the title and the table.
    form.gdDates()->setCurrentIndex(form.DatesModel()->index(1, 0));
    EXPECT_EQ(form.lbTitle()->text(), QStringLiteral("Tabela z dnia 2024-02-29"));
    // Every source, by currency.
    EXPECT_EQ(column(*form.TableModel(), 0), (QStringList{"CHF", "EUR", "USD"}));
    EXPECT_EQ(column(*form.TableModel(), 1), (QStringList{"1", "1", "1"}));
    // CHF, stored as 4.5, shows as "4,50" while the NBP rates keep their four decimals; the middle
    // column is the PRICEDIV of 1 from fixing().
    EXPECT_EQ(column(*form.TableModel(), 2), (QStringList{"4,50", "4,3191", "3,9803"}));
}

TEST_F(NbpWindowsTest, TheTablesWindowReadsTheListAgainAfterADownload)
{
    TNbpTablesForm form(service, &downloads);
    // The fixing stored during the call is dated 2024-03-04, newer than both seeded dates, so it
    // heads the list once the list is read again.
    downloads.during = [&] { fixing(2, "EUR", "2024-03-04", "4.3200"); };
    form.Panel()->Button(NbpDownloadButton::TodaysTable)->click();
    EXPECT_EQ(downloads.calls.size(), 1);
    EXPECT_EQ(column(*form.DatesModel(), 0).value(0), QStringLiteral("2024-03-04"));

    // "Pobierz okres" is off while the end lies before the start.
    form.Panel()->edFrom()->setDate(day("2024-03-02"));
    form.Panel()->edTo()->setDate(day("2024-03-01"));
    // Here the window disables the period button instead of correcting the dates as the rate page
    // does on click.
    EXPECT_FALSE(form.Panel()->btnPeriod()->isEnabled());
    form.Panel()->edTo()->setDate(day("2024-03-02"));
    EXPECT_TRUE(form.Panel()->btnPeriod()->isEnabled());

    // Shown first, so that closing has a visible state to change.
    form.show();
    form.btnZamknij()->click();
    EXPECT_FALSE(form.isVisible());
}

// Runs `onMessage` when a message comes, before it is answered.
class MessagesSeenFromTheWindow : public ScriptedMessages {
public:
    // Runs the hook before the base class answers, so the hook sees the window exactly as it is
    // when the message appears.
    int present(const MessageRequest &request) override
    {
        if (onMessage)
            onMessage();
        return ScriptedMessages::present(request);
    }
    std::function<void()> onMessage;
};

TEST_F(NbpWindowsTest, TheTablesWindowShowsTheTablesStoredBeforeItTellsTheAnswerRefused)
{
    TNbpTablesForm form(service, &downloads);
    // A fresh result that both lists one stored table and carries an error: a partial success.
    downloads.result = {};
    downloads.result.Tables.Add({QStringLiteral("044/A/NBP/2024"), QStringLiteral("2024-03-04"), QStringLiteral("A")});
    downloads.result.ErrorMessage = QStringLiteral("Nie zapisano tabel B z dnia 2024-03-04. Odpowiedź serwera NBP "
                                                   "zawiera tabelę 001/B/NBP/2003 z dnia 2003-03-03, o który nie pytano.");
    downloads.during = [&] { fixing(2, "EUR", "2024-03-04", "4.3200"); };
    MessagesSeenFromTheWindow messages;
    QStringList datesShown;
    QString titleShown;
    // Snapshots the dates list and the title at the moment the message comes.
    messages.onMessage = [&] {
        datesShown = column(*form.DatesModel(), 0);
        titleShown = form.lbTitle()->text();
    };

    form.Panel()->Button(NbpDownloadButton::TodaysTable)->click();
    ASSERT_EQ(messages.count(), 1);
    // The heading counts the one table listed in the result, then the error text follows on its
    // own line.
    EXPECT_EQ(messages.last().text, QStringLiteral("Zapisano tabel NBP: 1. Pozostałych nie pobrano:\n")
                                        + downloads.result.ErrorMessage);
    // The new date is already listed and chosen before the cashier is told of the refused part.
    EXPECT_EQ(datesShown, (QStringList{"2024-03-04", "2024-03-01", "2024-02-29"}));
    EXPECT_EQ(titleShown, QStringLiteral("Tabela z dnia 2024-03-04"));
    EXPECT_TRUE(form.Panel()->Button(NbpDownloadButton::TodaysTable)->isEnabled());
}

TEST_F(NbpWindowsTest, AnulujInTheWaitingWindowStopsTheDownloaderAndCountsWhatItStored)
{
    // A downloader that never ends, after it listed the tables of the case; its
    // process id tells whether it was stopped.
    const struct {
        const char *name;
        const char *listing; // what it lists as stored, when anything
        const char *heading;
    } cases[] = {
        {"before any table was stored", nullptr, "Nie pobrano tabel NBP \n"},
        {"after a table was stored", R"([{"no":"044/A/NBP/2024","effectiveDate":"2024-03-04","table":"A"}])",
         "Zapisano tabel NBP: 1. Pozostałych nie pobrano:\n"},
    };
    // Each case gets its own messages, temporary folder and downloader, so nothing carries over
    // between them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        QTemporaryDir tools;
        // The script optionally writes the listing into the results folder, writes its process id
        // beside that folder, then waits for ten minutes.
        const QString program = tools.filePath(QStringLiteral("fetcher.sh"));
        QByteArray script = "#!/bin/sh\n";
        if (c.listing)
            script += QByteArray("echo '") + c.listing + "' > \"$WX_NBP_RESULT_FOLDER/last_download.json\"\n";
        // The id is written aside and renamed, so the test never reads half of it.
        script += "echo $$ > \"$WX_NBP_RESULT_FOLDER/../pid.new\"\n"
                  "mv \"$WX_NBP_RESULT_FOLDER/../pid.new\" \"$WX_NBP_RESULT_FOLDER/../pid\"\nexec sleep 600\n";
        test::writeFile(program, script);
        // Owner-only read, write and execute, so the downloader can start the script directly.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The address points at port 1 on the loopback; the script never contacts it.
        NbpDownloader downloader(NbpDownloader::For(core::TDatabaseInfo(), program,
                                                    tools.filePath(QStringLiteral("results")),
                                                    QStringLiteral("http://127.0.0.1:1/api/")));
        // The current waiter is cleared and the wait window installed, so waiting for the process
        // opens a modal ProcessWaitForm; the earlier waiter is put back after the case.
        const core::ProcessWaiter previous = core::SetProcessWaiter({});
        core::InstallProcessWaitWindow();
        TNbpTablesForm form(service, &downloader);
        form.show();

        bool buttonsOffDuring = false;
        // The second function clicks the button; the first gets the modal window that the click
        // opens.
        withModalWindow(
            [&](QWidget *window) {
                auto *wait = qobject_cast<core::ProcessWaitForm *>(window);
                ASSERT_NE(wait, nullptr);
                buttonsOffDuring = !form.Panel()->Button(NbpDownloadButton::TodaysTable)->isEnabled();
                // Cancel is clicked only after the pid file exists, so the listing, written before
                // it, is already on disk.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(tools.filePath(QStringLiteral("pid"))); },
                                            test::kHangLimitMs));
                wait->btnCancel()->click();
            },
            [&] {
                form.Panel()->Button(NbpDownloadButton::TodaysTable)->click();
                return 0;
            });
        // Restored before the assertions below, because a failing ASSERT returns from the loop
        // body and would skip this line.
        core::SetProcessWaiter(previous);

        EXPECT_TRUE(buttonsOffDuring);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.heading)
                                            + QStringLiteral("Pobieranie przerwane przez użytkownika. Tabele zapisane "
                                                             "przed przerwaniem pozostają w bazie."));
        // `exec sleep` keeps the shell's process id, so this id names the sleeping process that
        // Cancel has to stop.
        const pid_t pid = test::readFile(tools.filePath(QStringLiteral("pid"))).trimmed().toInt();
        ASSERT_GT(pid, 0);
        // Signal 0 sends nothing and only tests whether the process still exists; a non-zero
        // return means it is gone.
        EXPECT_NE(::kill(pid, 0), 0) << "the downloader still runs";
        EXPECT_TRUE(form.Panel()->Button(NbpDownloadButton::TodaysTable)->isEnabled());
    }
}

} // namespace
