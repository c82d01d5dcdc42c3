// The report base: raw prints through the private CUPS queue (skipped without
// it), the lines drawn on a recording canvas, report forms and the preview.

#include "src/printing/TDefaultReport.h"

#include "CupsTestQueue.h"
#include "ScopedPrinterList.h"
#include "ScriptedReportWindows.h"
#include "TabularReportFixture.h"
#include "lib/base/Exceptions.h"
#include "lib/base/PolishLetters.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TZREscapes.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::printing;

namespace {

// Each test gets a fresh log, scripted messages, settings in a temporary directory and scripted
// report windows. SetUp puts reports in text mode with the Epson escape model and a 9-point
// Courier New font.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The printer code page is global state, so it is saved here and restored in TearDown.
        m_savedCodePage = currentPrinterCodePage();
        setCurrentPrinterCodePage(kCodePageWindows1250);
        // With graphic report printing off, new reports start in text mode, as the last test
        // shows.
        params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(false);
        params.Param(core::param::kPrinterEscapeModel).SetAsInteger(emEpson);
        params.Param(core::param::kTextPrinterFontName).SetAsString(QStringLiteral("Courier New"));
        params.Param(core::param::kTextPrinterFontSize).SetAsInteger(9);
    }
    void TearDown() override { setCurrentPrinterCodePage(m_savedCodePage); }

    // A report of ready lines on `printer`.
    std::unique_ptr<TDefaultReport> report(const QStringList &lines, const QString &printer)
    {
        // Reports read the settings when constructed, so any setting a test changes must be set
        // before calling this.
        auto made = std::make_unique<TDefaultReport>(params);
        made->Lines() = lines;
        // SetPrinterName already checks the printer and can throw SilentAbort, as the last PDF
        // case shows.
        made->SetPrinterName(printer);
        made->SetTitle(QStringLiteral("Raport kasowy"));
        return made;
    }

    TemporaryAppLog log;
    ScriptedMessages messages;
    QTemporaryDir dir;
    // Declared after `dir`, whose path it is built from; members are constructed in declaration
    // order.
    core::TAppParams params{dir.path()};
    ScriptedReportWindows windows;

private:
    int m_savedCodePage = 0;
};

// Raw prints on the test run's CUPS queue.
class RawReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        // Raw prints need the private CUPS queue; without it, the test is skipped.
        if (!cups.available())
            GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
        ReportTest::SetUp();
    }

    // Prints and returns how many jobs the queue got.
    int print(TDefaultReport &report)
    {
        // Counts the queue's jobs before printing, so the result is only the jobs this print
        // added.
        const int before = cups.jobCount();
        report.Print();
        return cups.jobsSince(before);
    }

    CupsTestQueue cups;
    // Built after `cups`, whose queue it names. Brak-kolejki is listed as a printer but has no
    // CUPS queue, which the missing-queue tests rely on.
    ScopedPrinterList printers{{cups.queue, QStringLiteral("Brak-kolejki")}, cups.queue};
};

TEST_F(RawReportTest, TheLinesGoRawInTheCodePageAfterThePitchCodesAsTheGoldenFile)
{
    // Overrides the code page SetUp chose, so the Polish letters are encoded in 852 as the golden
    // file expects.
    setCurrentPrinterCodePage(kCodePage852);
    // The lines are one with trailing spaces, one with Polish letters, an empty one and one of 97
    // characters. By the next test's table, that length falls in the 97–137 band for Epson.
    auto printed = report({QStringLiteral("Kantor Pod Zegarem   "), QStringLiteral("Zażółć gęślą jaźń"),
                           QString(), QStringLiteral("§") + QString(96, QLatin1Char('-'))},
                          cups.queue);
    EXPECT_EQ(print(*printed), 1) << "no feed and no reverse asked for";
    EXPECT_EQ(cups.waitForOutput(core::golden("raw-report-852.bin")), core::golden("raw-report-852.bin"));
    // One step for each of the four lines, then the progress closes.
    EXPECT_EQ(windows.events, QStringList({"progress", "step", "step", "step", "step", "progress closed"}));
    EXPECT_TRUE(log.texts().contains(QStringLiteral("Printing on ") + cups.queue)) << log.texts().join('\n').toStdString();
}

TEST_F(RawReportTest, ThePitchCodesFollowTheLongestLineAndTheModel)
{
    struct Case {
        int model;
        int longest;
        QByteArray codes;
    };
    // For Epson, the codes change between 80 and 81, 96 and 97, and 137 and 138. The no-escape
    // model and the Panasonic model send none, and the HP model sends its own codes at 81.
    const Case cases[] = {
        {emEpson, 0, "\x1bP\x12"},   {emEpson, 80, "\x1bP\x12"},  {emEpson, 81, "\x1bM\x12"},
        {emEpson, 96, "\x1bM\x12"},  {emEpson, 97, "\x1bP\x0f"},  {emEpson, 137, "\x1bP\x0f"},
        {emEpson, 138, "\x1bM\x0f"}, {emNone, 138, ""},           {emPanasonicE708, 138, ""},
        {emHPLaserJet, 81, "\x1b(s10H"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", longest line " << c.longest);
        // The output file is removed before each case, so the wait reads only this case's output.
        QFile::remove(cups.output);
        params.Param(core::param::kPrinterEscapeModel).SetAsInteger(c.model);
        // A short line next to one of the wanted length shows that the longest line picks the
        // codes; with zero, no lines are printed at all.
        const QStringList lines = c.longest ? QStringList({QStringLiteral("x"), QString(c.longest, u'x')}) : QStringList();
        auto printed = report(lines, cups.queue);
        print(*printed);
        // Each line is sent after the codes, ended by CR LF.
        const QByteArray expected =
            c.codes + (c.longest ? "x\r\n" + QByteArray(c.longest, 'x') + "\r\n" : QByteArray());
        EXPECT_EQ(cups.waitForOutput(expected), expected);
    }
}

TEST_F(RawReportTest, TheFeedLinesFollowInAJobOfTheirOwn)
{
    auto printed = report({QStringLiteral("Raport")}, cups.queue);
    // Three feed lines go as a second job of three CR LF pairs. No reverse feed was set, so no
    // prompt appears.
    printed->SetFeedLines(3);
    EXPECT_EQ(print(*printed), 2);
    EXPECT_EQ(cups.waitForOutput("\r\n\r\n\r\n"), QByteArray("\r\n\r\n\r\n"));
    EXPECT_FALSE(windows.events.contains(QStringLiteral("reverse?")));
}

TEST_F(RawReportTest, ThePaperGoesBackInChunksOf255WhenThePromptSaysSo)
{
    struct Case {
        int amount;
        bool answer;
        int jobs;
        QByteArray lastJob;
    };
    const QByteArray text("Raport\r\n");
    // Reverse amounts split into chunks of at most 255: 256 gives 255 then 1, and 600 gives 255,
    // 255 and the remaining 90. A no answer drops the reverse job, so the last job is the text
    // itself.
    const Case cases[] = {
        {255, true, 2, QByteArray("\x1bj\xff")},
        {256, true, 2, QByteArray("\x1bj\xff\x1bj\x01")},
        {600, true, 2, QByteArray("\x1bj\xff\x1bj\xff\x1bjZ")},
        {600, false, 1, text},
    };
    // With no escape model, the text job is exactly the line and its CR LF.
    params.Param(core::param::kPrinterEscapeModel).SetAsInteger(emNone);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.answer ? " yes" : " no"));
        QFile::remove(cups.output);
        windows.events.clear();
        windows.reverseAnswer = c.answer;
        auto printed = report({QStringLiteral("Raport")}, cups.queue);
        printed->SetReverseFeed(c.amount);
        EXPECT_EQ(print(*printed), c.jobs);
        EXPECT_EQ(cups.waitForOutput(c.lastJob), c.lastJob);
        // The prompt comes once per print, whatever the amount or the answer.
        EXPECT_EQ(windows.events.count(QStringLiteral("reverse?")), 1);
    }
}

TEST_F(RawReportTest, NoFeedLeavesOutTheFeedAndTheReversePrompt)
{
    auto printed = report({QStringLiteral("Raport")}, cups.queue);
    printed->SetFeedLines(3);
    printed->SetReverseFeed(600);
    // NoFeed drops the feed job and the reverse prompt, leaving only the text job.
    printed->SetNoFeed(true);
    EXPECT_EQ(print(*printed), 1);
    EXPECT_FALSE(windows.events.contains(QStringLiteral("reverse?")));
}

// The list knows this name but CUPS does not. The progress is hidden, the printer settings open
// and the print ends in SilentAbort. Neither the text, the feed nor the reverse reaches the queue.
TEST_F(RawReportTest, AQueueThatDoesNotExistOpensThePrinterSettingsAndNothingElseHappens)
{
    auto printed = report({QStringLiteral("Raport")}, QStringLiteral("Brak-kolejki"));
    printed->SetFeedLines(3);
    printed->SetReverseFeed(600);
    const int jobs = cups.jobCount();
    EXPECT_THROW(printed->Print(), SilentAbort);
    EXPECT_EQ(cups.jobCount(), jobs);
    EXPECT_EQ(windows.events, QStringList({"progress", "step", "progress hidden", "printer setup", "progress closed"}));
    EXPECT_EQ(messages.count(), 0);
}

// After a save the missing queue is the caller's to tell, with what was saved:
// no printer settings open in the middle of it.
TEST_F(RawReportTest, AfterASaveAQueueThatDoesNotExistGoesToTheCaller)
{
    auto printed = report({QStringLiteral("Raport")}, QStringLiteral("Brak-kolejki"));
    const int jobs = cups.jobCount();
    {
        // While this scope lives, print failures go to the caller: Print throws
        // PrinterNotFoundError instead of opening the printer settings.
        const core::PrintFailuresToCaller afterSave;
        EXPECT_THROW(printed->Print(), core::PrinterNotFoundError);
    }
    EXPECT_EQ(cups.jobCount(), jobs);
    EXPECT_FALSE(windows.events.contains(QStringLiteral("printer setup")));
    EXPECT_EQ(messages.count(), 0);
}

// Nothing printed must not pass for printed: the refusal reaches the caller,
// which tells the user; the paper is neither fed nor reversed.
TEST_F(ReportTest, AnyOtherRefusalOfTheRawJobIsLoggedAndPassedOnWithoutFeed)
{
    ScopedPrinterList printers{{QStringLiteral("Kasa")}, QStringLiteral("Kasa")};
    core::SetCupsServer(QStringLiteral("127.0.0.1:1"));
    auto printed = report({QStringLiteral("Raport")}, QStringLiteral("Kasa"));
    printed->SetFeedLines(3);
    printed->SetReverseFeed(600);
    EXPECT_THROW(printed->Print(), core::RawPrintError);
    // Cleared again before the checks.
    core::SetCupsServer(QString());
    // One step for the one line, and no feed or reverse work after the refused job.
    EXPECT_EQ(windows.events, QStringList({"progress", "step", "progress closed"}));
    // The refusal is logged under InternalMatrixPrint and no message is shown; telling the user is
    // left to the caller.
    EXPECT_TRUE(log.texts().join('\n').contains(QStringLiteral("InternalMatrixPrint"))) << log.texts().join('\n').toStdString();
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RawReportTest, APausedQueueIsPassedOnAsSuchAndGetsNoJob)
{
    if (cups.pausedQueue.isEmpty())
        GTEST_SKIP() << "no paused queue (WX_CUPS_PAUSED_QUEUE) in this run";
    // A local list that shadows the fixture's. It includes the paused queue and, being made later,
    // is the one installed while the test runs.
    ScopedPrinterList printers{{cups.queue, cups.pausedQueue}, cups.queue};
    auto printed = report({QStringLiteral("Raport")}, cups.pausedQueue);
    printed->SetFeedLines(3);
    const int jobs = cups.pausedJobCount();
    // A paused queue is reported as PrinterPausedError, with no job added to that queue and no
    // printer settings opened.
    EXPECT_THROW(printed->Print(), core::PrinterPausedError);
    EXPECT_EQ(cups.pausedJobCount(), jobs);
    EXPECT_FALSE(windows.events.contains(QStringLiteral("printer setup")));
}

// Drawn on a page whose bottom limit (page height less the top margin of one
// centimetre, 100 pixels) comes after the third line of 9 pixels.
TEST_F(ReportTest, WithoutTextModeTheLinesAreDrawnOneByOneAndNoPageFollowsTheLast)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    // Here the page is 227 pixels high, so the bottom limit is 227 − 100 = 127. Lines start at
    // 100, 109 and 118, so a fourth line would start at 127 and must go on a new page.
    windows.pageHeight = 100 + 3 * 9 + 100;
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    const QStringList begin = {"begin \"Raport kasowy\"", "text 100,100 a", "text 100,109 b", "text 100,118 c"};
    struct Case {
        QStringList lines;
        QStringList drawn;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, begin + QStringList({"end"})},
        {{"a", "b", "c", "d"}, begin + QStringList({"new page", "text 100,100 d", "end"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(',').toStdString());
        // The lower-case printer name is accepted; the page carries the list's spelling, Biuro HP.
        auto printed = report(c.lines, QStringLiteral("biuro hp"));
        // A reverse feed is set, yet a drawn print asks nothing about it.
        printed->SetReverseFeed(600);
        printed->Print();
        EXPECT_EQ(windows.drawn, c.drawn);
    }
    // One canvas for each of the two prints.
    ASSERT_EQ(windows.pages.size(), 2);
    EXPECT_EQ(windows.pages[0].printerName, QStringLiteral("Biuro HP"));
    EXPECT_EQ(windows.pages[0].fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(windows.pages[0].fontSize, 9);
    EXPECT_FALSE(windows.events.contains(QStringLiteral("reverse?"))) << "no paper reverse after a drawn print";
}

// A report that draws a table of its own.
class TableReport : public TDefaultReport {
public:
    // Landscape, with a number column of width 3 and a WALUTA field column over two in-memory
    // rows.
    explicit TableReport(const core::TAppParams &params) : TDefaultReport(params)
    {
        rows.fields = {{"WALUTA", {QStringLiteral("Waluta"), 0, 6}}};
        rows.rows = {{{"WALUTA", QStringLiteral("USD")}}, {{"WALUTA", QStringLiteral("EUR")}}};
        auto *number = table.AddCustomColumn(std::make_unique<core::TAutoIncColumn>());
        number->Width = 3;
        table.AddFieldColumn(core::kReportString, &rows, QStringLiteral("WALUTA"));
        Tabular = &table;
        Orientation = PageOrientation::Landscape;
    }
    core::RowsInMemory rows;
    core::TTabularReport table{&rows};
};

TEST_F(ReportTest, AReportWithATableLetsItPrintWithinTheMarginsEveryTimeAlike)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    TableReport printed(params);
    printed.SetPrinterName(QStringLiteral("Biuro HP"));
    printed.SetTitle(QStringLiteral("Obroty"));
    printed.Print();
    // The second print must draw exactly the same, so the auto-increment numbers restart at each
    // print.
    const QStringList first = windows.drawn;
    printed.Print();
    EXPECT_EQ(windows.drawn, first) << "the running numbers start again";
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first(), QStringLiteral("begin \"Obroty\""));
    // At 100 pixels per centimetre, a 1.5 cm margin puts text at x = 150.
    EXPECT_TRUE(first.join('\n').contains(QStringLiteral("text 150,")))
        << "the left margin is 1.5 cm: " << first.join('\n').toStdString();
    // The table is not left pointing at a printer after the print.
    EXPECT_EQ(printed.table.Printer, nullptr);
    ASSERT_EQ(windows.pages.size(), 2);
    EXPECT_EQ(windows.pages[0].orientation, PageOrientation::Landscape);
}

// Rows that were read once from a cursor cannot be walked again.
class RowsReadOnce : public core::RowsInMemory {
public:
    // Says the rows cannot be walked again, as rows read from a cursor would.
    bool canRewind() const override { return false; }
};

TEST_F(ReportTest, ATableOverRowsReadOnceDrawsItsTextInstead)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    windows.pageHeight = 100 + 3 * 9 + 100;
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    struct ReadOnceReport : TDefaultReport {
        explicit ReadOnceReport(const core::TAppParams &params) : TDefaultReport(params)
        {
            // The table sits over rows that cannot rewind, so the report draws its Lines instead,
            // in the same layout as a plain drawn print.
            Tabular = &table;
            Lines() = QStringList{"a", "b"};
        }
        RowsReadOnce rows;
        core::TTabularReport table{&rows};
    } printed(params);
    printed.SetPrinterName(QStringLiteral("Biuro HP"));
    printed.SetTitle(QStringLiteral("Rejestr"));
    printed.Print();
    EXPECT_EQ(windows.drawn, (QStringList{"begin \"Rejestr\"", "text 100,100 a", "text 100,109 b", "end"}));
}

// Records each form call as its kind, printer name and title, into a list the test owns.
class FormRecorder : public IReportForm {
public:
    explicit FormRecorder(QStringList &calls) : m_calls(calls) {}
    void Print(const FormPrintSettings &s) override { m_calls << "print " + s.printerName + " " + s.title; }
    void Preview(const FormPrintSettings &s) override { m_calls << "preview " + s.printerName + " " + s.title; }

private:
    QStringList &m_calls;
};

class FormReport : public TDefaultReport {
public:
    FormReport(const core::TAppParams &params, QStringList &calls) : TDefaultReport(params)
    {
        // Setting QuickRep gives the report a form, which HasReportForm reports.
        QuickRep = std::make_unique<FormRecorder>(calls);
    }
};

TEST_F(ReportTest, AReportFormPrintsAndPreviewsItselfOutsideTextMode)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    QStringList calls;
    FormReport form(params, calls);
    EXPECT_TRUE(form.HasReportForm());
    form.SetPrinterName(QStringLiteral("Biuro HP"));
    form.SetTitle(QStringLiteral("Obroty"));
    // In text mode, the default here, the preview is the windows' text preview and the form is not
    // used.
    form.Preview();
    EXPECT_EQ(windows.events, QStringList({"preview"})) << "text mode: the text preview";
    EXPECT_TRUE(calls.isEmpty());

    // Out of text mode, the form both previews and prints, with the report's printer name and
    // title.
    form.SetTextMode(false);
    form.Preview();
    form.SetReverseFeed(600);
    form.Print();
    EXPECT_EQ(calls, QStringList({"preview Biuro HP Obroty", "print Biuro HP Obroty"}));
    // The form print shows and closes a progress, but asks no reverse question despite the 600
    // that was set.
    EXPECT_EQ(windows.events, QStringList({"preview", "progress", "progress closed"})) << "no reverse after a form";
}

TEST_F(ReportTest, ThePreviewPrintsOnThePrinterOfTheSettingTheReportCameFrom)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP"), QStringLiteral("Paragony")}, QStringLiteral("Biuro HP")};
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    // The document printer setting is in lower case and must resolve to the installed Paragony.
    params.Param(core::param::kDocumentPrinter).SetAsString(QStringLiteral("paragony"));
    struct Case {
        int setting;
        const char *reportPrinter;
        const char *printedOn;
    };
    // The report's own printer is Paragony in every case; the preview print follows its setting
    // instead. That gives Biuro HP from the report printer setting, the list's default when that
    // setting is empty, and Paragony from the document printer setting.
    const Case cases[] = {
        {core::param::kReportPrinter, "Biuro HP", "Biuro HP"},
        {core::param::kReportPrinter, "", "Biuro HP"}, // the system's default
        {core::param::kDocumentPrinter, "Biuro HP", "Paragony"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printedOn);
        params.Param(core::param::kReportPrinter).SetAsString(QString::fromUtf8(c.reportPrinter));
        auto printed = report({QStringLiteral("a")}, QStringLiteral("Paragony"));
        printed->SetPrinterSetting(c.setting);
        printed->PrintOnPreviewPrinter();
        EXPECT_EQ(windows.pages.last().printerName, QString::fromUtf8(c.printedOn));
    }
    // A setting that names no installed printer ends the preview print with SilentAbort and a
    // message naming it.
    params.Param(core::param::kReportPrinter).SetAsString(QStringLiteral("Stara"));
    auto printed = report({QStringLiteral("a")}, QStringLiteral("Paragony"));
    EXPECT_THROW(printed->PrintOnPreviewPrinter(), SilentAbort);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie Stara"));
}

// Outside text mode a ".pdf" name is the file the drawn pages or the form go
// to, without a printer of that name; a raw print has no such printer.
TEST_F(ReportTest, OutsideTextModeAPdfNameIsWhereTheDrawnPagesAndTheFormGo)
{
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    // The PDF path becomes the page's printer name, with no printer of that name in the list.
    auto drawn = report({QStringLiteral("a")}, pdf);
    drawn->Print();
    ASSERT_EQ(windows.pages.size(), 1);
    EXPECT_EQ(windows.pages.last().printerName, pdf);

    // The preview's print goes to the report's setting again.
    params.Param(core::param::kReportPrinter).SetAsString(pdf);
    // The report's own name does not decide the preview print, which goes to the report printer
    // setting, now the PDF.
    drawn->SetPrinterName(QStringLiteral("Biuro HP"));
    drawn->PrintOnPreviewPrinter();
    ASSERT_EQ(windows.pages.size(), 2);
    EXPECT_EQ(windows.pages.last().printerName, pdf);

    QStringList calls;
    FormReport form(params, calls);
    form.SetPrinterName(pdf);
    form.SetTitle(QStringLiteral("Obroty"));
    // The form receives the PDF path as its printer name, and no message is shown.
    form.Print();
    EXPECT_EQ(calls, QStringList({"print " + pdf + " Obroty"}));
    EXPECT_EQ(messages.count(), 0);

    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(false);
    TDefaultReport text(params);
    // In text mode, SetPrinterName rejects the PDF path as a missing printer.
    EXPECT_THROW(text.SetPrinterName(pdf), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie ") + pdf);
}

TEST_F(ReportTest, TheBaseTakesNoParameters)
{
    TDefaultReport base(params);
    // The base report takes no parameters: even a single value throws std::invalid_argument.
    EXPECT_THROW(base.SetParams(QVariantList{1}), std::invalid_argument);
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    params.Param(core::param::kTextPrinterFontSize).SetAsInteger(12);
    // Built after the settings change, this report reads graphic mode and font size 12, while
    // `base`, built before, stays in text mode.
    TDefaultReport graphic(params);
    EXPECT_FALSE(graphic.TextMode());
    EXPECT_EQ(graphic.FontSize(), 12);
    EXPECT_TRUE(base.TextMode());
}

} // namespace
