/*
 * Shows the GIIF register for one year. TGiifRejestrModel supplies the years, the chosen year's
 * entries and each entry's lines, which are copied into two read-only item models for the upper
 * and lower grids. Below them the institution's identifier and NIP can be edited. The NIP's check
 * drives the red error label, and "Export pliku" is enabled only with a valid NIP, an export
 * function and a selected entry. Exporting first stores both settings, then calls the export with
 * the entry's link and reports the files written. Closing stores the settings again. The window's
 * placement is restored on first show and saved on each move, resize and close.
 */
#include "src/giif/ui/TGiifRejestrForm.h"

#include "lib/base/AppLog.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/IdentifierChecks.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::giif {

namespace {

// The portal's address, opened by "Strona GIIF".
const QString kPortal = QStringLiteral("https://www.giif.mofnet.gov.pl/");

// Every cell is read-only, so both grids only display the model's data.
QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

QString kindText(int kind)
{
    // 1 gives "Zakup", 2 gives "Sprzedaż", and any other kind shows its number, so 3 shows "3".
    return kind == 1 ? QStringLiteral("Zakup") : kind == 2 ? QStringLiteral("Sprzedaż") : QString::number(kind);
}

// The transaction, the folder and the files' names.
QString exportReport(const QString &symbol, const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names << QFileInfo(file).fileName();
    // The folder is taken from the last file alone, and the names follow one per line. The caller
    // must pass at least one file.
    return QStringLiteral("Eksport transakcji %1 zapisano w folderze:\n%2\n\nPliki:\n%3")
        .arg(symbol, QDir::toNativeSeparators(QFileInfo(files.last()).absolutePath()), names.join(u'\n'));
}

} // namespace

// m_openUrl is set here to the desktop's URL handler. Both the portal and the export folder are
// opened through it.
TGiifRejestrForm::TGiifRejestrForm(core::IDatabase &database, core::TAppParams &params, bool mayChangeSettings,
                                   ExportTransaction exportTransaction, QWidget *parent)
    : TDefDlgForm(parent), m_params(params), m_mayChangeSettings(mayChangeSettings),
      m_export(std::move(exportTransaction)),
      m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }),
      m_model(std::make_unique<TGiifRejestrModel>(database, params)), m_cbxRok(new QComboBox(this)),
      m_entries(new QStandardItemModel(this)), m_lines(new QStandardItemModel(this)),
      m_grdRejestr(new QTableView(this)), m_grdPozycje(new QTableView(this)), m_edIdentyfikator(new QLineEdit(this)),
      m_edNip(new QLineEdit(this)), m_lbNipError(new QLabel(QStringLiteral("Numer NIP jest nieprawidłowy"), this)),
      m_btnExport(new QPushButton(QStringLiteral("Export pliku"), this)),
      m_btnStronaGiif(new QPushButton(QStringLiteral("Strona GIIF"), this)),
      m_cbOpenFolder(new QCheckBox(QStringLiteral("Otwórz folder po eksporcie"), this))
{
    setObjectName(QStringLiteral("TGiifRejestrForm"));
    setWindowTitle(QStringLiteral("Transkacje oznaczone jako raportowane do GIIF"));
    resize(1000, 640);

    m_entries->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Symbol transakcji"),
                                          QStringLiteral("Nr kasy"), QStringLiteral("Nr transakcji"),
                                          QStringLiteral("Płatne przelewem"), QStringLiteral("Podmiot")});
    m_lines->setHorizontalHeaderLabels({QStringLiteral("Lp"), QStringLiteral("Rodzaj"), QStringLiteral("Waluta"),
                                        QStringLiteral("Ilość"), QStringLiteral("Kurs"), QStringLiteral("Wartość")});
    m_grdRejestr->setObjectName(QStringLiteral("grdRejestr"));
    m_grdRejestr->setModel(m_entries);
    SetupGridView(*m_grdRejestr, true, true, false, false);
    SetGridEmptyText(*m_grdRejestr, QStringLiteral("<brak transakcji dla GIIF w wybranym roku"));
    m_grdRejestr->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one entry can be selected at a time, and the lower grid shows that entry's lines.
    m_grdRejestr->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdPozycje->setObjectName(QStringLiteral("grdPozycje"));
    m_grdPozycje->setModel(m_lines);
    SetupGridView(*m_grdPozycje, true, true, false, false);

    m_cbxRok->setObjectName(QStringLiteral("cbxRok"));
    m_edIdentyfikator->setObjectName(QStringLiteral("edIdentyfikator"));
    m_edNip->setObjectName(QStringLiteral("edNip"));
    // The mask takes ten digits and shows blanks as '_'. Each check reads the text through
    // NipFromMaskText.
    m_edNip->setInputMask(QStringLiteral("9999999999;_"));
    m_lbNipError->setStyleSheet(QStringLiteral("color: red"));
    m_cbOpenFolder->setChecked(true);
    // Without the permission both fields are read-only, and storeSettings then writes nothing.
    if (!m_mayChangeSettings) {
        const QString why = QStringLiteral("Zmiana wymaga uprawnienia do ustawień programu");
        for (QLineEdit *edit : {m_edIdentyfikator, m_edNip}) {
            edit->setReadOnly(true);
            edit->setToolTip(why);
        }
    }
    // Without an export function the button also stays disabled, because nipEdited requires
    // m_export.
    if (!m_export)
        m_btnExport->setToolTip(QStringLiteral("Eksport GIIF nie jest dostępny w tym programie"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Rok"), this));
    top->addWidget(m_cbxRok);
    top->addStretch(1);
    auto *institution = new QFormLayout;
    institution->addRow(QStringLiteral("Identyfikator"), m_edIdentyfikator);
    auto *nipRow = new QHBoxLayout;
    nipRow->addWidget(m_edNip);
    nipRow->addWidget(m_lbNipError);
    institution->addRow(QStringLiteral("NIP"), nipRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnStronaGiif);
    buttons->addStretch(1);
    buttons->addWidget(m_cbOpenFolder);
    buttons->addWidget(m_btnExport);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grdRejestr, 3);
    layout->addWidget(m_grdPozycje, 1);
    layout->addLayout(institution);
    layout->addLayout(buttons);

    m_edIdentyfikator->setText(m_params.Param(core::param::kAmlInstitutionId).GetAsString());
    m_edNip->setText(m_model->NipText());
    // Each year is stored as its item's data. Adding the first item changes the current index
    // before the signal below is connected, so yearChosen is called by hand at the end.
    for (const int year : m_model->Years())
        m_cbxRok->addItem(QString::number(year), year);

    connectGuarded(m_cbxRok, &QComboBox::currentIndexChanged, this, &TGiifRejestrForm::yearChosen, "cbxRok");
    // Moving the current row refreshes the lines. A throw inside the refresh is caught by
    // guardedCall.
    connect(m_grdRejestr->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        guardedCall(this, QStringLiteral("grdRejestr"), [this] { showLines(); });
    });
    connect(m_edNip, &QLineEdit::textChanged, this, &TGiifRejestrForm::nipEdited);
    connectGuarded(m_btnExport, &QPushButton::clicked, this, &TGiifRejestrForm::exportFile, "btnExport");
    // The address comes from PortalUrl.
    connect(m_btnStronaGiif, &QPushButton::clicked, this, [this] { m_openUrl(PortalUrl()); });
    yearChosen();
}

TGiifRejestrForm::~TGiifRejestrForm() = default;

QUrl TGiifRejestrForm::PortalUrl()
{
    QString address = kPortal;
    // Any double quote in the address is percent-encoded before the QUrl is built.
    return QUrl(address.replace(u'"', QStringLiteral("%22")));
}

void TGiifRejestrForm::yearChosen()
{
    m_entries->removeRows(0, m_entries->rowCount());
    // The model gets a year only when one is chosen.
    if (m_cbxRok->currentIndex() >= 0)
        m_model->SetYear(m_cbxRok->currentData().toInt());
    for (const GiifRegisterEntry &e : m_model->Entries()) {
        m_entries->appendRow({cell(formatShortDate(e.date)), cell(e.symbol), cell(QString::number(e.desk)),
                              cell(QString::number(e.number)),
                              cell(e.paidByTransfer ? QStringLiteral("Tak") : QStringLiteral("Nie")), cell(e.person)});
    }
    // The title changes only when the model reports a valid period. Otherwise the previous title
    // stays.
    if (m_model->PeriodStart().isValid()) {
        setWindowTitle(QStringLiteral("Rejestr GIIF za okres %1 - %2")
                           .arg(formatShortDate(m_model->PeriodStart()), formatShortDate(m_model->PeriodEnd())));
    }
    // Making the first row current fires the current-row change.
    if (m_entries->rowCount() > 0)
        m_grdRejestr->setCurrentIndex(m_entries->index(0, 0));
    // showLines also runs here because with no entries no row change fires, and the lower grid
    // must still be cleared.
    showLines();
    // The selection may have changed, so the export button's state is computed again.
    nipEdited();
}

int TGiifRejestrForm::selectedRow() const
{
    const QModelIndex current = m_grdRejestr->currentIndex();
    // -1 means no entry is current.
    return current.isValid() ? current.row() : -1;
}

void TGiifRejestrForm::showLines()
{
    m_lines->removeRows(0, m_lines->rowCount());
    const int row = selectedRow();
    // A row outside the model's entries leaves the lower grid empty.
    if (row < 0 || row >= m_model->Entries().size())
        return;
    for (const GiifRegisterLine &l : m_model->Lines(m_model->Entries().at(row).linkId)) {
        m_lines->appendRow({cell(QString::number(l.lp)), cell(kindText(l.kind)), cell(l.currency), cell(l.quantity),
                            cell(l.rate), cell(l.value)});
    }
    // The export button depends on the selection, so its state follows every change of the lines.
    nipEdited();
}

void TGiifRejestrForm::nipEdited()
{
    // An incomplete mask such as "12345_____" is checked like any other text. While IsValidNip
    // rejects the NIP, the label shows and the button stays disabled.
    const bool valid = IsValidNip(NipFromMaskText(m_edNip->text()));
    m_lbNipError->setVisible(!valid);
    m_btnExport->setEnabled(valid && m_export && selectedRow() >= 0);
}

bool TGiifRejestrForm::storeSettings(const QString &whatNow)
{
    // A user without the permission always gets true and nothing is stored. Otherwise the result
    // of StoreInstitutionSettings decides, and whatNow is passed along to it.
    return !m_mayChangeSettings
           || StoreInstitutionSettings(m_params, m_edIdentyfikator->text().trimmed(),
                                       NipFromMaskText(m_edNip->text()), true, whatNow);
}

bool TGiifRejestrForm::identifierGiven()
{
    // The text is trimmed, so an identifier of spaces alone counts as missing.
    if (!m_edIdentyfikator->text().trimmed().isEmpty())
        return true;
    // Without it the files would go out as "_<link>.xml", naming no institution.
    if (m_mayChangeSettings) {
        // Only an editable field gets the focus. A user without the permission is told who can
        // fill it in.
        MsgDlg(QStringLiteral("Nie podano identyfikatora instytucji obowiązanej. Wpisz go w polu \"Identyfikator\" "
                              "i wybierz \"Export pliku\" ponownie."),
               MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        m_edIdentyfikator->setFocus();
    } else {
        MsgDlg(QStringLiteral("Nie podano identyfikatora instytucji obowiązanej (pole \"Identyfikator\"). Wpisać go "
                              "może użytkownik z uprawnieniem do ustawień programu."),
               MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    }
    return false;
}

void TGiifRejestrForm::exportFile()
{
    const int row = selectedRow();
    // Checks the same conditions as the button's enabled state, plus a non-empty identifier.
    if (row < 0 || !m_export || !IsValidNip(NipFromMaskText(m_edNip->text())) || !identifierGiven())
        return;
    // The export reads the settings; what the window shows goes there first, or
    // the file would name what the window does not show.
    if (!storeSettings(QStringLiteral("Eksportu nie wykonano. Identyfikator i NIP pozostały w oknie: "
                                      "wybierz \"Export pliku\" ponownie.")))
        return;
    // The entry is read only after the settings have been stored.
    const GiifRegisterEntry &entry = m_model->Entries().at(row);
    QStringList files;
    try {
        // The export takes the entry's link and returns the paths it wrote.
        files = m_export(entry.linkId);
    } catch (const SilentAbort &) {
        // SilentAbort ends the export with no message.
        return;
    } catch (const std::exception &e) {
        // Without a word the cashier would take the export for done.
        LogException(this, e, QStringLiteral("TGiifRejestrForm.exportFile"));
        ShowErrorMsg(QStringLiteral("Eksport transakcji %1 nie powiódł się:\n%2").arg(entry.symbol, exceptionMessage(e)));
        return;
    }
    // An empty list gets a warning and never reaches exportReport, which reads the last file.
    if (files.isEmpty()) {
        MsgDlg(QStringLiteral("Eksport transakcji %1 nie zapisał żadnego pliku.").arg(entry.symbol),
               MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        return;
    }
    ShowInfoMsg(exportReport(entry.symbol, files));
    // The folder opened is the last file's folder.
    if (m_cbOpenFolder->isChecked())
        m_openUrl(QUrl::fromLocalFile(QFileInfo(files.last()).absolutePath()));
}

void TGiifRejestrForm::done(int result)
{
    // Storing is guarded and its result is ignored, so a failed store never keeps the window from
    // closing.
    guardedCall(this, QStringLiteral("TGiifRejestrForm.Close"), [this] {
        storeSettings(QStringLiteral("Identyfikator i NIP zostają takie, jak były zapisane."));
    });
    // The placement is saved before the base class closes the dialog.
    SaveFormPlacement(*this);
    TDefDlgForm::done(result);
}

void TGiifRejestrForm::showEvent(QShowEvent *event)
{
    TDefDlgForm::showEvent(event);
    // The stored placement is restored only once, after the base class has shown the window.
    if (!m_shown) {
        m_shown = true;
        RestoreFormPlacement(*this);
    }
}

void TGiifRejestrForm::moveEvent(QMoveEvent *event)
{
    TDefDlgForm::moveEvent(event);
    // Nothing is saved before the first show, including the constructor's resize to 1000×640, so
    // the stored placement survives until it is restored.
    if (m_shown && isVisible())
        SaveFormPlacement(*this);
}

void TGiifRejestrForm::resizeEvent(QResizeEvent *event)
{
    TDefDlgForm::resizeEvent(event);
    // Resizes are saved under the same rule as moves.
    if (m_shown && isVisible())
        SaveFormPlacement(*this);
}

} // namespace wx::giif
