/*
 * Tests PrintTextReport and PrintTextDocument with a RecordingReport that logs every setter it
 * receives into one text block for each print or preview. The fixture loads the parameters from a
 * test database, swaps in a scripted printer list and installs the printer selection window. Each
 * test sets parameters, then runs the routine either inside runWithoutWindow or next to a scripted
 * modal window. It then compares the recorded block with one built by job(), or checks the
 * dialog's fields and the saved setting.
 */
#include "src/printing/TextPrinting.h"

#include "printing/ScopedPrinterList.h"
#include "lib/base/Exceptions.h"
#include "lib/base/PolishLetters.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/PrinterChoice.h"
#include "src/printing/ui/TPrinterSelectionForm.h"
#include "src/printing/ITextReport.h"
#include "src/printing/RequirePrinter.h"

#include "support/DatabaseTest.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// A report that writes down the steps of its run and what it was printed or
// previewed with.
class RecordingReport : public ITextReport {
public:
    // The recorded name is whatever RequirePrinter returns, not the argument as passed. A setting
    // typed as "kasa-epson" is therefore expected back as "Kasa-Epson".
    void SetPrinterName(const QString &name) override { m_printer = RequirePrinter(name); }
    void SetPrinterSetting(int settingCode) override { printerSetting = settingCode; }
    void SetTitle(const QString &title) override { m_title = title; }
    void SetNoFeed(bool noFeed) override { m_noFeed = noFeed; }
    void SetFeedLines(int count) override { m_feedLines = count; }
    void SetReverseFeed(int amount) override { m_reverseFeed = amount; }
    void SetTextMode(bool textMode) override { m_textMode = textMode; }
    bool TextMode() const override { return m_textMode; }
    // Only SetParams and BuildReport go to steps, so an empty steps list proves the routine
    // skipped both.
    void SetParams(const QVariant &params) override { steps << QStringLiteral("SetParams ") + params.toStringList().join(','); }
    void BuildReport() override { steps << QStringLiteral("BuildReport"); }
    // withForm lets a test pick the form path for documents (see the test of a document with a
    // report form).
    bool HasReportForm() const override { return withForm; }
    void Print() override { record(QStringLiteral("Print")); }
    void Preview() override { record(QStringLiteral("Preview")); }

    QStringList lines{QStringLiteral("Kurs EUR 4,3210"), QStringLiteral("Kurs USD 3,9876")};
    QStringList steps;
    bool withForm = false;
    int printerSetting = 0;
    // Empty when nothing was printed or previewed; the tests that cancel or fail rely on this.
    QString ran; // one block for each print or preview

private:
    // Writes the printer's global code page as it is at the moment of the print. This shows the
    // code page was set before Print or Preview ran. The layout matches job() exactly, so a whole
    // block can be compared as one string.
    void record(const QString &what)
    {
        ran += QStringLiteral("--- %1 \"%2\" printer=\"%3\" textMode=%4 noFeed=%5 feedLines=%6 reverseFeed=%7 codePage=%8\n")
                   .arg(what, m_title, m_printer)
                   .arg(int(m_textMode))
                   .arg(int(m_noFeed))
                   .arg(m_feedLines)
                   .arg(m_reverseFeed)
                   .arg(currentPrinterCodePage())
            + lines.join(QLatin1Char('\n')) + QStringLiteral("\n--- end\n");
    }

    QString m_printer;
    QString m_title;
    bool m_textMode = true;
    bool m_noFeed = false;
    int m_feedLines = 0;
    int m_reverseFeed = 0;
};

// The fields depend on each other in declaration order: params takes dir's path, so dir must be
// declared first.
class TextPrintingTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        params.LoadAll(*service);
        // The printer code page is global; it is saved here and put back in TearDown so one test's
        // setting cannot leak into the next.
        m_savedCodePage = currentPrinterCodePage();
        // Without this, a missing printer would have no window to ask through. The chooser reset
        // in TearDown undoes any chooser a test put in.
        InstallPrinterSelectionWindow();
    }
    void TearDown() override
    {
        SetPrinterChooser({});
        setCurrentPrinterCodePage(m_savedCodePage);
    }

    void set(int code, const char *text) { params.Param(code).SetAsString(QString::fromUtf8(text)); }
    void set(int code, int number) { params.Param(code).SetAsInteger(number); }
    void set(int code, bool on) { params.Param(code).SetAsBoolean(on); }

    // Runs the routine; a window it opens is a failure and is closed.
    void runWithoutWindow(const std::function<void()> &routine)
    {
        withModalWindow(
            [](QWidget *window) {
                ADD_FAILURE() << "unexpected window " << window->windowTitle().toStdString();
                window->close();
            },
            [&] {
                routine();
                return 0;
            });
    }

    // Setting 19 as the database holds it for this workstation.
    QString storedReportPrinter()
    {
        return service->GetSqlHelper()
            .SelectValue(QStringLiteral("select PARVALUE from PARAMS where PARID = 19 and LOCAL = 0"))
            .toString();
    }

    // settings is pasted in as one string, from textMode through codePage, in the same order
    // record writes it.
    static QString job(const char *what, const char *title, const char *printer, const char *settings,
                       const QStringList &lines)
    {
        return QStringLiteral("--- %1 \"%2\" printer=\"%3\" %4\n").arg(QString::fromLatin1(what), QString::fromUtf8(title),
                                                                   QString::fromLatin1(printer), QString::fromLatin1(settings))
            + lines.join(QLatin1Char('\n')) + QStringLiteral("\n--- end\n");
    }

    QTemporaryDir dir;
    std::unique_ptr<AttachedDatabase> service;
    TAppParams params{dir.path()};
    // "Biuro HP" is the system default; it is also the printer used when the report printer
    // setting is empty.
    ScopedPrinterList printers{{QStringLiteral("Kasa-Epson"), QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    ScriptedMessages messages;
    RecordingReport report;

private:
    int m_savedCodePage = 0;
};

// The fifth argument true skips SetParams and BuildReport, which is why steps stays empty. The
// last two arguments false give a Print with noFeed=0.
TEST_F(TextPrintingTest, AReportGoesToTheInstalledReportPrinterWithTheReportSettings)
{
    set(param::kReportPrinter, "kasa-epson");
    set(param::kReportEncoding, kCodePageMazovia);
    set(param::kReportFeedLines, 3);
    set(param::kReportReverseFeed, 120);
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Tabela kursów"), QVariant(), true, false, false); });
    EXPECT_EQ(report.ran, job("Print", "Tabela kursów", "Kasa-Epson",
                                 "textMode=1 noFeed=0 feedLines=3 reverseFeed=120 codePage=1", report.lines));
    EXPECT_TRUE(report.steps.isEmpty());
    EXPECT_EQ(currentPrinterCodePage(), int(kCodePageMazovia));
    // The report keeps which setting named its printer, so a later print from its preview goes to
    // the same printer.
    EXPECT_EQ(report.printerSetting, param::kReportPrinter) << "the preview prints there again";
}

TEST_F(TextPrintingTest, WithoutAReportPrinterTheSystemsDefaultPrinterIsUsed)
{
    set(param::kReportPrinter, "");
    // The sixth argument turns on noFeed and the last one asks for a Preview instead of a Print.
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, true, true); });
    EXPECT_EQ(report.ran, job("Preview", "Raport", "Biuro HP",
                                 "textMode=1 noFeed=1 feedLines=0 reverseFeed=0 codePage=0", report.lines));
    EXPECT_EQ(params.Param(param::kReportPrinter).GetAsString(), QString()) << "the setting stays empty";
}

// The fifth argument is false and a parameter list is given, so SetParams runs before BuildReport.
// Both run before the Preview is recorded.
TEST_F(TextPrintingTest, TheParametersAndTheBuildPrecedeThePrintUnlessLeftOut)
{
    set(param::kReportPrinter, "Kasa-Epson");
    runWithoutWindow([&] {
        PrintTextReport(params, report, QStringLiteral("Obroty"), QStringList({"2024-03-01", "2024-03-31"}), false, false,
                        true);
    });
    EXPECT_EQ(report.steps, QStringList({"SetParams 2024-03-01,2024-03-31", "BuildReport"}));
    EXPECT_TRUE(report.ran.startsWith(QStringLiteral("--- Preview \"Obroty\"")));
}

// The window shows the configured name that was not found and preselects "Kasa-Epson", the first
// installed printer. Index 1 picks "Biuro HP". Clicking select must update params and write the
// choice to the database before the print.
TEST_F(TextPrintingTest, AMissingReportPrinterIsChosenInTheDialogAndSavedAtOnce)
{
    set(param::kReportPrinter, "Stara drukarka");
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<TPrinterSelectionForm *>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->lblPrinterName()->text(), QStringLiteral("Stara drukarka"));
            EXPECT_EQ(form->SelectedPrinter(), QStringLiteral("Kasa-Epson"));
            form->cbxPrinters()->setCurrentIndex(1);
            form->btnSelectPrinter()->click();
        },
        [&] {
            PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false);
            return 0;
        });
    EXPECT_EQ(params.Param(param::kReportPrinter).GetAsString(), QStringLiteral("Biuro HP"));
    EXPECT_EQ(storedReportPrinter(), QStringLiteral("Biuro HP"));
    EXPECT_TRUE(report.ran.startsWith(QStringLiteral("--- Print \"Raport\" printer=\"Biuro HP\"")));
}

// The choice is whatever the window layer installed: it gets the configured
// name, and without one a missing printer ends the report.
TEST_F(TextPrintingTest, AMissingReportPrinterGoesThroughTheInstalledChoice)
{
    set(param::kReportPrinter, "Stara drukarka");
    // A chooser that returns false is taken as no choice, so the report is not printed.
    QStringList asked;
    SetPrinterChooser([&](TAppParams &, const QString &name, bool) {
        asked << name;
        return false;
    });
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false); });
    EXPECT_EQ(asked, QStringList({"Stara drukarka"}));

    // With no chooser, the missing printer ends the report without any window.
    SetPrinterChooser({});
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false); });
    EXPECT_EQ(report.ran, QString()) << "nothing printed";
}

// Cancel is pressed before SetParams and BuildReport run, even though parameters were given. So
// the dialog is shown before the report is built, and cancelling leaves the setting as it was.
TEST_F(TextPrintingTest, ThePrintDialogSettingAsksEvenForAnInstalledPrinterAndCancelPrintsNothing)
{
    set(param::kReportPrinter, "Kasa-Epson");
    set(param::kShowPrintDialog, true);
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<TPrinterSelectionForm *>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->SelectedPrinter(), QStringLiteral("Kasa-Epson"));
            form->btnCancel()->click();
        },
        [&] {
            PrintTextReport(params, report, QStringLiteral("Raport"), QStringList({"a"}), false, false, false);
            return 0;
        });
    EXPECT_EQ(report.ran, QString());
    EXPECT_TRUE(report.steps.isEmpty());
    EXPECT_EQ(params.Param(param::kReportPrinter).GetAsString(), QStringLiteral("Kasa-Epson"));
}

TEST_F(TextPrintingTest, WithNoPrinterAtAllTheDialogOffersNothingToChoose)
{
    set(param::kReportPrinter, "");
    // Both the list and the default are cleared, so the dialog has no printer to offer.
    printers.printers.clear();
    printers.defaultPrinter.clear();
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<TPrinterSelectionForm *>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->btnSelectPrinter()->isEnabled());
            form->btnCancel()->click();
        },
        [&] {
            PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false);
            return 0;
        });
    EXPECT_EQ(report.ran, QString());
}

// The report printer is set to "Biuro HP" to show that a document ignores it and goes to the
// document printer. The last argument true gives a Print.
TEST_F(TextPrintingTest, ADocumentGoesToTheDocumentPrinterWithTheDocumentSettings)
{
    set(param::kDocumentPrinter, "Kasa-Epson");
    set(param::kDocumentCodePage, kCodePageIso8859_2);
    set(param::kDocumentFeedLines, 2);
    set(param::kDocumentReverseFeed, 40);
    set(param::kReportPrinter, "Biuro HP");
    // The legacy flag only switches text mode off; the other recorded settings stay the same in
    // both cases, including noFeed=1.
    const struct {
        bool legacy90;
        const char *settings;
    } cases[] = {
        {false, "textMode=1 noFeed=1 feedLines=2 reverseFeed=40 codePage=4"},
        {true, "textMode=0 noFeed=1 feedLines=2 reverseFeed=40 codePage=4"},
    };
    for (const auto &c : cases) {
        // ran grows with each run, so it is cleared to compare one block per case.
        report.ran.clear();
        set(param::kLegacyReceiptFlag90, c.legacy90);
        runWithoutWindow([&] { PrintTextDocument(params, report, QStringLiteral("Wydruk dokumentu"), false, true); });
        EXPECT_EQ(report.ran, job("Print", "Wydruk dokumentu", "Kasa-Epson", c.settings, report.lines)) << c.legacy90;
    }
    EXPECT_TRUE(report.steps.isEmpty()) << "the caller builds a document";
    EXPECT_EQ(report.printerSetting, param::kDocumentPrinter) << "the preview prints there again";
}

TEST_F(TextPrintingTest, ADocumentWithAReportFormIsPreviewedThroughTheForm)
{
    set(param::kDocumentPrinter, "Biuro HP");
    report.withForm = true;
    // Both flags false give a Preview. The recorded title is empty, so the title passed in does
    // not reach the report on this path.
    runWithoutWindow([&] { PrintTextDocument(params, report, QStringLiteral("Dowód"), false, false); });
    EXPECT_TRUE(report.ran.startsWith(QStringLiteral("--- Preview \"\" printer=\"Biuro HP\"")));
}

// Unlike a report, a missing document printer opens no selection window. It shows one message and
// throws SilentAbort before anything is printed.
TEST_F(TextPrintingTest, AMissingDocumentPrinterEndsTheOperation)
{
    set(param::kDocumentPrinter, "Drukarka paragonów");
    EXPECT_THROW(PrintTextDocument(params, report, QStringLiteral("Wydruk dokumentu"), false, false), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie Drukarka paragonów"));
    EXPECT_EQ(report.ran, QString());
}

} // namespace
