/*
 * Tests the printer options dialog, which is built from the fixture's params and receipt layouts,
 * a printer list pinned by ScopedPrinterList, and a file chooser replaced by a lambda that returns
 * chosenFile. Each test opens the dialog with open(), reads or changes its controls and clicks its
 * buttons. It then checks the controls themselves, the messages the fixture records, or the
 * parameter text read back through stored(). Saving stores parameters only when OK passes its
 * checks, and Cancel stores none.
 */
#include "src/printing/ui/TDrukarkaForm.h"

#include "printing/PrinterSettingsFixture.h"
#include "printing/ScopedPrinterList.h"
#include "src/printing/PrinterCodesFileName.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace wx;
using namespace wx::printing;
namespace p = wx::core::param;

namespace {

// Collects every item text of the combo in index order, so a whole list can be compared at once.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class DrukarkaFormTest : public PrinterSettingsFixture {
protected:
    void SetUp() override
    {
        PrinterSettingsFixture::SetUp();
        // Ids need not follow the list's order: the layout is found by its id.
        addLayout(0, QStringLiteral("Paragon 40 znaków"));
        addLayout(5, QStringLiteral("Paragon 58 mm"));
    }

    // The chooser lambda records the folder the dialog asks it to open and answers with
    // chosenFile. An empty chosenFile is how a test makes the chooser report a cancel.
    std::unique_ptr<TDrukarkaForm> open()
    {
        auto form = std::make_unique<TDrukarkaForm>(
            params, layouts, [](int) { return true; }, &codes, resource.path());
        form->SetFileChooser([this](const QString &folder) {
            chooserFolder = folder;
            return chosenFile;
        });
        return form;
    }

    // Reads the parameter as text through the fixture's reloaded() rather than params, so a test
    // sees what a save actually stored.
    QString stored(int code) { return reloaded()->Param(code).ValueText(); }

    // Two printers are listed for the dialog. A test may replace printers.printers after open() so
    // that the dialog's list button reads a different list.
    ScopedPrinterList printers{{QStringLiteral("Kasa-Epson"), QStringLiteral("Biuro HP")}, QStringLiteral("Biuro HP")};
    QString chosenFile;
    QString chooserFolder;
};

TEST_F(DrukarkaFormTest, BothPagesWithTheirCaptionsAndLists)
{
    const auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Opcje drukarki"));
    ASSERT_EQ(form->pages()->count(), 2);
    EXPECT_EQ(form->pages()->tabText(0), QStringLiteral("Dokumenty"));
    EXPECT_EQ(form->pages()->tabText(1), QStringLiteral("Raporty"));
    EXPECT_EQ(form->pages()->currentIndex(), 0);
    EXPECT_EQ(form->btnOK()->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(form->btnCancel()->text(), QStringLiteral("Zrezygnuj"));
    EXPECT_EQ(form->btnPrinterList()->text(), QStringLiteral("Lista drukarek"));
    EXPECT_EQ(form->btnCustomCodes()->text(), QStringLiteral("..."));
    EXPECT_EQ(form->miAsciiTable()->text(), QStringLiteral("Wydruk znaków ASCII"));
    // The ASCII table item must also be one of the dialog's own actions, not only a menu entry.
    EXPECT_TRUE(form->actions().contains(form->miAsciiTable()));

    QStringList captions;
    for (const QLabel *label : form->findChildren<QLabel *>())
        captions << label->text();
    // Only the presence of each caption is checked, not the order of the labels.
    for (const char *caption :
         {"Port drukarki paragonowej:", "Polskie znaki:", "Kody sterujące", "Wysuń po wydruku (linie):",
          "Szerokość wydruku:", "Cofanie papieru (x/\"):", "Lewy margines:", "Wybierz format wydruku paragonu",
          "Drukarka:", "Kodowanie znaków", "Wysuń o ilośc linii:", "Cofnij o x/\":", "Czcionka na wydrukach",
          "Rozmiar czcionki"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    const std::pair<QCheckBox *, const char *> boxes[] = {
        {form->cbUseWinPrinter(), "Użyj drukarki z Windows"},
        {form->cbPrint56OnReceiptPrinter(), "Drukuj Zasilenie/Odprowadzenie na drukarce paragonowej"},
        {form->cbGraphPrn(), "Wydruk &graficzny"},
        {form->cbShowPrinterDialog(), "Pokaż dialog drukarki przed wydrukiem"},
        {form->cbTimestamp(), "Pokaż &czas wydruku raportu"},
        {form->cbPrintUser(), "Pokaż &kto wydrukował raport"},
        {form->cbRemanPLN(), "Pokaż rozliczenie &PLN na remanencie"},
        {form->cbK70Mode(), "Wydruki zgodne z wersją &7.0/8.0"},
    };
    for (const auto &[box, caption] : boxes)
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
    EXPECT_EQ(form->gbTextOptions()->title(), QStringLiteral("Opcje dla drukarki tekstowej"));
    EXPECT_EQ(form->gbGraphicOptions()->title(), QStringLiteral("Opcje wydruku graficznego"));

    // Both layouts appear in the order SetUp added them, whatever their ids.
    EXPECT_EQ(items(form->cbbReceiptsFactories()),
              (QStringList{QStringLiteral("Paragon 40 znaków"), QStringLiteral("Paragon 58 mm")}));
    const QStringList codePages{QStringLiteral("Latin 2 (852)"), QStringLiteral("Mazovia"),
                                QStringLiteral("Bez polskich znaków"), QStringLiteral("Bez konwersji (Windows 1250)"),
                                QStringLiteral("8859-2")};
    // Documents and reports offer the same five code pages in the same order.
    EXPECT_EQ(items(form->rbDocCharset()), codePages);
    EXPECT_EQ(items(form->cbxRapEncoding()), codePages);
    EXPECT_EQ(items(form->cbxFontSize()), (QStringList{QStringLiteral("Bez zmian"), QStringLiteral("Największy"),
                                                       QStringLiteral("Średni"), QStringLiteral("Mały")}));
    QStringList cuts;
    for (const QAbstractButton *button : form->rgPaperCut()->buttons())
        cuts << button->text();
    EXPECT_EQ(cuts, (QStringList{QStringLiteral("Nie obcinaj papieru"), QStringLiteral("Częściowe obcinanie papieru"),
                                 QStringLiteral("Całkowite obcinanie papieru")}));
    // The escape model list holds 104 entries; index 2 is checked to pin down where the list
    // starts.
    ASSERT_EQ(form->cbxEscapes2()->count(), 104);
    EXPECT_EQ(form->cbxEscapes2()->itemText(2), QStringLiteral("Default Epson"));
    EXPECT_EQ(items(form->cbxPrinters()), (QStringList{QStringLiteral("Kasa-Epson"), QStringLiteral("Biuro HP")}));
    // The document printer list is the same installed-printer list the report printer combo shows.
    EXPECT_EQ(items(form->cxDokWinPrinter()), items(form->cbxPrinters()));
    EXPECT_EQ(items(form->cbxParPort()).last(), QStringLiteral("LPT1"));
    EXPECT_TRUE(form->cbxParPort()->isEditable());
    EXPECT_EQ(form->edDokWidth()->minimum(), 30);
    EXPECT_EQ(form->edDokWidth()->maximum(), 80);
}

TEST_F(DrukarkaFormTest, TheControlsShowTheSettings)
{
    // The saved id 5 must select "Paragon 58 mm", at index 1, which proves the layout is found by
    // its id.
    params.Param(p::kReceiptFactoryId).SetAsInteger(5);
    params.Param(p::kTextPrinterPort).SetAsString(QStringLiteral("COM7"));
    params.Param(p::kDocumentPrinter).SetAsString(QStringLiteral("Kasa-Epson"));
    params.Param(p::kDocumentCodePage).SetAsInteger(1);
    params.Param(p::kPaperCutMode).SetAsInteger(2);
    params.Param(p::kPrinterEscapeModel).SetAsInteger(13);
    // This printer is not installed, yet the combo still shows the saved name as its text.
    params.Param(p::kReportPrinter).SetAsString(QStringLiteral("Stara drukarka"));
    params.Param(p::kGraphicReportPrinting).SetAsBoolean(true);
    params.Param(p::kTextPrinterFontName).SetAsString(QStringLiteral("DejaVu Sans Mono"));
    const auto form = open();
    EXPECT_EQ(form->cbbReceiptsFactories()->currentText(), QStringLiteral("Paragon 58 mm"));
    // A port off the list: no entry is selected, its name stays.
    EXPECT_EQ(form->cbxParPort()->currentIndex(), -1);
    EXPECT_EQ(form->cbxParPort()->currentText(), QStringLiteral("COM7"));
    EXPECT_EQ(form->cxDokWinPrinter()->currentText(), QStringLiteral("Kasa-Epson"));
    EXPECT_EQ(form->rbDocCharset()->currentText(), QStringLiteral("Mazovia"));
    EXPECT_EQ(form->rgPaperCut()->checkedId(), 2);
    // The saved escape model 13 selects the entry shown as "EpsonLQSeries".
    EXPECT_EQ(form->cbxEscapes2()->currentText(), QStringLiteral("EpsonLQSeries"));
    EXPECT_EQ(form->cbxPrinters()->currentText(), QStringLiteral("Stara drukarka"));
    EXPECT_EQ(form->edPrinterFont()->text(), QStringLiteral("DejaVu Sans Mono"));
    // The width and the ticks are not set in this test, so these values come from the fixture's
    // stored params.
    EXPECT_EQ(form->edDokWidth()->value(), 50);
    EXPECT_TRUE(form->cbTimestamp()->isChecked());
    EXPECT_FALSE(form->cbK70Mode()->isChecked());
}

// At the start graphic printing is off and the Windows printer is unticked. Each click flips which
// group or control is enabled.
TEST_F(DrukarkaFormTest, TheTicksEnableTheirGroups)
{
    const auto form = open();
    EXPECT_TRUE(form->gbTextOptions()->isEnabled());
    EXPECT_FALSE(form->gbGraphicOptions()->isEnabled());
    form->cbGraphPrn()->click();
    EXPECT_FALSE(form->gbTextOptions()->isEnabled());
    EXPECT_TRUE(form->gbGraphicOptions()->isEnabled());

    EXPECT_TRUE(form->cbxParPort()->isEnabled());
    EXPECT_FALSE(form->cxDokWinPrinter()->isEnabled());
    form->cbUseWinPrinter()->click();
    EXPECT_FALSE(form->cbxParPort()->isEnabled());
    EXPECT_TRUE(form->cxDokWinPrinter()->isEnabled());
}

TEST_F(DrukarkaFormTest, ThePrinterListIsReadAgainKeepingTheChosenPrinter)
{
    params.Param(p::kDocumentPrinter).SetAsString(QStringLiteral("Biuro HP"));
    const auto form = open();
    // The list changes only after the dialog is open. The button reads it again and keeps "Biuro
    // HP" selected at its new index 1.
    printers.printers = {QStringLiteral("Nowa"), QStringLiteral("Biuro HP")};
    form->btnPrinterList()->click();
    EXPECT_EQ(items(form->cxDokWinPrinter()), printers.printers);
    EXPECT_EQ(form->cxDokWinPrinter()->currentIndex(), 1);
}

TEST_F(DrukarkaFormTest, TheCodesFileIsChosenInTheCodesFolderByItsName)
{
    const QString folder = printerCodesFolder(resource.path());
    // Creates an empty file inside the codes folder, so the chooser has a valid file to return.
    QFile(folder + QStringLiteral("/tm-t88.ini")).open(QIODevice::WriteOnly);
    const auto form = open();
    chosenFile = folder + QStringLiteral("/tm-t88.ini");
    form->btnCustomCodes()->click();
    // The chooser opens in the codes folder, and the field keeps only the file name, not the full
    // path.
    EXPECT_EQ(chooserFolder, folder);
    EXPECT_EQ(form->edCustomCodes()->text(), QStringLiteral("tm-t88.ini"));

    QTemporaryDir elsewhere;
    // A file outside the codes folder is refused with a single message, and the field keeps the
    // name it held before.
    chosenFile = elsewhere.filePath(QStringLiteral("obcy.ini"));
    QFile(chosenFile).open(QIODevice::WriteOnly);
    form->btnCustomCodes()->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Plik kodów sterujących musi leżeć w folderze ")));
    EXPECT_EQ(form->edCustomCodes()->text(), QStringLiteral("tm-t88.ini"));

    // A cancelled chooser changes nothing and shows no further message, so the count stays 1.
    chosenFile.clear(); // cancelled
    form->btnCustomCodes()->click();
    EXPECT_EQ(form->edCustomCodes()->text(), QStringLiteral("tm-t88.ini"));
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(DrukarkaFormTest, TheAsciiTableGoesToThePrinterChosenInTheWindowNotTheSavedOne)
{
    params.Param(p::kDocumentPrinter).SetAsString(QStringLiteral("Kasa-Epson"));
    const auto form = open();
    // The edit text names an unlisted printer. The ASCII table takes the combo's current text, not
    // the saved "Kasa-Epson", so the message names "Odłączona".
    form->cxDokWinPrinter()->setEditText(QStringLiteral("Odłączona"));
    form->miAsciiTable()->trigger();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak drukarki o nazwie Odłączona"));
}

TEST_F(DrukarkaFormTest, WithoutAReceiptLayoutNothingIsSavedAndTheWindowStays)
{
    // Id 3 matches neither layout, so no entry is selected.
    params.Param(p::kReceiptFactoryId).SetAsInteger(3); // a layout no longer there
    const auto form = open();
    EXPECT_EQ(form->cbbReceiptsFactories()->currentIndex(), -1);
    form->seLeftMargin()->setValue(4);
    // OK is refused. One message is shown, the dialog is not accepted, and the margin of 4 never
    // reaches storage, which still holds "0".
    form->btnOK()->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Nie wybrano rodzaju wydruku paragonu."));
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(p::kDocumentLeftMargin), QStringLiteral("0"));
}

TEST_F(DrukarkaFormTest, SavingStoresWhatTheControlsHoldAndCloses)
{
    const auto form = open();
    // Index 1 is stored as the layout's id "5", not as the index.
    form->cbbReceiptsFactories()->setCurrentIndex(1);
    // The port exists, so the check on OK passes without a warning.
    form->cbxParPort()->setEditText(QStringLiteral("/dev/null")); // a character device every machine has
    form->rbDocCharset()->setCurrentIndex(4);
    form->rgPaperCut()->button(1)->click();
    form->cbxFontSize()->setCurrentIndex(2);
    form->edCustomCodes()->setText(QStringLiteral("tm-t88.ini"));
    form->edDokWidth()->setValue(42);
    // Index 0 of the report printers is "Kasa-Epson", and that name is what gets stored.
    form->cbxPrinters()->setCurrentIndex(0);
    form->cbxEscapes2()->setCurrentIndex(1);
    form->edRapFeed()->setValue(3);
    form->cbK70Mode()->click();
    form->btnOK()->click();
    // On a failure, the unexpected message text is printed after the assertion.
    EXPECT_EQ(messages.count(), 0) << (messages.count() ? qPrintable(messages.last().text) : "");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const std::pair<int, const char *> expected[] = {
        {p::kReceiptFactoryId, "5"},     {p::kTextPrinterPort, "/dev/null"},   {p::kDocumentCodePage, "4"},
        {p::kPaperCutMode, "1"},         {p::kDocumentFontSizeChoice, "2"}, {p::kPrinterCodesFile, "tm-t88.ini"},
        {p::kDocumentWidth, "42"},       {p::kReportPrinter, "Kasa-Epson"}, {p::kPrinterEscapeModel, "1"},
        {p::kReportFeedLines, "3"},      {p::kLegacyPrintouts, "1"},
    };
    for (const auto &[code, text] : expected)
        EXPECT_EQ(stored(code), QString::fromLatin1(text)) << code;
}

TEST_F(DrukarkaFormTest, WithTheReceiptPrinterUnpluggedTheOtherOptionsAreSavedAndANewAbsentPortIsWarnedOf)
{
    QTemporaryDir dev;
    const QString unplugged = dev.filePath(QStringLiteral("usb/lp0"));
    params.Param(p::kReceiptFactoryId).SetAsInteger(5);
    params.Param(p::kTextPrinterPort).SetAsString(unplugged);
    // The saved port does not exist. Saving with that same port unchanged shows no message and
    // still stores the other options.
    ASSERT_TRUE(params.Save({p::kReceiptFactoryId, p::kTextPrinterPort}));
    auto form = open();
    form->edRapFeed()->setValue(3);
    form->btnOK()->click();
    EXPECT_EQ(messages.count(), 0) << (messages.count() ? qPrintable(messages.last().text) : "");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(p::kReportFeedLines), QStringLiteral("3"));

    // A new port that is also absent gives a Warning that names it. The dialog is still accepted
    // and the port is stored.
    const QString other = dev.filePath(QStringLiteral("usb/lp1"));
    form = open();
    form->cbxParPort()->setEditText(other);
    form->btnOK()->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_TRUE(messages.last().text.contains(other)) << qPrintable(messages.last().text);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(p::kTextPrinterPort), other);
}

TEST_F(DrukarkaFormTest, CancellingStoresNothing)
{
    const auto form = open();
    form->edDokWidth()->setValue(42);
    // Cancel leaves even the in-memory params untouched: the width stays at the fixture's 50, not
    // the 42 typed in.
    form->btnCancel()->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(params.Param(p::kDocumentWidth).GetAsInteger(), 50);
}

} // namespace
