#include "src/printing/TextPrinting.h"

#include "printing/ScopedPrinterList.h"
#include "lib/base/Exceptions.h"
#include "lib/base/PolishLetters.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/PrinterChoice.h"
#include "src/printing/ui/TPrinterSelectionForm.h"
#include "src/printing/TextLinesReport.h"
#include "src/printing/TextFilePrintSink.h"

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

// A lines report that records which steps of a run it was given.
class RecordingReport : public TextLinesReport {
public:
    RecordingReport() : TextLinesReport({QStringLiteral("Kurs EUR 4,3210"), QStringLiteral("Kurs USD 3,9876")}) {}

    void SetParams(const QVariant &params) override { steps << QStringLiteral("SetParams ") + params.toStringList().join(','); }
    void BuildReport() override { steps << QStringLiteral("BuildReport"); }
    bool HasReportForm() const override { return withForm; }

    QStringList steps;
    bool withForm = false;
};

// Installs the file sink as the text print output for the lifetime of the object.
class ScopedPrintFile {
public:
    explicit ScopedPrintFile(const QString &path) : sink(path), m_previous(setTextPrintOutput(&sink)) {}
    ~ScopedPrintFile() { setTextPrintOutput(m_previous); }

    // What reached the output; empty when nothing did.
    QString text() const
    {
        QFile file(sink.Path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TextFilePrintSink sink;

private:
    ITextPrintOutput *m_previous;
};

class TextPrintingTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        params.LoadAll(*service);
        m_savedCodePage = currentPrinterCodePage();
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
    ScopedPrinterList printers{{QStringLiteral("Kasa-Epson"), QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    ScopedPrintFile output{dir.filePath(QStringLiteral("printed.txt"))};
    ScriptedMessages messages;
    RecordingReport report;

private:
    int m_savedCodePage = 0;
};

TEST_F(TextPrintingTest, AReportGoesToTheInstalledReportPrinterWithTheReportSettings)
{
    set(param::kReportPrinter, "kasa-epson");
    set(param::kReportEncoding, kCodePageMazovia);
    set(param::kReportFeedLines, 3);
    set(param::kReportReverseFeed, 120);
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Tabela kursów"), QVariant(), true, false, false); });
    EXPECT_EQ(output.text(), job("Print", "Tabela kursów", "Kasa-Epson",
                                 "textMode=1 noFeed=0 feedLines=3 reverseFeed=120 codePage=1", report.Lines()));
    EXPECT_TRUE(report.steps.isEmpty());
    EXPECT_EQ(currentPrinterCodePage(), int(kCodePageMazovia));
}

TEST_F(TextPrintingTest, WithoutAReportPrinterTheSystemsDefaultPrinterIsUsed)
{
    set(param::kReportPrinter, "");
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, true, true); });
    EXPECT_EQ(output.text(), job("Preview", "Raport", "Biuro HP",
                                 "textMode=1 noFeed=1 feedLines=0 reverseFeed=0 codePage=0", report.Lines()));
    EXPECT_EQ(params.Param(param::kReportPrinter).GetAsString(), QString()) << "the setting stays empty";
}

TEST_F(TextPrintingTest, TheParametersAndTheBuildPrecedeThePrintUnlessLeftOut)
{
    set(param::kReportPrinter, "Kasa-Epson");
    runWithoutWindow([&] {
        PrintTextReport(params, report, QStringLiteral("Obroty"), QStringList({"2024-03-01", "2024-03-31"}), false, false,
                        true);
    });
    EXPECT_EQ(report.steps, QStringList({"SetParams 2024-03-01,2024-03-31", "BuildReport"}));
    EXPECT_TRUE(output.text().startsWith(QStringLiteral("--- Preview \"Obroty\"")));
}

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
    EXPECT_TRUE(output.text().startsWith(QStringLiteral("--- Print \"Raport\" printer=\"Biuro HP\"")));
}

// The choice is whatever the window layer installed: it gets the configured
// name, and without one a missing printer ends the report.
TEST_F(TextPrintingTest, AMissingReportPrinterGoesThroughTheInstalledChoice)
{
    set(param::kReportPrinter, "Stara drukarka");
    QStringList asked;
    SetPrinterChooser([&](TAppParams &, const QString &name) {
        asked << name;
        return false;
    });
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false); });
    EXPECT_EQ(asked, QStringList({"Stara drukarka"}));

    SetPrinterChooser({});
    runWithoutWindow([&] { PrintTextReport(params, report, QStringLiteral("Raport"), QVariant(), true, false, false); });
    EXPECT_EQ(output.text(), QString()) << "nothing printed";
}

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
    EXPECT_EQ(output.text(), QString());
    EXPECT_TRUE(report.steps.isEmpty());
    EXPECT_EQ(params.Param(param::kReportPrinter).GetAsString(), QStringLiteral("Kasa-Epson"));
}

TEST_F(TextPrintingTest, WithNoPrinterAtAllTheDialogOffersNothingToChoose)
{
    set(param::kReportPrinter, "");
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
    EXPECT_EQ(output.text(), QString());
}

TEST_F(TextPrintingTest, ADocumentGoesToTheDocumentPrinterWithTheDocumentSettings)
{
    set(param::kDocumentPrinter, "Kasa-Epson");
    set(param::kDocumentCodePage, kCodePageIso8859_2);
    set(param::kDocumentFeedLines, 2);
    set(param::kDocumentReverseFeed, 40);
    set(param::kReportPrinter, "Biuro HP");
    const struct {
        bool legacy90;
        const char *settings;
    } cases[] = {
        {false, "textMode=1 noFeed=1 feedLines=2 reverseFeed=40 codePage=4"},
        {true, "textMode=0 noFeed=1 feedLines=2 reverseFeed=40 codePage=4"},
    };
    for (const auto &c : cases) {
        QFile::remove(output.sink.Path());
        set(param::kLegacyReceiptFlag90, c.legacy90);
        runWithoutWindow([&] { PrintTextDocument(params, report, QStringLiteral("Wydruk dokumentu"), false, true); });
        EXPECT_EQ(output.text(), job("Print", "Wydruk dokumentu", "Kasa-Epson", c.settings, report.Lines())) << c.legacy90;
    }
    EXPECT_TRUE(report.steps.isEmpty()) << "the caller builds a document";
}

TEST_F(TextPrintingTest, ADocumentWithAReportFormIsPreviewedThroughTheForm)
{
    set(param::kDocumentPrinter, "Biuro HP");
    report.withForm = true;
    runWithoutWindow([&] { PrintTextDocument(params, report, QStringLiteral("Dowód"), false, false); });
    EXPECT_TRUE(output.text().startsWith(QStringLiteral("--- Preview \"\" printer=\"Biuro HP\"")));
}

TEST_F(TextPrintingTest, AMissingDocumentPrinterEndsTheOperation)
{
    set(param::kDocumentPrinter, "Drukarka paragonów");
    EXPECT_THROW(PrintTextDocument(params, report, QStringLiteral("Wydruk dokumentu"), false, false), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie Drukarka paragonów"));
    EXPECT_EQ(output.text(), QString());
}

} // namespace
