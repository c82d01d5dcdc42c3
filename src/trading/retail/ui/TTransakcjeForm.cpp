/*
 * The retail transaction window: a grid of the lines kept by TdmTrans with a balance footer and
 * sums, the customer's data, the GIIF registration controls and the action buttons with their
 * keys. Each action asks TransakcjeAdapter to act over the TdmTrans, then refreshLines or
 * showState repaints the grid, sums, checkboxes and enabled buttons from the adapter's answers.
 * Adding, deleting, finishing, cancelling and the GIIF person buttons do nothing while the adapter
 * reports a save in progress. The grid's font size comes from the application parameters when the
 * window is built and is written back when it goes, only if it changed.
 */
#include "src/trading/retail/ui/TTransakcjeForm.h"

#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/NumberFormat.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/giif/ui/EditGiifPerson.h"
#include "src/trading/customers/ui/TDaneKlientaForm.h"
#include "src/trading/retail/ui/TWplataResztaForm.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/retail/ui/TransLinesModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// The grid's lines are this high, or higher for a large grid font.
constexpr int kRowHeight = 40;
// Added to the grid font's line height: a font 36 pixels high gives rows 44 high, above
// kRowHeight; a 20-pixel font gives 28, so rows stay 40.
constexpr int kRowPadding = 8;

// The F-key in each caption matches the key that FormKeyPress maps to the same action.
const QString kBuyCaption = QStringLiteral("F2 Zakup");
const QString kSaleCaption = QStringLiteral("F3 Sprzedaż");

} // namespace

// The adapter and the lines model are built over the TdmTrans created just before them; every
// widget is parented to the window or to the GIIF box, so Qt deletes it with them.
TTransakcjeForm::TTransakcjeForm(core::IDatabase &database, core::TAppParams &params, bool fiscalPrinterInUse,
                                 TransakcjeAdapter::LineDialog lineDialog, const QString &supportFolder,
                                 QWidget *parent)
    : TDefDlgForm(parent), m_database(database), m_params(params),
      m_trans(std::make_unique<TdmTrans>(database, params, supportFolder)),
      m_adapter(std::make_unique<TransakcjeAdapter>(*m_trans, params, fiscalPrinterInUse)),
      m_lineDialog(std::move(lineDialog)), m_model(new TransLinesModel(m_trans->Lines(), this)), m_grdTrans(new QTableView(this)),
      m_lbFooter(new QLabel(this)), m_lbSum0(new QLabel(this)), m_lbSum(new QLabel(this)),
      m_lbDaneKlienta(new QLabel(this)), m_cbNR(new QCheckBox(QStringLiteral("&Nierezydent"), this)),
      m_cbPEP(new QCheckBox(QStringLiteral("Osoba na eksponowanym stanowisku (PEP)"), this)),
      m_cbRejestracjaGiif(new QCheckBox(QStringLiteral("Rejestracja dla &Giif"), this)),
      m_gbGiif(new QGroupBox(this)), m_btnGiifFizyczna(new QPushButton(QStringLiteral("Osoba fizyczna"), m_gbGiif)),
      m_btnGiifFirma(new QPushButton(QStringLiteral("Firma"), m_gbGiif)),
      m_lbiGiifWarning(
          new QLabel(QStringLiteral("Wymagane jest wprowadzenie danych klienta zgodnie z wymaganiami GIIF"), this)),
      m_btnBuy(new QPushButton(this)), m_btnSale(new QPushButton(this)),
      m_btnKlient(new QPushButton(QStringLiteral("F4 Klient"), this)),
      m_btnSave(new QPushButton(QStringLiteral("F8 Gotowe"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this)), m_btnIncFontSize(new QPushButton(QStringLiteral("A+"), this)),
      m_btnDecFontSize(new QPushButton(QStringLiteral("A-"), this))
{
    setObjectName(QStringLiteral("TTransakcjeForm"));
    setWindowTitle(QStringLiteral("Transakcje detaliczne"));
    // Room for a few lines in the large grid font and every column's caption.
    resize(880, 620);

    m_grdTrans->setObjectName(QStringLiteral("grdTrans"));
    m_grdTrans->setModel(m_model);
    SetupGridView(*m_grdTrans, true, true, false, false);
    SetGridEmptyText(*m_grdTrans, QStringLiteral("<brak transakcji>"));
    // Every line as high as the others, whatever its texts.
    m_grdTrans->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Whole rows are selected, so the current index's row is the line that Delete removes and that
    // adding a line reports as focused.
    m_grdTrans->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lbFooter->setAlignment(Qt::AlignRight);

    m_btnBuy->setText(kBuyCaption);
    m_btnSale->setText(kSaleCaption);
    LogMsg(kBuyCaption);
    LogMsg(kSaleCaption);
    m_btnIncFontSize->setToolTip(QStringLiteral("Powiększ rozmiar czcionki"));
    m_btnDecFontSize->setToolTip(QStringLiteral("Zmniejsz rozmiar czcionki"));
    // These two only show the customer's kind, which showState sets from the adapter; the cashier
    // cannot tick them.
    m_cbNR->setEnabled(false);
    m_cbPEP->setEnabled(false);
    m_lbDaneKlienta->setTextFormat(Qt::RichText);
    // A long firm name wraps instead of widening the window past the screen.
    m_lbDaneKlienta->setWordWrap(true);
    m_lbDaneKlienta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The warning wraps beside the GIIF box instead of widening the window when it appears.
    m_lbiGiifWarning->setWordWrap(true);
    m_lbiGiifWarning->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_btnGiifFizyczna->setObjectName(QStringLiteral("btnGiifFizyczna"));
    m_btnGiifFirma->setObjectName(QStringLiteral("btnGiifFirma"));
    // Not auto-default, so Enter does not press a GIIF button that has just had the focus.
    m_btnGiifFizyczna->setAutoDefault(false);
    m_btnGiifFirma->setAutoDefault(false);

    auto *giifRow = new QHBoxLayout(m_gbGiif);
    giifRow->addWidget(m_btnGiifFizyczna);
    giifRow->addWidget(m_btnGiifFirma);
    auto *sums = new QHBoxLayout;
    sums->addWidget(m_lbSum0);
    sums->addWidget(m_lbSum, 1);
    sums->addWidget(m_btnDecFontSize);
    sums->addWidget(m_btnIncFontSize);
    // The customer's name has a row of its own, the width of the window, to wrap in.
    auto *customer = new QHBoxLayout;
    customer->addStretch(1);
    customer->addWidget(m_cbNR);
    customer->addWidget(m_cbPEP);
    auto *giif = new QHBoxLayout;
    giif->addWidget(m_cbRejestracjaGiif);
    giif->addWidget(m_gbGiif);
    giif->addWidget(m_lbiGiifWarning, 1);
    auto *buttons = new QHBoxLayout;
    // None of the action buttons is auto-default, so Enter does not fire one; the actions run from
    // clicks or from FormKeyPress.
    for (QPushButton *button : {m_btnBuy, m_btnSale, m_btnKlient, m_btnSave, m_btnCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grdTrans, 1);
    layout->addWidget(m_lbFooter);
    layout->addLayout(sums);
    layout->addWidget(m_lbDaneKlienta);
    layout->addLayout(customer);
    layout->addLayout(giif);
    layout->addLayout(buttons);

    // Each handler runs through the exception guard under the name given last.
    connectGuarded(m_btnBuy, &QPushButton::clicked, this, &TTransakcjeForm::acBuyExecute, "acBuy");
    connectGuarded(m_btnSale, &QPushButton::clicked, this, &TTransakcjeForm::acSaleExecute, "acSale");
    connectGuarded(m_btnKlient, &QPushButton::clicked, this, &TTransakcjeForm::acCustomerExecute, "acCustomer");
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TTransakcjeForm::acEndSaleExecute, "acEndSale");
    connectGuarded(m_btnCancel, &QPushButton::clicked, this, &TTransakcjeForm::acCancelExecute, "acCancel");
    connectGuarded(m_cbRejestracjaGiif, &QCheckBox::clicked, this, &TTransakcjeForm::GiifRegistrationClick,
                   "cbRejestracjaGiif");
    connectGuarded(m_btnGiifFizyczna, &QPushButton::clicked, this, &TTransakcjeForm::GiifNaturalPersonClick,
                   "btnGiifFizyczna");
    connectGuarded(m_btnGiifFirma, &QPushButton::clicked, this, &TTransakcjeForm::GiifLegalPersonClick,
                   "btnGiifFirma");
    connectGuarded(m_btnIncFontSize, &QPushButton::clicked, this, [this] { setGridFontSize(m_gridFontSize + 1); },
                   "btnIncFontSize");
    // Shrinking stops at 8 points, the same floor as the window's own font below.
    connectGuarded(m_btnDecFontSize, &QPushButton::clicked, this, [this] {
        if (m_gridFontSize > 8)
            setGridFontSize(m_gridFontSize - 1);
    }, "btnDecFontSize");

    // Sets the row height too, before the first refresh draws any lines.
    setGridFontSize(m_params.Param(core::param::kTransactionGridFontSize).GetAsInteger());
    QFont formFont = font();
    // The rest of the window uses the edit font size, never below 8 points.
    formFont.setPointSize(std::max(8, m_params.EditFontSize()));
    setFont(formFont);
    // The transaction is started before the first refresh, so the sums and enabled actions shown
    // come from a started transaction.
    m_adapter->Start();
    SetKeyPreview(true);
    refreshLines();
}

TTransakcjeForm::~TTransakcjeForm()
{
    // Saved only when the size differs from the stored one; the save runs guarded, so an error is
    // dealt with there instead of leaving the destructor.
    core::TAppParam &stored = m_params.Param(core::param::kTransactionGridFontSize);
    if (stored.GetAsInteger() != m_gridFontSize) {
        stored.SetAsInteger(m_gridFontSize);
        guardedCall(this, QStringLiteral("Setting60"), [&] { m_params.SaveParam(&stored); });
    }
}

void TTransakcjeForm::SetMode(int)
{
    // Both openers' modes give the retail window.
    m_mode = 1;
    // The argument is ignored: the mode is always 1 and the non-resident box is always shown.
    m_cbNR->setVisible(true);
    setWindowTitle(QStringLiteral("Transakcje detaliczne"));
}

void TTransakcjeForm::setGridFontSize(int pointSize)
{
    // Kept so the A+ and A- buttons step from it and the destructor can store it.
    m_gridFontSize = pointSize;
    QFont gridFont = m_grdTrans->font();
    gridFont.setPointSize(pointSize);
    m_grdTrans->setFont(gridFont);
    m_lbFooter->setFont(gridFont);
    // fontMetrics reads the font just set, so the height follows the new size; all rows share this
    // height because the header's resize mode is Fixed.
    m_grdTrans->verticalHeader()->setDefaultSectionSize(
        std::max(kRowHeight, m_grdTrans->fontMetrics().height() + kRowPadding));
}

void TTransakcjeForm::acBuyExecute() { addLine(LineKind::Purchase); }
void TTransakcjeForm::acSaleExecute() { addLine(LineKind::Sale); }

void TTransakcjeForm::addLine(LineKind kind)
{
    // Nothing is added while the transaction is being saved.
    if (m_adapter->Saving())
        return;
    const QModelIndex focused = m_grdTrans->currentIndex();
    // -1 when the grid has no current line.
    m_adapter->SetFocusedRow(focused.isValid() ? focused.row() : -1);
    // AddLine runs the line dialog; the result says whether a line was entered.
    const bool accepted = m_adapter->AddLine(kind, m_lineDialog);
    // Entering a line can change whether GIIF registration is needed, so the box follows the
    // adapter.
    m_cbRejestracjaGiif->setChecked(m_adapter->GiifRegistration());
    // The grid follows the line just entered, so that a correction replaces it.
    refreshLines(accepted ? m_adapter->LastLineRow() : -1);
}

void TTransakcjeForm::DeleteFocusedLine()
{
    // Does nothing when the grid has no current line or a save is in progress.
    const QModelIndex focused = m_grdTrans->currentIndex();
    if (!focused.isValid() || m_adapter->Saving())
        return;
    m_adapter->DeleteLine(focused.row());
    refreshLines();
}

void TTransakcjeForm::acCustomerExecute()
{
    // Allowed only when the adapter enables the customer action, the same flag that enables the F4
    // button.
    if (!m_adapter->ActionStates().customer)
        return;
    TDaneKlientaForm dialog(m_database, m_params, this);
    dialog.SetCustomerId(m_trans->CustomerId());
    // The customer's data can be edited only when the transaction already has a name.
    dialog.SetCustomerDataEnabled(!m_trans->CustomerName().isEmpty());
    dialog.SetBankAllowed(false);
    dialog.Memo1()->setPlainText(m_trans->CustomerName());
    dialog.edVatId()->setText(m_trans->VatId());
    dialog.SetCustomerKind(m_adapter->CustomerKind());
    const int result = dialog.exec();
    // The label takes a GIIF person's HTML; a customer's name is plain text.
    m_lbDaneKlienta->setText(
        m_adapter->ApplyCustomer(result == QDialog::Accepted ? kMrOk : result, dialog.Customer()).toHtmlEscaped());
    showState();
}

void TTransakcjeForm::GiifRegistrationClick(bool ticked)
{
    // The adapter records the choice first, so showState below reads it back.
    m_adapter->SetGiifRegistration(ticked);
    // Without registration no person is reported, so none is named.
    if (!ticked)
        m_lbDaneKlienta->setText(m_adapter->CustomerLabel().toHtmlEscaped());
    showState();
}

void TTransakcjeForm::GiifNaturalPersonClick()
{
    // The person's HTML label is shown only when the editor returns true.
    if (!m_adapter->Saving() && giif::EditGiifPerson(m_database, m_trans->NaturalPerson(), this))
        giifPersonEntered(kGiifNatural, m_trans->NaturalPerson().GetHtmlLabel());
}

void TTransakcjeForm::GiifLegalPersonClick()
{
    if (!m_adapter->Saving() && giif::EditGiifPerson(m_database, m_trans->LegalPerson(), this))
        giifPersonEntered(kGiifLegal, m_trans->LegalPerson().GetHtmlLabel());
}

void TTransakcjeForm::giifPersonEntered(int kind, const QString &htmlLabel)
{
    // The HTML label is set before the registration is re-applied below, which replaces it with
    // the escaped customer label when the box is not ticked.
    m_lbDaneKlienta->setText(htmlLabel);
    m_adapter->AttachGiifPerson(kind);
    // Re-applies the box's current state so the label and controls follow the attached person.
    GiifRegistrationClick(m_cbRejestracjaGiif->isChecked());
}

void TTransakcjeForm::acEndSaleExecute() { finish(TransakcjeAdapter::Finish::Confirmed); }
void TTransakcjeForm::acEndSaleNoQuestionExecute() { finish(TransakcjeAdapter::Finish::NoQuestion); }

void TTransakcjeForm::acEndSaleNoPrintExecute()
{
    // F5 finishes without printing only when the adapter allows it.
    if (m_adapter->ActionStates().endSaleNoPrint)
        finish(TransakcjeAdapter::Finish::NoPrint);
}

void TTransakcjeForm::finish(TransakcjeAdapter::Finish mode)
{
    if (m_adapter->Saving())
        return;
    // Shows the payment and change dialog for the amount due; the save goes on only when that
    // dialog is accepted.
    const auto change = [this](Money due) {
        TWplataResztaForm dialog(this);
        dialog.SetAmount(due);
        return dialog.exec() == QDialog::Accepted;
    };
    // The buttons are repainted on each change of the saving state; the info window is shown and
    // hidden only for the confirmed finish.
    const auto onSaving = [this, mode](bool saving) {
        showState();
        if (mode != TransakcjeAdapter::Finish::Confirmed)
            return;
        if (saving)
            core::ShowInfo(QStringLiteral("Zapisz danych"));
        else
            core::HideInfo();
    };
    // Stays Stopped if the guarded call fails, so the window then stays open and only refreshes.
    TransakcjeAdapter::Outcome outcome = TransakcjeAdapter::Outcome::Stopped;
    // Any error is logged; the window stays open with its lines.
    guardedCall(this, QStringLiteral("acEndSale"), [&] { outcome = m_adapter->FinishTransaction(mode, change, onSaving); });
    // A saved transaction closes the window as accepted, without refreshing.
    if (outcome == TransakcjeAdapter::Outcome::Saved) {
        done(QDialog::Accepted);
        return;
    }
    // Shown only now, with the save's write transaction rolled back: no lock
    // waits for the cashier to read it.
    if (outcome == TransakcjeAdapter::Outcome::Refused)
        MsgDlg(m_trans->RefusalText(), MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
    // Another desk's lock or number: nothing is stored, the lines stay for another press.
    if (outcome == TransakcjeAdapter::Outcome::Conflict)
        ShowErrorMsg(core::kSaveMetAnotherDesk);
    // Every outcome other than Saved ends here with the lines and state repainted.
    refreshLines();
}

void TTransakcjeForm::acCancelExecute()
{
    // Cancel is ignored during a save; otherwise the adapter asks and the window closes as
    // rejected only on its yes.
    if (m_adapter->Saving())
        return;
    if (m_adapter->ConfirmCancel())
        done(QDialog::Rejected);
}

// Closing the window or Escape goes through the same confirmation instead of closing at once.
void TTransakcjeForm::reject() { acCancelExecute(); }

bool TTransakcjeForm::FormKeyPress(QKeyEvent &event)
{
    std::function<void()> action;
    // A key from the keypad counts as plain, so the keypad's Delete also removes a line.
    const bool plain = event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
    if (plain) {
        switch (event.key()) {
        case Qt::Key_F2: action = [this] { acBuyExecute(); }; break;
        case Qt::Key_F3: action = [this] { acSaleExecute(); }; break;
        case Qt::Key_F4: action = [this] { acCustomerExecute(); }; break;
        case Qt::Key_F5: action = [this] { acEndSaleNoPrintExecute(); }; break;
        case Qt::Key_F8: action = [this] { acEndSaleExecute(); }; break;
        case Qt::Key_Escape: action = [this] { acCancelExecute(); }; break;
        case Qt::Key_Delete: action = [this] { DeleteFocusedLine(); }; break;
        default: break;
        }
    } else if (event.modifiers() == Qt::ControlModifier && event.key() == Qt::Key_W) {
        action = [this] { acEndSaleNoQuestionExecute(); };
    }
    // Keys with no action here go to the base form.
    if (!action)
        return TDefDlgForm::FormKeyPress(event);
    // The action runs guarded and the key counts as handled, even when the action itself does
    // nothing.
    guardedCall(this, QStringLiteral("FormKeyPress"), action);
    return true;
}

void TTransakcjeForm::refreshLines(int focusRow)
{
    // The row to focus is read before the model refreshes; with no current line it is -1.
    const int current = focusRow >= 0 ? focusRow : m_grdTrans->currentIndex().row();
    m_model->Refresh();
    const int rows = m_model->rowCount();
    // The row is clamped into range: after a delete leaves 3 lines with row 5 current, row 2
    // becomes current; -1 becomes row 0.
    if (rows > 0)
        m_grdTrans->setCurrentIndex(m_model->index(std::clamp(current, 0, rows - 1), 0));
    // The footer shows the balance only when there are lines.
    m_lbFooter->setText(rows > 0 ? formatNumber(QStringLiteral("###,###,##0.00"), m_trans->Balance()) : QString());
    const TransakcjeAdapter::Balance balance = m_adapter->BalanceTexts();
    m_lbSum0->setText(balance.caption);
    m_lbSum->setText(balance.amount);
    showState();
}

void TTransakcjeForm::showState()
{
    // The buttons, checkboxes, GIIF box and warning are all set from the adapter's state, so they
    // stay in step after any action.
    const TransakcjeAdapter::Actions actions = m_adapter->ActionStates();
    m_btnBuy->setEnabled(actions.buy);
    m_btnSale->setEnabled(actions.sale);
    m_btnKlient->setEnabled(actions.customer);
    m_btnSave->setEnabled(actions.endSale);
    m_btnCancel->setEnabled(actions.cancel);
    m_cbNR->setChecked(m_adapter->CustomerKind() == kNonResidentCustomer);
    m_cbPEP->setChecked(m_adapter->CustomerKind() == kPepCustomer);
    m_cbRejestracjaGiif->setChecked(m_adapter->GiifRegistration());
    // The person buttons can be used only while registration is on.
    m_gbGiif->setEnabled(m_adapter->GiifRegistration());
    m_lbiGiifWarning->setVisible(m_adapter->GiifWarningShown());
}

} // namespace wx::trading
