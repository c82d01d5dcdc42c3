/*
 * Builds the dialog for a new KP or KW document. Prepare sets the kind and the date, which
 * refreshHeading and save then read. The dialog gathers the date, description, amount and optional
 * account into a CashDocumentInput, and m_entry checks and saves it. Each outcome other than Saved
 * becomes a message and, where one applies, focus on the field to fix. After a save the dialog can
 * remember the description, refreshes the cash display, prints if asked, and closes. For a KW it
 * shows the available cash, refreshed on each date change and again before saving; a double-click
 * on that figure copies it into the amount.
 */
#include "src/cash/ui/TPRForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/cash/AccountBooking.h"
#include "src/cash/TKPKWTextRepository.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/ui/TWorkDaysForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wx::cash {

namespace {

// This mask formats both the available cash and the account balance.
const QString kAvailableMask = QStringLiteral("###,###,##0.00");
const QString kAccountsLater = QStringLiteral("Operacje na kontach bankowych będą dostępne z kontami bankowymi");
// %1 is the descriptions file name and %2 the reason the repository's Save returned.
const QString kDescriptionNotRemembered =
    QStringLiteral("Dokument został zapisany, ale opisu transakcji nie zapamiętano.\nNie można zapisać pliku %1: %2.");

} // namespace

// The TKPKWTextRepository is given the support folder. Its Texts feed the completer, and Add and
// Save remember new descriptions.
TPRForm::TPRForm(const CashWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_entry(context.database, context.params, context.isWorkDay),
      m_descriptions(std::make_unique<TKPKWTextRepository>(context.supportFolder)), m_panel1(new QLabel(this)),
      m_edOperationDate(new QDateEdit(this)), m_btnDay(new QPushButton(QStringLiteral("Wybór dnia"), this)),
      m_edOperationText(new QLineEdit(this)),
      m_cbSaveDescription(new QCheckBox(QStringLiteral("Zaznacz aby zapamiętać opis transakcji"), this)),
      m_edAmount(new QLineEdit(this)), m_lbMax0(new QLabel(QStringLiteral("Do dyspozycji"), this)),
      m_lbMax1(new QLabel(this)), m_cbNaKonto(new QCheckBox(this)), m_edKonto(new QComboBox(this)),
      m_edSaldoKonta(new QLineEdit(this)), m_btnOK(new QPushButton(QStringLiteral("Zapisz"), this)),
      m_btnSavePrint(new QPushButton(QStringLiteral("Zapisz i wydrukuj"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("PRForm"));
    setWindowTitle(QStringLiteral("Nowa transakcja"));
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setAlignment(Qt::AlignCenter);
    m_panel1->setAutoFillBackground(true);
    QFont headingFont = m_panel1->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    m_panel1->setFont(headingFont);
    m_panel1->setMinimumHeight(40);

    m_edOperationDate->setObjectName(QStringLiteral("edOperationDate"));
    m_edOperationDate->setCalendarPopup(true);
    // From the first of the calendar year to today, and always the working
    // date: a desk whose clock lags behind the open day, or that works on past
    // midnight into a new year, still books on it.
    const QDate today = m_context.today();
    const QDate workDate = context.params.Login().WorkDate();
    // Example: today is the 3rd of January and the working date is the 30th of December just
    // before. The range then runs from the 1st of January of the earlier year up to today. With an
    // invalid working date the earliest day is today.
    const QDate earliest = workDate.isValid() ? std::min(today, workDate) : today;
    m_edOperationDate->setDateRange(QDate(earliest.year(), 1, 1), std::max(today, workDate));
    m_btnDay->setObjectName(QStringLiteral("btnDay"));
    m_edOperationText->setObjectName(QStringLiteral("edOperationText"));
    // The completer is built from the texts known when the window opens. It matches anywhere in
    // the text and ignores case.
    auto *completer = new QCompleter(m_descriptions->Texts(), m_edOperationText);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    m_edOperationText->setCompleter(completer);
    m_cbSaveDescription->setObjectName(QStringLiteral("cbSaveDescription"));
    m_edAmount->setObjectName(QStringLiteral("edAmount"));
    m_edAmount->setAlignment(Qt::AlignRight);
    m_lbMax0->setObjectName(QStringLiteral("lbMax0"));
    m_lbMax1->setObjectName(QStringLiteral("lbMax1"));
    // The filter lets a double-click on the available figure reach eventFilter.
    m_lbMax1->installEventFilter(this);
    m_cbNaKonto->setObjectName(QStringLiteral("cbNaKonto"));
    m_edKonto->setObjectName(QStringLiteral("edKonto"));
    // The account combo stays disabled until cbNaKonto is ticked, through the toggled connection
    // below.
    m_edKonto->setEnabled(false);
    if (IAccountBooking *booking = AccountBooking()) {
        // The account's balance rides as the item's data, its id one role further.
        for (const AccountChoice &account : booking->PlnAccounts(context.database)) {
            m_edKonto->addItem(account.name, QVariant::fromValue(account.balance));
            m_edKonto->setItemData(m_edKonto->count() - 1, account.id, Qt::UserRole + 1);
        }
        // The first account is selected, or none when the list is empty, in which case the balance
        // field stays empty.
        m_edKonto->setCurrentIndex(m_edKonto->count() > 0 ? 0 : -1);
    } else {
        // Without account booking the checkbox can never be ticked, so input() never sets an
        // account.
        m_cbNaKonto->setEnabled(false);
        m_cbNaKonto->setToolTip(kAccountsLater);
    }
    m_edSaldoKonta->setObjectName(QStringLiteral("edSaldoKonta"));
    m_edSaldoKonta->setReadOnly(true);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnSavePrint->setObjectName(QStringLiteral("btnSavePrint"));
    // With no KP/KW print hook, saving with a printout cannot be offered.
    if (!m_context.printouts.kpKwDocument) {
        m_btnSavePrint->setEnabled(false);
        m_btnSavePrint->setToolTip(kPrintComesWithReports);
    }
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_edOperationDate);
    dateRow->addWidget(m_btnDay);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_edAmount);
    amountRow->addWidget(m_lbMax0);
    amountRow->addWidget(m_lbMax1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data operacji"), dateRow);
    form->addRow(QStringLiteral("Opis operacji"), m_edOperationText);
    form->addRow(QString(), m_cbSaveDescription);
    form->addRow(QStringLiteral("Kwota operacji"), amountRow);
    form->addRow(QString(), m_cbNaKonto);
    form->addRow(QString(), m_edKonto);
    form->addRow(QStringLiteral("Saldo konta:"), m_edSaldoKonta);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnSavePrint);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    m_btnOK->setDefault(true);
    connectGuarded(m_btnOK, &QPushButton::clicked, this, &TPRForm::btnOKClick, QStringLiteral("btnOK"));
    connectGuarded(m_btnSavePrint, &QPushButton::clicked, this, &TPRForm::btnSavePrintClick,
                   QStringLiteral("btnSavePrint"));
    connectGuarded(m_btnDay, &QPushButton::clicked, this, &TPRForm::btnDayClick, QStringLiteral("btnDay"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A new date refreshes the heading, so the KW's available figure follows the chosen day.
    connectGuarded(m_edOperationDate, &QDateEdit::dateChanged, this, [this] { refreshHeading(); },
                   QStringLiteral("edOperationDate"));
    connect(m_cbNaKonto, &QCheckBox::toggled, m_edKonto, &QWidget::setEnabled);
    // The selected account's balance comes from the item's data. Index -1 clears the field.
    connect(m_edKonto, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_edSaldoKonta->setText(row < 0 ? QString() : formatNumber(kAvailableMask, m_edKonto->itemData(row).value<Money>()));
    });
    // setCurrentIndex above ran before this connection existed, so the first balance is filled in
    // here.
    if (m_edKonto->currentIndex() >= 0)
        m_edSaldoKonta->setText(formatNumber(kAvailableMask, m_edKonto->currentData().value<Money>()));
}

TPRForm::~TPRForm() = default;

void TPRForm::Prepare(std::int16_t kind, const QDate &date)
{
    m_kind = kind;
    setWindowTitle(QStringLiteral("Nowa transakcja"));
    // A day the field cannot hold would be moved to the nearest one it can,
    // which may be a closed day nobody chose: the working date instead.
    m_edOperationDate->setDate(acceptsDate(date) ? date : m_context.params.Login().WorkDate());
    // KP gets a dark green heading and every other kind a red one, both with white text.
    QPalette palette = m_panel1->palette();
    palette.setColor(QPalette::Window, kind == data::kKpKind ? QColor(Qt::darkGreen) : QColor(Qt::red));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_panel1->setPalette(palette);
    m_cbNaKonto->setText(kind == data::kKpKind ? QStringLiteral("Pobierz z konta") : QStringLiteral("Przelej na konto"));
    // This is called directly because setDate emits nothing when the date does not change.
    refreshHeading();
}

void TPRForm::refreshHeading()
{
    m_panel1->setText(m_kind == data::kKpKind ? QStringLiteral("Wpłata do kasy") : QStringLiteral("Wypłata z kasy"));
    const bool kw = m_kind == data::kKwKind;
    m_lbMax0->setVisible(kw);
    m_lbMax1->setVisible(kw);
    if (kw) {
        // The figure is kept in m_available, which CopyAvailable writes into the amount field.
        m_available = m_entry.AvailableShown(m_edOperationDate->date());
        m_lbMax1->setText(formatNumber(kAvailableMask, m_available));
    }
}

bool TPRForm::acceptsDate(const QDate &date) const
{
    // An invalid day, or one outside the field's range, is refused rather than clamped.
    return date.isValid() && date >= m_edOperationDate->minimumDate() && date <= m_edOperationDate->maximumDate();
}

void TPRForm::CopyAvailable()
{
    // This uses the plain "0.00" mask, not the grouped display mask of the label.
    m_edAmount->setText(formatNumber(QStringLiteral("0.00"), m_available));
}

bool TPRForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the label's double-click is consumed here; every other event goes on to QDialog.
    if (watched == m_lbMax1 && event->type() == QEvent::MouseButtonDblClick) {
        CopyAvailable();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPRForm::btnDayClick()
{
    core::TWorkDaysForm picker(m_context.calendar, this);
    // A cancelled picker or an invalid chosen day leaves the field as it was.
    if (picker.exec() != QDialog::Accepted || !picker.ChosenDate().isValid())
        return;
    // The field would move a day it cannot hold to another one: say so instead.
    if (!acceptsDate(picker.ChosenDate())) {
        ShowErrorMsg(QStringLiteral("Dokument można wystawić z datą od %1 do %2.")
                         .arg(formatShortDate(m_edOperationDate->minimumDate()),
                              formatShortDate(m_edOperationDate->maximumDate())));
        return;
    }
    m_edOperationDate->setDate(picker.ChosenDate());
}

CashDocumentInput TPRForm::input() const
{
    CashDocumentInput in;
    in.kind = m_kind;
    in.date = m_edOperationDate->date();
    in.description = m_edOperationText->text();
    const QString amount = m_edAmount->text().trimmed();
    // An empty amount leaves in.amount unset, and so does one Money::parse rejects. m_entry.Check
    // judges both.
    if (!amount.isEmpty())
        in.amount = Money::parse(amount);
    if (m_cbNaKonto->isChecked())
        in.account = m_edKonto->currentIndex() >= 0 ? m_edKonto->currentData(Qt::UserRole + 1).toInt() : 0;
    return in;
}

QWidget *TPRForm::fieldOf(CashDocumentFailure::Field field) const
{
    switch (field) {
    case CashDocumentFailure::Field::Date: return m_edOperationDate;
    case CashDocumentFailure::Field::Description: return m_edOperationText;
    case CashDocumentFailure::Field::Amount: return m_edAmount;
    case CashDocumentFailure::Field::Account: return m_edKonto;
    }
    // This covers a value outside the four listed fields; the amount field is the default.
    return m_edAmount;
}

void TPRForm::btnOKClick()
{
    save(false);
}

void TPRForm::btnSavePrintClick()
{
    save(true);
}

void TPRForm::save(bool print)
{
    const CashDocumentInput document = input();
    // Only a KW with a valid date recalculates the figure, so the message and the label agree with
    // the check.
    if (m_kind == data::kKwKind && document.date.isValid()) {
        // The checks hold the KW to the cash of the document's day: show it.
        m_available = m_entry.AvailableForKw(document.date);
        m_lbMax1->setText(formatNumber(kAvailableMask, m_available));
    }
    // A failed check saves nothing. The message is shown and focus moves to the field it names.
    if (const std::optional<CashDocumentFailure> failure = m_entry.Check(document)) {
        ShowErrorMsg(failure->message);
        fieldOf(failure->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Every outcome but Saved returns here, leaving the window open with what was typed.
    switch (m_entry.Save(document)) {
    case CashDocumentSaved::LockConflict:
        // Nothing stored: the window keeps what was typed for another press.
        ShowErrorMsg(core::kSaveMetAnotherDesk);
        return;
    case CashDocumentSaved::NotEnoughFunds:
        ShowErrorMsg(kNotEnoughCash);
        m_edAmount->setFocus(Qt::OtherFocusReason);
        return;
    case CashDocumentSaved::NotEnoughDeskCash:
        ShowErrorMsg(m_entry.NotEnoughDeskCashText());
        m_edAmount->setFocus(Qt::OtherFocusReason);
        return;
    case CashDocumentSaved::NotEnoughOnAccount:
        ShowErrorMsg(kNotEnoughOnAccount);
        m_edAmount->setFocus(Qt::OtherFocusReason);
        return;
    case CashDocumentSaved::WorkDayClosed:
        ShowErrorMsg(m_entry.WorkDayClosedText());
        return;
    case CashDocumentSaved::DeskHandedOver:
        ShowErrorMsg(m_entry.DeskHandedOverText());
        m_edOperationDate->setFocus(Qt::OtherFocusReason);
        return;
    case CashDocumentSaved::Saved:
        break;
    }
    // The description is remembered only after a successful save, and only when the box is ticked.
    if (m_cbSaveDescription->isChecked()) {
        m_descriptions->Add(document.description);
        // Written now rather than when the window goes, so that a file that
        // cannot be written is told while the cashier is still here.
        if (m_descriptions->Modified()) {
            // An empty reason means the file was written; any other text is shown as a warning.
            const QString reason = m_descriptions->Save();
            if (!reason.isEmpty())
                MsgDlg(kDescriptionNotRemembered.arg(m_descriptions->FileName(), reason), MsgDlgType::Warning,
                       MsgDlgBtn::OK, 0);
        }
    }
    // The refresh hook is optional, so an empty one is skipped.
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
    if (print && m_context.printouts.kpKwDocument) {
        // The document is stored: a failed print must not keep the window open
        // for a second save.
        const qint64 id = m_entry.Document().Id;
        core::PrintSavedDocument({QStringLiteral("Dokument został zapisany, ale nie został wydrukowany:"),
                                  QStringLiteral("Wydrukuj go ponownie poleceniem \"KP/KW\" w oknie \"Stan kasy\".")},
                                 [this, id] { m_context.printouts.kpKwDocument(id, false); }, this,
                                 QStringLiteral("Zapisz i wydrukuj"));
    }
    // Every path that saved the document closes the dialog as accepted.
    accept();
}

} // namespace wx::cash
