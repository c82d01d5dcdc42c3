// The report's windows: "Drukowanie", "Cofanie papieru", "Podgląd wydruku" and
// "Podgląd pliku", and the window services that bring them up.

#include "src/printing/ui/ReportWindows.h"

#include "src/printing/PrintErrors.h"

#include "printing/CupsTestQueue.h"
#include "printing/ScopedPrinterList.h"
#include "printing/ScriptedReportWindows.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/settings/TIniOptions.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/ui/TPaperReverseForm.h"
#include "lib/base/CodePage1250.h"
#include "src/printing/ui/TPrintPreviewForm.h"
#include "src/printing/ui/TPrintingForm.h"
#include "src/printing/ui/TTmpPreviewForm.h"
#include "support/FileSizeLimit.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::printing;

namespace {

TEST(PrintingForm, EveryLineAddsADotAndAfterTenTheDotsStartAgain)
{
    TPrintingForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Drukowanie"));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.cxLabel1()->text(), QStringLiteral("Drukowanie "));
    QStringList seen;
    for (int step = 1; step <= 12; ++step) {
        form.Step();
        seen << form.cxLabel1()->text().mid(11);
    }
    EXPECT_EQ(seen, QStringList({".", "..", "...", "....", ".....", "......", ".......", "........", ".........",
                                 "..........", ".", ".."}));
}

TEST(PaperReverseForm, EnterFeedsBackEscDoesNotAndThePlaceIsKept)
{
    QTemporaryDir dir;
    OpenDesktopStore(dir.filePath(QStringLiteral("desktop.xml")));
    ReportWindows windows({});
    const int yes = withModalWindow(
        [](QWidget *window) {
            auto *form = qobject_cast<TPaperReverseForm *>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Cofanie papieru"));
            EXPECT_EQ(form->lbInfo()->text(), QStringLiteral("Cofanie papieru w drukarce igłowej."));
            EXPECT_EQ(form->cxButton1()->text(), QStringLiteral("ESC - Nie cofaj "));
            form->move(form->pos() + QPoint(37, 21));
            pressKey(form, Qt::Key_Return);
        },
        [&] { return int(windows.AskPaperReverse()); });
    EXPECT_EQ(yes, 1);
    QPoint left;
    const int no = withModalWindow(
        [&](QWidget *window) {
            left = window->pos();
            pressKey(window, Qt::Key_Escape);
        },
        [&] { return int(windows.AskPaperReverse()); });
    EXPECT_EQ(no, 0);
    TPaperReverseForm again;
    EXPECT_EQ(again.pos(), left) << "where it was left";
    CloseDesktopStore();
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedOptions = core::IniOptions();
        core::IniOptions().SetFileName(dir.filePath(QStringLiteral("client-settings.ini")));
        report.SetTextMode(false); // drawn on the printer
        drawn.pageHeight = 1000;
        params.Param(core::param::kReportPrinter).SetAsString(QStringLiteral("Raporty"));
        params.Param(core::param::kDocumentPrinter).SetAsString(QStringLiteral("Paragony"));
        report.Lines() = QStringList({QStringLiteral("Raport kasowy"), QStringLiteral("Razem 100,00")});
        report.SetPrinterName(QStringLiteral("Paragony"));
        m_previousFiles = TPrintPreviewForm::SetFileDialog([this](QWidget *, bool save, const QString &filter) {
            asked << QStringLiteral("%1 %2").arg(save ? "save" : "open", filter);
            return chosenFile;
        });
        m_previousFont = TPrintPreviewForm::SetFontDialog([this](QWidget *, QFont &font) {
            asked << QStringLiteral("font %1 %2").arg(font.family()).arg(font.pointSize());
            font = QFont(QStringLiteral("DejaVu Sans Mono"), 11);
            return true;
        });
    }
    void TearDown() override
    {
        TPrintPreviewForm::SetFileDialog(m_previousFiles);
        TPrintPreviewForm::SetFontDialog(m_previousFont);
        core::IniOptions() = m_savedOptions;
    }

    // The preview as a report shows it, given to `act`.
    void preview(const std::function<void(TPrintPreviewForm &)> &act)
    {
        ReportWindows windows({});
        withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<TPrintPreviewForm *>(window);
                ASSERT_NE(form, nullptr);
                act(*form);
                if (form->isVisible())
                    form->btnClose()->click();
            },
            [&] {
                windows.ShowReportPreview(report);
                return 0;
            });
    }

    QTemporaryDir dir;
    ScriptedMessages messages;
    ScopedPrinterList printers{{QStringLiteral("Raporty"), QStringLiteral("Paragony")}, QStringLiteral("Raporty")};
    core::TAppParams params{dir.path()};
    TDefaultReport report{params};
    ScriptedReportWindows drawn; // the report's print draws here
    QStringList asked;
    QString chosenFile;

private:
    core::TIniOptions m_savedOptions;
    TPrintPreviewForm::FileDialog m_previousFiles;
    TPrintPreviewForm::FontDialog m_previousFont;
};

TEST_F(PrintPreviewTest, ShowsTheLinesAndPrintsOnThePrinterOfTheReportsSetting)
{
    struct Case {
        int setting;
        const char *printer;
    };
    for (const Case c : {Case{core::param::kReportPrinter, "Raporty"}, Case{core::param::kDocumentPrinter, "Paragony"}}) {
        SCOPED_TRACE(c.printer);
        report.SetPrinterSetting(c.setting);
        bool closed = false;
        preview([&](TPrintPreviewForm &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Podgląd wydruku"));
            EXPECT_EQ(form.cxmView()->toPlainText(), QStringLiteral("Raport kasowy\nRazem 100,00"));
            for (QPushButton *button : {form.btnPrint(), form.btnSave(), form.btnOpen(), form.btnFont(), form.btnClose()})
                EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
            EXPECT_EQ(form.btnFont()->text(), QStringLiteral("Rozmiar czcionki"));
            form.btnPrint()->click();
            closed = !form.isVisible();
        });
        EXPECT_TRUE(closed) << "the window closes after the print";
        ASSERT_FALSE(drawn.pages.isEmpty());
        EXPECT_EQ(drawn.pages.last().printerName, QString::fromLatin1(c.printer));
        EXPECT_TRUE(drawn.drawn.contains(QStringLiteral("text 100,109 Razem 100,00")));
    }
}

TEST_F(PrintPreviewTest, SavesTheTextAndOpensAFileWhoseTextIsThenPrinted)
{
    chosenFile = dir.filePath(QStringLiteral("raport.txt"));
    report.Lines() = QStringList({QStringLiteral("Raport kasowy"), QStringLiteral("Różnica 100,00")});
    preview([&](TPrintPreviewForm &form) { form.btnSave()->click(); });
    QFile saved(chosenFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The program's code page, as every other text file of it.
    EXPECT_EQ(saved.readAll(), toCp1250(QStringLiteral("Raport kasowy\r\nRóżnica 100,00\r\n")));
    saved.close();
    // A printout may name customers: only the file's owner reads it.
    EXPECT_EQ(saved.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    QFile other(dir.filePath(QStringLiteral("inny.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(toCp1250(QStringLiteral("Zamknięcie dnia\r\nKasa 2\r\n")));
    other.close();
    chosenFile = other.fileName();
    preview([&](TPrintPreviewForm &form) {
        form.btnOpen()->click();
        EXPECT_EQ(form.cxmView()->toPlainText(), QStringLiteral("Zamknięcie dnia\nKasa 2"));
    });
    EXPECT_EQ(report.Lines(), QStringList({"Zamknięcie dnia", "Kasa 2"}));
    const QString filter = QStringLiteral("Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)");
    EXPECT_EQ(asked, QStringList({"save " + filter, "open " + filter}));

    // A file that is not there changes nothing and says why.
    chosenFile = dir.filePath(QStringLiteral("brak.txt"));
    preview([&](TPrintPreviewForm &form) { form.btnOpen()->click(); });
    EXPECT_EQ(report.Lines(), QStringList({"Zamknięcie dnia", "Kasa 2"}));
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(PrintPreviewTest, TheChosenFontIsKeptInTheClientSettingsForTheNextPreview)
{
    preview([&](TPrintPreviewForm &form) {
        EXPECT_EQ(form.cxmView()->font().pointSize(), 14) << "the default preview font";
        form.btnFont()->click();
        EXPECT_EQ(form.cxmView()->font().pointSize(), 11);
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().endsWith(QStringLiteral(" 14")));
    core::TIniOptions stored;
    stored.LoadFromFile(dir.filePath(QStringLiteral("client-settings.ini")));
    EXPECT_EQ(stored.PreviewFontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(stored.PreviewFontSize, 11);
    preview([&](TPrintPreviewForm &form) {
        EXPECT_EQ(form.cxmView()->font().pointSize(), 11);
        EXPECT_EQ(form.cxmView()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    });
}

// "Rozmiar czcionki" on a disk that cannot take the client settings (its
// files limited in a child process of the test, as the end of a full disk
// stops them): the window keeps the font and says why it was not kept.
TEST_F(PrintPreviewTest, AFontTheDiskCannotKeepIsToldWithTheReason)
{
    const QString path = dir.filePath(QStringLiteral("client-settings.ini"));
    const QByteArray told = test::runInChild([&] {
        TPrintPreviewForm form;
        form.SetText(QStringLiteral("Raport kasowy"));
        test::limitFileSizes(8);
        form.btnFont()->click();
        const QByteArray font = QByteArray::number(form.cxmView()->font().pointSize());
        return messages.count() == 1 ? font + ' ' + messages.last().text.toUtf8() : QByteArray("<no single message>");
    });
    EXPECT_EQ(QString::fromUtf8(told), QStringLiteral("11 Nie mogę zapisać pliku %1: plik jest za duży").arg(path));
    EXPECT_FALSE(QFile::exists(path));
}

class RecordedOutput : public IPreviewedOutput {
public:
    void FinishOutput() override { ++finished; }
    int finished = 0;
};

TEST(TmpPreviewForm, PrintsOnlyWhenTheOutputIsGivenAndEscCloses)
{
    const TextPreviewWindow before = SetTextPreviewWindow({});
    InstallTextPreviewWindow();
    RecordedOutput output;
    for (IPreviewedOutput *given : {static_cast<IPreviewedOutput *>(nullptr), static_cast<IPreviewedOutput *>(&output)}) {
        withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<TTmpPreviewForm *>(window);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Podgląd pliku"));
                EXPECT_EQ(form->Memo1()->toPlainText(), QStringLiteral("Paragon\nSuma 10,00"));
                EXPECT_EQ(form->btnPrint()->isVisible(), given != nullptr);
                if (given)
                    form->btnPrint()->click();
                pressKey(form->Memo1(), Qt::Key_Escape);
            },
            [&] {
                ShowTextPreview({QStringLiteral("Paragon"), QStringLiteral("Suma 10,00")}, given);
                return 0;
            });
    }
    EXPECT_EQ(output.finished, 1);
    SetTextPreviewWindow(before);
}

TEST(ReportWindows, ThePrinterPageIsAnA4SheetInTheReportsOrientation)
{
    ReportWindows windows({});
    PrinterPage page;
    page.printerName = QStringLiteral("Kasa");
    page.fontName = QStringLiteral("Courier New");
    page.fontSize = 10;
    for (const PageOrientation orientation : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        page.orientation = orientation;
        const std::unique_ptr<core::ReportCanvas> canvas = windows.OpenPrinterCanvas(page);
        ASSERT_NE(canvas, nullptr);
        const double inchesWide = double(canvas->pageWidth()) / canvas->dpiX();
        const double inchesHigh = double(canvas->pageHeight()) / canvas->dpiY();
        const bool landscape = orientation == PageOrientation::Landscape;
        // A4 is 8.27 × 11.69 inches.
        EXPECT_NEAR(landscape ? inchesHigh : inchesWide, 8.27, 0.05);
        EXPECT_NEAR(landscape ? inchesWide : inchesHigh, 11.69, 0.05);
    }
}

// What the report drew goes to its queue as one PDF job once drawn; a queue
// that is not there is told as such.
TEST(ReportWindows, TheDrawnPagesGoToTheQueueAsOnePdfJob)
{
    CupsTestQueue cups;
    if (!cups.available() || cups.pdfQueue.isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler with a PDF queue (WX_CUPS_PDF_QUEUE) in this run";
    ReportWindows windows({});
    PrinterPage page;
    page.fontName = QStringLiteral("Courier New");
    const auto draw = [&](const QString &queue) {
        page.printerName = queue;
        const std::unique_ptr<core::ReportCanvas> canvas = windows.OpenPrinterCanvas(page);
        canvas->beginDoc(QStringLiteral("Raport kasowy"));
        canvas->drawText(100, 100, QStringLiteral("Stan kasy"));
        canvas->newPage();
        canvas->drawText(100, 100, QStringLiteral("Razem"));
        canvas->endDoc();
        canvas->finishPrint();
    };
    draw(cups.pdfQueue);
    const QByteArray pdf = cups.waitForPdfOutput();
    EXPECT_EQ(pdf.count("/MediaBox"), 2) << pdf.left(40).constData();
    EXPECT_THROW(draw(QStringLiteral("Brak-kolejki")), core::PrinterNotFoundError);
}

} // namespace
