// A printer name ending ".pdf" on every road of a graphic printout: reports
// drawn on the page and report forms, printed at once or from their previews,
// and documents drawn or printed as forms. The program's own windows and
// outputs are installed; no printer of that name exists.

#include "src/printing/TextPrinting.h"

#include "printing/ScopedPrinterList.h"
#include "lib/base/Exceptions.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/PrintErrors.h"
#include "src/printing/PrinterChoice.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLabel.h"
#include "src/printing/forms/ui/PrinterFormOutput.h"
#include "src/printing/ui/ReportWindows.h"
#include "src/printing/ui/TPrintPreviewForm.h"
#include "src/printing/ui/TPrinterSelectionForm.h"

#include "support/DatabaseTest.h"
#include "support/HangLimit.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <optional>

using namespace wx;
using namespace wx::printing;

namespace {

// A report printed as its report form (outside text mode).
class FormReport : public TDefaultReport {
public:
    // Builds a banded form with one summary band, 12 high, holding one label. The form is moved
    // into QuickRep so that the report prints as a form rather than as lines.
    explicit FormReport(const core::TAppParams &params) : TDefaultReport(params)
    {
        auto form = std::make_unique<BandedForm>();
        form->addBand(BandKind::Summary, 12).add<FormLabel>({0, 0, 80, 5}).caption = QStringLiteral("Raport kasowy");
        QuickRep = std::move(form);
    }
};

class PdfPrinterNameTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The database is attached only after DatabaseTest::SetUp has prepared it, which is why
        // the service is an optional emplaced here; the parameters are then loaded from it.
        service.emplace(database.attach());
        params.LoadAll(*service);
        // The replaced window services and form output are kept so that TearDown can put them
        // back.
        m_windows = setReportWindowServices(&windows);
        m_output = setFormOutput(&output);
        core::InstallPrinterSelectionWindow();
        // Graphic printing is switched on, and both the report printer and the document printer
        // are set to the PDF file path.
        params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
        params.Param(core::param::kReportPrinter).SetAsString(pdf);
        params.Param(core::param::kDocumentPrinter).SetAsString(pdf);
    }
    void TearDown() override
    {
        // Restores the replaced pieces and empties the printer chooser, so no later test sees this
        // fixture's windows or outputs.
        core::SetPrinterChooser({});
        setFormOutput(m_output);
        setReportWindowServices(m_windows);
    }

    // A report whose lines are drawn on the page.
    std::unique_ptr<TDefaultReport> drawnReport()
    {
        // Plain lines with no form, so this report is drawn on the page.
        auto report = std::make_unique<TDefaultReport>(params);
        report->Lines() = QStringList({QStringLiteral("Statystyka operacji"), QStringLiteral("Zakup EUR 12")});
        return report;
    }

    // Runs `routine`; a window it opens is a failure and is closed.
    static void runWithoutWindow(const std::function<void()> &routine)
    {
        withModalWindow(
            [](QWidget *window) {
                // The window is closed so that the routine can return instead of waiting on it.
                ADD_FAILURE() << "unexpected window " << window->metaObject()->className();
                window->close();
            },
            [&] {
                routine();
                return 0;
            });
    }

    // Runs `routine`, which opens a preview, and presses its print button.
    static void printFromThePreview(const std::function<void()> &routine)
    {
        withModalWindow(
            [](QWidget *window) {
                // A drawn report opens the program's own preview form, which has a print button
                // that can be clicked directly.
                if (auto *text = qobject_cast<TPrintPreviewForm *>(window)) {
                    text->btnPrint()->click();
                    return;
                }
                auto *form = qobject_cast<QPrintPreviewDialog *>(window);
                ASSERT_NE(form, nullptr) << window->metaObject()->className();
                auto *pages = form->findChild<QPrintPreviewWidget *>();
                ASSERT_NE(pages, nullptr);
                // Waits, at most for the hang limit, until the preview holds a page, so the print
                // does not start on an empty preview.
                EXPECT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() > 0; }, test::kHangLimitMs));
                // The Print action is found by its text, translated in the dialog's own context so
                // it matches whatever Qt translation is loaded.
                const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                for (QAction *action : form->findChildren<QAction *>()) {
                    if (action->text() == caption)
                        action->trigger();
                }
            },
            [&] {
                routine();
                return 0;
            });
    }

    // The file at `path` is a PDF document that only its owner may read; it is
    // removed for the next road.
    static void expectOwnersPdf(const QString &path)
    {
        // ASSERT only leaves this helper; the calling test goes on, with the failure already
        // recorded.
        ASSERT_TRUE(QFile::exists(path)) << "nothing written at " << path.toStdString();
        EXPECT_TRUE(test::readFile(path).startsWith("%PDF"));
        // Only the owner's read and write bits may be set, i.e. mode 0600; on Unix QFile reports
        // the User bits as the Owner bits when the test process owns the file.
        EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Removing the file means that a later road which writes nothing fails the existence check
        // instead of passing on an old file.
        QFile::remove(path);
    }

    // Declared before pdf and params because members are initialised in declaration order and both
    // of those use the directory.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    std::optional<core::AttachedDatabase> service;
    core::TAppParams params{dir.path()};
    // One installed printer whose name is not the PDF path, so the PDF name matches no installed
    // printer.
    ScopedPrinterList printers{{QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    // Records the messages shown; the tests count them to prove that failures were or were not
    // told to the user.
    ScriptedMessages messages;
    ReportWindows windows{{}};
    PrinterFormOutput output;

private:
    // The services in place before SetUp, restored in TearDown.
    IReportWindowServices *m_windows = nullptr;
    IFormOutput *m_output = nullptr;
};

TEST_F(PdfPrinterNameTest, EveryRoadOfAGraphicPrintoutWritesTheFileOnlyItsOwnerReads)
{
    const struct {
        const char *road;
        // Runs one printout; the file check happens after it in the loop.
        std::function<void()> print;
    } roads[] = {
        {"a report drawn on the page",
         [&] {
             const auto report = drawnReport();
             runWithoutWindow(
                 [&] { PrintTextReport(params, *report, "Statystyka", QVariant(), true, false, false); });
         }},
        {"a report form",
         [&] {
             FormReport report(params);
             runWithoutWindow(
                 [&] { PrintTextReport(params, report, "Raport kasowy", QVariant(), true, false, false); });
         }},
        {"\"Drukuj\" of \"Podgląd wydruku\"",
         [&] {
             const auto report = drawnReport();
             printFromThePreview(
                 [&] { PrintTextReport(params, *report, "Statystyka", QVariant(), true, false, true); });
         }},
        {"the print button of a report form's preview",
         [&] {
             FormReport report(params);
             printFromThePreview(
                 [&] { PrintTextReport(params, report, "Raport kasowy", QVariant(), true, false, true); });
         }},
        {"a document drawn on the page (setting 90)",
         [&] {
             // The setting is switched back off at the end of this road so that the roads after it
             // run without it.
             params.Param(core::param::kLegacyReceiptFlag90).SetAsBoolean(true);
             const auto document = drawnReport();
             runWithoutWindow([&] { PrintTextDocument(params, *document, "Wydruk dokumentu", false, true); });
             params.Param(core::param::kLegacyReceiptFlag90).SetAsBoolean(false);
         }},
        {"a document's form, from its preview",
         [&] {
             FormReport document(params);
             printFromThePreview([&] { PrintTextDocument(params, document, "Przesunięcie dewiz", false, false); });
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        road.print();
        // The path is the same on every road; each check removes the file before the next road
        // runs.
        expectOwnersPdf(pdf);
    }
    // No road may show a message, and printing must leave the configured report printer unchanged.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(params.Param(core::param::kReportPrinter).GetAsString(), pdf);
}

// "Pokaż dialog drukarki przed wydrukiem" asks first: the configured file is
// offered first and chosen, beside the installed printers.
TEST_F(PdfPrinterNameTest, ThePrinterChoiceOffersTheConfiguredFileFirst)
{
    // With the dialog setting on, the selection window opens before the print.
    params.Param(core::param::kShowPrintDialog).SetAsBoolean(true);
    FormReport report(params);
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<core::TPrinterSelectionForm *>(window);
            ASSERT_NE(form, nullptr) << window->metaObject()->className();
            EXPECT_EQ(form->lblPrinterName()->text(), pdf);
            // Two entries, with "Biuro HP" second, so the configured PDF path is the first entry
            // and the one selected.
            ASSERT_EQ(form->cbxPrinters()->count(), 2);
            EXPECT_EQ(form->cbxPrinters()->itemText(1), QStringLiteral("Biuro HP"));
            EXPECT_EQ(form->SelectedPrinter(), pdf);
            form->btnSelectPrinter()->click();
        },
        [&] {
            PrintTextReport(params, report, QStringLiteral("Raport kasowy"), QVariant(), true, false, false);
            return 0;
        });
    expectOwnersPdf(pdf);
    EXPECT_EQ(params.Param(core::param::kReportPrinter).GetAsString(), pdf);
}

// Lines sent raw to a text printer cannot become a PDF file: a text report
// finds no printer of that name, as for any other missing printer.
TEST_F(PdfPrinterNameTest, ATextPrintoutHasNoPdfPrinter)
{
    // With graphic printing off, the lines go raw to a printer, and no printer has the PDF name.
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(false);
    const auto report = drawnReport();
    withModalWindow(
        [&](QWidget *window) {
            auto *form = qobject_cast<core::TPrinterSelectionForm *>(window);
            ASSERT_NE(form, nullptr) << window->metaObject()->className();
            EXPECT_EQ(form->lblPrinterName()->text(), pdf);
            // The PDF path is shown as the configured name but is not offered in the list, so the
            // user can only cancel or pick a real printer.
            EXPECT_EQ(form->cbxPrinters()->findText(pdf), -1);
            form->btnCancel()->click();
        },
        [&] {
            PrintTextReport(params, *report, QStringLiteral("Statystyka"), QVariant(), true, false, false);
            return 0;
        });
    const auto document = drawnReport();
    // A document with no matching printer throws SilentAbort after one message. The cancelled
    // report showed none, so the total stays at 1.
    EXPECT_THROW(PrintTextDocument(params, *document, QStringLiteral("Wydruk dokumentu"), false, true), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie ") + pdf);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A file that cannot be written is a print that failed, told by the caller
// (the report window, or the message of a saved document) with the reason in
// Polish; nothing is left under the name.
TEST_F(PdfPrinterNameTest, AFileThatCannotBeWrittenIsAFailedPrintThatSaysWhy)
{
    // The "brak" directory is never created, so writing the file fails.
    const QString missing = dir.filePath(QStringLiteral("brak/raport.pdf"));
    params.Param(core::param::kReportPrinter).SetAsString(missing);
    for (const bool afterSave : {false, true}) {
        // On the second pass a PrintFailuresToCaller lives for the whole inner loop. Both passes
        // expect the same thrown error and no message.
        std::optional<core::PrintFailuresToCaller> saved;
        if (afterSave)
            saved.emplace();
        for (const bool form : {false, true}) {
            SCOPED_TRACE(testing::Message() << (form ? "a report form" : "a drawn report")
                                            << (afterSave ? " after a save" : ""));
            std::unique_ptr<TDefaultReport> report = drawnReport();
            // The same check runs for a drawn report and for a report form.
            if (form)
                report = std::make_unique<FormReport>(params);
            try {
                runWithoutWindow(
                    [&] { PrintTextReport(params, *report, QStringLiteral("Raport"), QVariant(), true, false, false); });
                // Reached only if the print returned normally, which means the failed write was
                // swallowed.
                ADD_FAILURE() << "the failed write was not told";
            } catch (const core::RawPrintError &error) {
                const QString told = QString::fromUtf8(error.what());
                // The message starts with the path and a colon; the system's reason follows, so
                // only the prefix is compared.
                EXPECT_TRUE(told.startsWith(QStringLiteral("Nie można zapisać pliku ") + missing + ": "))
                    << told.toStdString();
            }
        }
    }
    // The failing write must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(messages.count(), 0) << "the caller tells it";
}

} // namespace
