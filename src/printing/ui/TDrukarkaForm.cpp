/*
 * Builds the two-tab printer options dialog: "Dokumenty" for the receipt and document printer,
 * "Raporty" for reports. The constructor creates every widget, styles them with NxCustomize, fills
 * them from the loaded PrinterSettings, and only then connects the handlers, so filling fires none
 * of them. Values reads the widgets back into a PrinterSettings, and "Zapisz" passes that to
 * SavePrinterSettings, closing the dialog only when saving succeeds.
 */
#include "src/printing/ui/TDrukarkaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/PolishLetters.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/printing/IPrinterList.h"
#include "src/printing/PrinterCodesFileName.h"
#include "src/printing/PrinterModelNames.h"
#include "src/printing/ui/NxCustomize.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wx::printing {

namespace {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// The spin box clamps every value to its range, so a saved value outside it shows clamped and is
// saved clamped. For example, a feed of 150 in a 0..99 box shows 99 and saves 99 on "Zapisz".
QSpinBox *numberEdit(QWidget *owner, const char *name, int minimum, int maximum)
{
    auto *edit = named(new QSpinBox(owner), name);
    edit->setRange(minimum, maximum);
    return edit;
}

// Items are fixed, so these lists are read and written by position through setIndex and
// currentIndex.
QComboBox *fixedList(QWidget *owner, const char *name, const QStringList &items)
{
    auto *combo = named(new QComboBox(owner), name);
    combo->addItems(items);
    return combo;
}

// A printer or port typed or chosen; the setting's text shows even when the
// list lacks it, so saving never loses it.
QComboBox *editableList(QWidget *owner, const char *name)
{
    auto *combo = named(new QComboBox(owner), name);
    combo->setEditable(true);
    // Typed text is not added as an item; it stays in currentText, which is where Values reads it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void setText(QComboBox *combo, const QString &text)
{
    // findText with MatchFixedString compares the whole text without regard to case, and a miss
    // selects nothing. setEditText then restores the exact text. For example, "lp0" against the
    // items "LP0" and "LP1" selects index 0 but still shows "lp0".
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    combo->setEditText(text);
}

// An index outside the list selects nothing.
void setIndex(QComboBox *combo, int index)
{
    // For example, index 5 in a four-item list leaves the list blank, and Values then reads -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A bare panel: NxCustomize gives it its plain look.
QFrame *panel(QWidget *owner, QLayout *layout)
{
    auto *frame = new QFrame(owner);
    // The frame takes over the layout and the widgets placed in it.
    frame->setLayout(layout);
    return frame;
}

} // namespace

TDrukarkaForm::TDrukarkaForm(core::TAppParams &params, const core::ReceiptFactoryRegistry &layouts,
                             core::HasRightFunction hasRight, TPrinterCodesHelper *codes, QString resourceFolder,
                             QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_layouts(layouts),
      m_hasRight(std::move(hasRight)),
      m_codes(codes),
      m_resourceFolder(std::move(resourceFolder))
{
    setObjectName(QStringLiteral("DrukarkaForm"));
    setWindowTitle(QStringLiteral("Opcje drukarki"));
    // btnCustomCodesClick treats both an empty chooser and an empty answer as a cancel.
    m_fileChooser = [this](const QString &folder) { return QFileDialog::getOpenFileName(this, windowTitle(), folder); };

    m_pages = named(new QTabWidget(this), "pcPages");
    // Tab order matters: index 0 is "Dokumenty", which setCurrentIndex(0) opens on.
    m_pages->addTab(createDocumentsPage(), QStringLiteral("Dokumenty"));
    m_pages->addTab(createReportsPage(), QStringLiteral("Raporty"));

    m_btnOK = named(new QPushButton(QStringLiteral("Zapisz"), this), "btnOK");
    m_btnCancel = named(new QPushButton(QStringLiteral("Zrezygnuj"), this), "btnCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // The pop-up menu of the window.
    m_miAsciiTable = named(new QAction(QStringLiteral("Wydruk znaków ASCII"), this), "miAsciiTable");
    addAction(m_miAsciiTable);
    // The window's actions become its right-click menu, so the ASCII table entry needs no menu of
    // its own.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // This must run after every widget exists, because NxCustomize only reaches children present
    // at the call.
    NxCustomize(this);
    // The values go in before any handler is connected, so the toggles fired by setChecked reach
    // no handler. showValues runs the two enabling handlers itself at its end.
    showValues(PrinterSettings::Load(params));
    m_pages->setCurrentIndex(0);

    connectGuarded(m_cbGraphPrn, &QCheckBox::toggled, this, &TDrukarkaForm::cbGraphPrnClick,
                   QStringLiteral("cbGraphPrn"));
    connectGuarded(m_cbUseWinPrinter, &QCheckBox::toggled, this, &TDrukarkaForm::cbUseWinPrinterClick,
                   QStringLiteral("cbUseWinPrinter"));
    connectGuarded(m_btnPrinterList, &QPushButton::clicked, this, &TDrukarkaForm::btnPrinterListClick,
                   QStringLiteral("NxButton61"));
    connectGuarded(m_btnCustomCodes, &QToolButton::clicked, this, &TDrukarkaForm::btnCustomCodesClick,
                   QStringLiteral("edCustomCodes"));
    connectGuarded(m_miAsciiTable, &QAction::triggered, this, &TDrukarkaForm::miAsciiTableClick,
                   QStringLiteral("miAsciiTable"));
    connectGuarded(m_btnOK, &QPushButton::clicked, this, &TDrukarkaForm::btnOKClick, QStringLiteral("btnOK"));
    // Cancel rejects at once, and every edit is dropped without saving.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TDrukarkaForm::createDocumentsPage()
{
    auto *page = new QWidget(this);
    m_cbbReceiptsFactories = named(new QComboBox(page), "cbbReceiptsFactories");
    for (int i = 0; i < m_layouts.Count(); ++i)
        m_cbbReceiptsFactories->addItem(m_layouts.At(i).GetCaption(), m_layouts.At(i).GetId());
    m_cbxParPort = editableList(page, "cbxParPort");
    // The port list only offers choices; a typed port not among them is kept as text.
    m_cbxParPort->addItems(PrinterPortChoices());
    m_cbUseWinPrinter = named(new QCheckBox(QStringLiteral("Użyj drukarki z Windows"), page), "cbUseWinPrinter");
    m_cxDokWinPrinter = editableList(page, "cxDokWinPrinter");
    m_btnPrinterList = named(new QPushButton(QStringLiteral("Lista drukarek"), page), "NxButton61");
    m_rbDocCharset = fixedList(page, "rbDocCharset", printerCodePageNames());
    auto *paperCutBox = named(new QGroupBox(page), "rgPaperCut");
    m_rgPaperCut = new QButtonGroup(paperCutBox);
    auto *paperCutLayout = new QVBoxLayout(paperCutBox);
    const QStringList cuts{QStringLiteral("Nie obcinaj papieru"), QStringLiteral("Częściowe obcinanie papieru"),
                           QStringLiteral("Całkowite obcinanie papieru")};
    for (int i = 0; i < cuts.size(); ++i) {
        auto *button = new QRadioButton(cuts[i], paperCutBox);
        // The button id is the list position: 0 means no cut, 1 partial and 2 full. showValues
        // checks a button by this id, and Values stores checkedId, which is -1 when no button is
        // checked.
        m_rgPaperCut->addButton(button, i);
        paperCutLayout->addWidget(button);
    }
    // Stored by position, from 0 for "Bez zmian" to 3 for "Mały".
    m_cbxFontSize = fixedList(
        page, "cbxFontSize",
        {QStringLiteral("Bez zmian"), QStringLiteral("Największy"), QStringLiteral("Średni"), QStringLiteral("Mały")});
    m_edCustomCodes = named(new QLineEdit(page), "edCustomCodes");
    m_btnCustomCodes = named(new QToolButton(page), "btnCustomCodes");
    m_btnCustomCodes->setText(QStringLiteral("..."));
    m_edDocFeed = numberEdit(page, "edDocFeed", 0, 99);
    // The document width is held between kMinDocumentWidth and kMaxDocumentWidth, clamped like the
    // other numbers.
    m_edDokWidth = numberEdit(page, "edDokWidth", kMinDocumentWidth, kMaxDocumentWidth);
    m_edDocBack = numberEdit(page, "edDocBack", 0, 999);
    m_seLeftMargin = numberEdit(page, "seLeftMargin", 0, 99);
    m_cbPrint56OnReceiptPrinter =
        named(new QCheckBox(QStringLiteral("Drukuj Zasilenie/Odprowadzenie na drukarce paragonowej"), page),
              "cbPrint56OnReceiptPrinter");

    auto *printerRow = new QHBoxLayout;
    // The stretch factor of 1 gives the printer list all the width the button leaves.
    printerRow->addWidget(m_cxDokWinPrinter, 1);
    printerRow->addWidget(m_btnPrinterList);
    auto *codesRow = new QHBoxLayout;
    codesRow->addWidget(m_edCustomCodes, 1);
    codesRow->addWidget(m_btnCustomCodes);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Wybierz format wydruku paragonu"), m_cbbReceiptsFactories);
    form->addRow(QStringLiteral("Port drukarki paragonowej:"), m_cbxParPort);
    form->addRow(m_cbUseWinPrinter);
    form->addRow(printerRow);
    form->addRow(QStringLiteral("Polskie znaki:"), m_rbDocCharset);
    form->addRow(paperCutBox);
    form->addRow(QStringLiteral("Czcionka:"), m_cbxFontSize);
    form->addRow(QStringLiteral("Kody sterujące"), codesRow);
    form->addRow(QStringLiteral("Wysuń po wydruku (linie):"), m_edDocFeed);
    form->addRow(QStringLiteral("Szerokość wydruku:"), m_edDokWidth);
    form->addRow(QStringLiteral("Cofanie papieru (x/\"):"), m_edDocBack);
    form->addRow(QStringLiteral("Lewy margines:"), m_seLeftMargin);
    form->addRow(m_cbPrint56OnReceiptPrinter);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(panel(page, form));
    layout->addStretch();
    return page;
}

QWidget *TDrukarkaForm::createReportsPage()
{
    auto *page = new QWidget(this);
    // Editable, so a report printer that is not in the system's list can still be typed and kept.
    m_cbxPrinters = editableList(page, "cbxPrinters");
    m_cbGraphPrn = named(new QCheckBox(QStringLiteral("Wydruk &graficzny"), page), "cbGraphPrn");
    m_cbShowPrinterDialog =
        named(new QCheckBox(QStringLiteral("Pokaż dialog drukarki przed wydrukiem"), page), "cbShowPrinterDialog");

    m_gbTextOptions = named(new QGroupBox(QStringLiteral("Opcje dla drukarki tekstowej"), page), "gbTextOptions");
    // The escape model is stored as its position in PrinterModelNames.
    m_cbxEscapes2 = fixedList(m_gbTextOptions, "cbxEscapes2", PrinterModelNames());
    m_cbxRapEncoding = fixedList(m_gbTextOptions, "cbxRapEncoding", printerCodePageNames());
    m_edRapFeed = numberEdit(m_gbTextOptions, "edRapFeed", 0, 99);
    m_edRapBack = numberEdit(m_gbTextOptions, "edRapBack", 0, 999);
    // Building the layout with the group box installs it on the box, so the whole text group is
    // enabled or disabled as one.
    auto *textForm = new QFormLayout(m_gbTextOptions);
    textForm->addRow(QStringLiteral("Kody sterujące"), m_cbxEscapes2);
    textForm->addRow(QStringLiteral("Kodowanie znaków"), m_cbxRapEncoding);
    textForm->addRow(QStringLiteral("Wysuń o ilośc linii:"), m_edRapFeed);
    textForm->addRow(QStringLiteral("Cofnij o x/\":"), m_edRapBack);

    m_gbGraphicOptions = named(new QGroupBox(QStringLiteral("Opcje wydruku graficznego"), page), "gbGraphicOptions");
    m_edPrinterFont = named(new QLineEdit(m_gbGraphicOptions), "edPrinterFont");
    m_edPrinterFontSize = numberEdit(m_gbGraphicOptions, "edPrinterFontSize", 1, 99);
    auto *graphicForm = new QFormLayout(m_gbGraphicOptions);
    graphicForm->addRow(QStringLiteral("Czcionka na wydrukach"), m_edPrinterFont);
    graphicForm->addRow(QStringLiteral("Rozmiar czcionki"), m_edPrinterFontSize);

    m_cbTimestamp = named(new QCheckBox(QStringLiteral("Pokaż &czas wydruku raportu"), page), "cbTimestamp");
    m_cbPrintUser = named(new QCheckBox(QStringLiteral("Pokaż &kto wydrukował raport"), page), "cbPrintUser");
    m_cbRemanPLN = named(new QCheckBox(QStringLiteral("Pokaż rozliczenie &PLN na remanencie"), page), "cbRemanPLN");
    m_cbK70Mode = named(new QCheckBox(QStringLiteral("Wydruki zgodne z wersją &7.0/8.0"), page), "cbK70Mode");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Drukarka:"), m_cbxPrinters);
    form->addRow(m_cbGraphPrn);
    form->addRow(m_cbShowPrinterDialog);
    form->addRow(m_gbTextOptions);
    form->addRow(m_gbGraphicOptions);
    form->addRow(m_cbTimestamp);
    form->addRow(m_cbPrintUser);
    form->addRow(m_cbRemanPLN);
    form->addRow(m_cbK70Mode);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(panel(page, form));
    layout->addStretch();
    return page;
}

void TDrukarkaForm::fillPrinters(QComboBox *combo, const QString &printer)
{
    // The list is rebuilt from the printer list on every call, so a refresh drops stale names. The
    // setting's text is put back afterwards, even when no listed printer matches it.
    combo->clear();
    combo->addItems(core::printerList().Printers());
    setText(combo, printer);
}

void TDrukarkaForm::showValues(const PrinterSettings &values)
{
    // The layout is found by its id, whatever its place in the list.
    m_cbbReceiptsFactories->setCurrentIndex(m_cbbReceiptsFactories->findData(values.receiptFactoryId));
    setText(m_cbxParPort, values.port);
    m_cbUseWinPrinter->setChecked(values.useSystemPrinter);
    fillPrinters(m_cxDokWinPrinter, values.documentPrinter);
    setIndex(m_rbDocCharset, values.documentCodePage);
    // A paperCut with no button, such as 3 or -1, leaves the radio buttons as they were.
    if (QAbstractButton *cut = m_rgPaperCut->button(values.paperCut))
        cut->setChecked(true);
    setIndex(m_cbxFontSize, values.fontSizeChoice);
    m_edCustomCodes->setText(values.codesFile);
    m_edDocFeed->setValue(values.documentFeed);
    m_edDokWidth->setValue(values.documentWidth);
    m_edDocBack->setValue(values.documentReverseFeed);
    m_seLeftMargin->setValue(values.leftMargin);
    m_cbPrint56OnReceiptPrinter->setChecked(values.supplyOnReceiptPrinter);

    fillPrinters(m_cbxPrinters, values.reportPrinter);
    m_cbGraphPrn->setChecked(values.graphicReports);
    m_cbShowPrinterDialog->setChecked(values.showPrintDialog);
    setIndex(m_cbxEscapes2, values.escapeModel);
    setIndex(m_cbxRapEncoding, values.reportEncoding);
    m_edRapFeed->setValue(values.reportFeed);
    m_edRapBack->setValue(values.reportReverseFeed);
    m_edPrinterFont->setText(values.fontName);
    m_edPrinterFontSize->setValue(values.fontSize);
    m_cbTimestamp->setChecked(values.showPrintTime);
    m_cbPrintUser->setChecked(values.showPrintedBy);
    m_cbRemanPLN->setChecked(values.showPlnOnStocktaking);
    m_cbK70Mode->setChecked(values.legacyPrintouts);
    // Brings the enabled groups in line with the values just shown, since no handler fired while
    // they were set.
    cbGraphPrnClick();
    cbUseWinPrinterClick();
}

PrinterSettings TDrukarkaForm::Values() const
{
    PrinterSettings v;
    const QVariant layout = m_cbbReceiptsFactories->currentData();
    // With no layout selected, the data is invalid and is stored as -1.
    v.receiptFactoryId = layout.isValid() ? layout.toInt() : -1;
    // Surrounding spaces are dropped from the typed texts before they are stored.
    v.port = m_cbxParPort->currentText().trimmed();
    v.useSystemPrinter = m_cbUseWinPrinter->isChecked();
    v.documentPrinter = m_cxDokWinPrinter->currentText().trimmed();
    v.documentCodePage = m_rbDocCharset->currentIndex();
    v.paperCut = m_rgPaperCut->checkedId();
    v.fontSizeChoice = m_cbxFontSize->currentIndex();
    v.codesFile = m_edCustomCodes->text().trimmed();
    v.documentFeed = m_edDocFeed->value();
    v.documentWidth = m_edDokWidth->value();
    v.documentReverseFeed = m_edDocBack->value();
    v.leftMargin = m_seLeftMargin->value();
    v.supplyOnReceiptPrinter = m_cbPrint56OnReceiptPrinter->isChecked();

    v.reportPrinter = m_cbxPrinters->currentText().trimmed();
    v.graphicReports = m_cbGraphPrn->isChecked();
    v.showPrintDialog = m_cbShowPrinterDialog->isChecked();
    v.escapeModel = m_cbxEscapes2->currentIndex();
    v.reportEncoding = m_cbxRapEncoding->currentIndex();
    v.reportFeed = m_edRapFeed->value();
    v.reportReverseFeed = m_edRapBack->value();
    v.fontName = m_edPrinterFont->text().trimmed();
    v.fontSize = m_edPrinterFontSize->value();
    v.showPrintTime = m_cbTimestamp->isChecked();
    v.showPrintedBy = m_cbPrintUser->isChecked();
    v.showPlnOnStocktaking = m_cbRemanPLN->isChecked();
    v.legacyPrintouts = m_cbK70Mode->isChecked();
    return v;
}

void TDrukarkaForm::cbGraphPrnClick()
{
    const bool graphic = m_cbGraphPrn->isChecked();
    // Only one option group is enabled at a time: graphic options for a graphic print,
    // text-printer options otherwise.
    m_gbGraphicOptions->setEnabled(graphic);
    m_gbTextOptions->setEnabled(!graphic);
}

void TDrukarkaForm::cbUseWinPrinterClick()
{
    const bool system = m_cbUseWinPrinter->isChecked();
    // The system printer and the receipt port exclude each other; only the field in use can be
    // edited.
    m_cxDokWinPrinter->setEnabled(system);
    m_cbxParPort->setEnabled(!system);
}

void TDrukarkaForm::btnPrinterListClick()
{
    // Refreshes the list from the system while keeping whatever is typed in the field.
    fillPrinters(m_cxDokWinPrinter, m_cxDokWinPrinter->currentText());
}

void TDrukarkaForm::btnCustomCodesClick()
{
    // The chooser opens in the codes folder under the resource folder.
    const QString chosen = m_fileChooser ? m_fileChooser(printerCodesFolder(m_resourceFolder)) : QString();
    if (chosen.isEmpty())
        return;
    const CodesFileChoice choice = codesFileChoice(chosen, m_resourceFolder);
    // If codesFileChoice reports a problem, the error is shown and the field keeps its old text.
    // Otherwise the name it returns is stored, which need not match the chosen path.
    if (!choice.problem.isEmpty()) {
        ShowErrorMsg(choice.problem);
        return;
    }
    m_edCustomCodes->setText(choice.fileName);
}

void TDrukarkaForm::miAsciiTableClick()
{
    // Prints with the document printer as it currently stands in the field, even if it has not
    // been saved yet.
    PrintAsciiTable(m_params, m_cxDokWinPrinter->currentText().trimmed());
}

void TDrukarkaForm::btnOKClick()
{
    // The values are read fresh from the widgets. A failed save leaves the dialog open with every
    // edit intact.
    if (SavePrinterSettings(Values(), m_params, m_layouts, m_hasRight, m_codes, m_resourceFolder))
        accept();
}

} // namespace wx::printing
