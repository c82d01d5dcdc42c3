/*
 * Builds the bank-operation dialog and keeps it in step with a BankOperationDraft. Every edit,
 * kind, payment source or account change runs Refresh, which copies all fields into the draft
 * through readFields and then sets the shown values, visibility and enabling from the draft's
 * computations. ChooseKind records the kind and fills the price when it is not typed. Save
 * refreshes once more, checks CanSave and the work day, passes the draft's Result to the saver and
 * accepts only when the saver reports it stored. Ask wraps construction and exec for callers.
 */
#include "src/bank/ui/TOperacjaBankowaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/ui/BankGrid.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/DeskAvailable.h"
#include "src/core/workdays/WorkDayOnly.h"
#include "src/data/TSrodkiDb.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

// The one mask for every amount the dialog displays.
const QString kAmountMask = QStringLiteral("###,###,##0.00");

// Fills a combo with the local-currency accounts, their ids as item data. The first item is blank
// with id -1, so "no account" reads as an id that is not positive.
void fillPlnAccounts(core::IDatabase &database, QComboBox &box)
{
    box.addItem(QString(), -1);
    for (const BankAccount &account : TKontaBankoweDb(database).GetAccounts(core::TAppParams::GetLocalCurrency()))
        box.addItem(account.name, account.id);
}

// Gives zero when no account is chosen or the chosen one no longer loads. Each call reads the
// balance from the database again.
Money balanceOf(core::IDatabase &database, const QComboBox &box)
{
    const int id = box.currentData().toInt();
    if (id <= 0)
        return Money();
    const std::optional<BankAccount> account = TKontaBankoweDb(database).GetAccount(id);
    return account ? account->balance : Money();
}

// Returns the same edit, so a field can be made read-only inside the member initializer list.
QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TOperacjaBankowaForm::TOperacjaBankowaForm(const cash::CashWindowContext &context, const AccountView &account,
                                           Saver saver, QWidget *parent)
    : QDialog(parent), m_context(context), m_saver(std::move(saver)), m_kinds(new QButtonGroup(this)), m_edData(new QDateEdit(this)),
      m_edKwota(new QLineEdit(this)), m_edCena1(new QLineEdit(this)), m_edText(new QLineEdit(this)),
      m_edWartosc(readOnly(new QLineEdit(this))), m_exchange(new QGroupBox(this)),
      m_edKursWymiany(new QLineEdit(this)), m_edWartWymiany(readOnly(new QLineEdit(this))),
      m_edGotowka(new QLineEdit(this)), m_edKonto(readOnly(new QLineEdit(this))), m_cbxNaKonto(new QComboBox(this)),
      m_lbNaKontoSaldo(new QLabel(this)),
      m_payment(new QGroupBox(QStringLiteral("Rozliczenie zapłaty za przyjmowaną walutę"), this)),
      m_sources(new QButtonGroup(this)), m_lbFunds(new QLabel(this)), m_cbxRozliczenieWplaty(new QComboBox(this)),
      m_lbPayingSaldo(new QLabel(this)), m_btnZapisz(new QPushButton(QStringLiteral("Zapisz"), this))
{
    setObjectName(QStringLiteral("OperacjaBankowaForm"));
    setWindowTitle(QStringLiteral("Operacja bankowa"));
    // The account, work date and office cash are set once here. The office cash is read for the
    // login's work date and is not read again when the operation date changes.
    m_draft.account = account;
    m_draft.workDate = context.params.Login().WorkDate();
    m_draft.officeFunds = data::TSrodkiDb(context.database, context.params).GetCashBalance(m_draft.workDate);

    auto *kindRow = new QHBoxLayout;
    const QStringList kinds = {QStringLiteral("Wpłata"), QStringLiteral("Wypłata"), QStringLiteral("Wymiana")};
    // The button-group ids follow the label order, and these are the ids kDeposit and kExchange
    // are compared against. No kind starts checked, so the draft's kind stays empty and the fields
    // stay disabled until a kind is chosen.
    for (int kind = 0; kind < kinds.size(); ++kind) {
        auto *radio = new QRadioButton(kinds.at(kind), this);
        radio->setObjectName(QStringLiteral("rbRodzaj%1").arg(kind));
        m_kinds->addButton(radio, kind);
        kindRow->addWidget(radio);
    }
    // Exchange is offered only for accounts not held in the local currency.
    rbKind(kExchange)->setVisible(!account.isLocal());

    m_edData->setObjectName(QStringLiteral("edData"));
    m_edData->setCalendarPopup(true);
    m_edData->setDisplayFormat(QStringLiteral("yyyy-MM-dd dddd"));
    m_edData->setDate(m_draft.workDate);
    m_edKwota->setObjectName(QStringLiteral("edKwota"));
    m_edCena1->setObjectName(QStringLiteral("edCena1"));
    m_edText->setObjectName(QStringLiteral("edText"));
    m_edWartosc->setObjectName(QStringLiteral("edWartosc"));
    m_edKursWymiany->setObjectName(QStringLiteral("edKursWymiany"));
    m_edWartWymiany->setObjectName(QStringLiteral("edWartWymiany"));
    m_edGotowka->setObjectName(QStringLiteral("edGotowka"));
    m_edKonto->setObjectName(QStringLiteral("edKonto"));
    m_cbxNaKonto->setObjectName(QStringLiteral("cbxNaKonto"));
    m_cbxRozliczenieWplaty->setObjectName(QStringLiteral("cbxRozliczenieWplaty"));
    m_btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    fillPlnAccounts(context.database, *m_cbxNaKonto);
    fillPlnAccounts(context.database, *m_cbxRozliczenieWplaty);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Data operacji"), m_edData);
    fields->addRow(QStringLiteral("Kwota operacji"), m_edKwota);
    fields->addRow(QStringLiteral("Cena jednostkowa"), m_edCena1);
    fields->addRow(QStringLiteral("Opis operacji"), m_edText);
    fields->addRow(QStringLiteral("Wartość"), m_edWartosc);
    // Local-currency accounts have no unit price, so that row is hidden.
    if (account.isLocal())
        fields->setRowVisible(m_edCena1, false);

    auto *exchange = new QFormLayout(m_exchange);
    exchange->addRow(QStringLiteral("Kurs wymiany"), m_edKursWymiany);
    exchange->addRow(QStringLiteral("Wartosc wymiany"), m_edWartWymiany);
    exchange->addRow(QStringLiteral("Wpłata gotówki"), m_edGotowka);
    exchange->addRow(QStringLiteral("Wpłata na konto:"), m_edKonto);
    exchange->addRow(QStringLiteral("Wybierz konto PLN"), m_cbxNaKonto);
    exchange->addRow(QString(), m_lbNaKontoSaldo);
    exchange->addRow(new QLabel(QStringLiteral("Kwota wpłaty na konto wyliczana jest automatycznie"), m_exchange));

    auto *payment = new QVBoxLayout(m_payment);
    const QStringList sources = {QStringLiteral("Już rozliczona"), QStringLiteral("Gotówka z wexloru"),
                                 QStringLiteral("Środki z konta")};
    // The payment sources take ids 0 to 2 in label order, with the office-cash label placed under
    // the cash option. Source 0 starts checked, and Refresh enables the paying-account combo only
    // for source 2.
    for (int source = 0; source < sources.size(); ++source) {
        auto *radio = new QRadioButton(sources.at(source), m_payment);
        radio->setObjectName(QStringLiteral("rbZrodlo%1").arg(source));
        m_sources->addButton(radio, source);
        payment->addWidget(radio);
        if (source == 1)
            payment->addWidget(m_lbFunds);
    }
    m_sources->button(0)->setChecked(true);
    payment->addWidget(m_cbxRozliczenieWplaty);
    payment->addWidget(m_lbPayingSaldo);

    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnZapisz);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kindRow);
    layout->addLayout(fields);
    layout->addWidget(m_exchange);
    layout->addWidget(m_payment);
    layout->addLayout(buttons);

    // idClicked is emitted only for user clicks, so the setChecked inside ChooseKind does not call
    // it again.
    connect(m_kinds, &QButtonGroup::idClicked, this, &TOperacjaBankowaForm::ChooseKind);
    connect(m_sources, &QButtonGroup::idClicked, this, [this](int) { Refresh(); });
    // Every field change re-runs Refresh, so the draft always mirrors the widgets before anything
    // is computed or saved.
    for (QLineEdit *edit : {m_edKwota, m_edCena1, m_edText, m_edKursWymiany, m_edGotowka})
        connect(edit, &QLineEdit::textChanged, this, &TOperacjaBankowaForm::Refresh);
    connect(m_edData, &QDateEdit::dateChanged, this, &TOperacjaBankowaForm::Refresh);
    for (QComboBox *box : {m_cbxNaKonto, m_cbxRozliczenieWplaty})
        connect(box, &QComboBox::currentIndexChanged, this, &TOperacjaBankowaForm::Refresh);
    connectGuarded(m_btnZapisz, &QPushButton::clicked, this, &TOperacjaBankowaForm::Save, QStringLiteral("Zapisz"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the initial state before the dialog is shown: no kind chosen, inputs disabled and zero
    // values shown.
    Refresh();
}

QRadioButton *TOperacjaBankowaForm::rbKind(int kind) const
{
    // The radio registered under that kind's id in the group.
    return qobject_cast<QRadioButton *>(m_kinds->button(kind));
}

void TOperacjaBankowaForm::ChooseKind(int kind)
{
    rbKind(kind)->setChecked(true);
    // The kind is stored before the price text changes, so the Refresh that textChanged triggers
    // already sees the new kind.
    m_draft.kind = std::uint8_t(kind);
    // Withdrawals and exchanges go at the account's average price, never typed.
    if (kind != kDeposit || m_draft.account.isLocal())
        m_edCena1->setText(formatNumber(QStringLiteral("0.00####"), m_draft.Price()));
    // Needed even when the price text did not change and so triggered no Refresh.
    Refresh();
}

void TOperacjaBankowaForm::readFields()
{
    // With cashier settlement on, cash goes out of this desk's till from the
    // operation's day on (a day without the desk's PLN row: it held nothing):
    // read again when the day changes.
    if (m_edData->date() != m_draft.date) {
        // Without an isWorkDay hook every date counts as a work day.
        m_draft.workDay = !m_context.isWorkDay || m_context.isWorkDay(m_edData->date());
        // With settlement off, deskCash is not read and keeps its earlier value.
        if (m_context.params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean())
            m_draft.deskCash = core::DeskAvailableFrom(m_context.database, m_context.params.Login().DeskNo(),
                                                       m_edData->date(), core::TAppParams::GetLocalCurrency())
                                   .value_or(Money());
    }
    m_draft.date = m_edData->date();
    m_draft.description = m_edText->text();
    // The amount stays empty when it cannot be read, and CanSave decides on it. Price and rate
    // fall back to 0, and cash to zero kept at two decimals.
    m_draft.amount = ParseTypedMoney(m_edKwota->text());
    m_draft.depositPrice = ParseTypedDouble(m_edCena1->text()).value_or(0);
    m_draft.exchangeRate = ParseTypedDouble(m_edKursWymiany->text()).value_or(0);
    m_draft.cash = ParseTypedMoney(m_edGotowka->text()).value_or(Money()).rounded(2);
    m_draft.plnAccount = m_cbxNaKonto->currentData().toInt();
    // checkedId is -1 when nothing is checked, and that is read as source 0.
    m_draft.paymentSource = std::uint8_t(std::max(0, m_sources->checkedId()));
    m_draft.payingAccount = m_cbxRozliczenieWplaty->currentData().toInt();
    m_draft.payingBalance = balanceOf(m_context.database, *m_cbxRozliczenieWplaty);
}

void TOperacjaBankowaForm::Refresh()
{
    readFields();
    // Visibility and enabling follow only the draft's kind and account, never the radios directly.
    const bool chosen = m_draft.kind.has_value();
    const bool isExchange = m_draft.kind == kExchange;
    const bool currencyDeposit = m_draft.kind == kDeposit && !m_draft.account.isLocal();
    for (QWidget *w : std::initializer_list<QWidget *>{m_edData, m_edKwota, m_edText})
        w->setEnabled(chosen);
    m_edCena1->setEnabled(chosen);
    // The price is typed only for a deposit in a foreign currency; in every other case ChooseKind
    // fills it.
    m_edCena1->setReadOnly(!currencyDeposit);
    m_exchange->setVisible(isExchange);
    m_payment->setVisible(currencyDeposit);
    m_edWartosc->setText(formatNumber(kAmountMask, m_draft.Value()));
    m_edWartWymiany->setText(formatNumber(kAmountMask, m_draft.ExchangeValue()));
    m_edKonto->setText(formatNumber(kAmountMask, m_draft.ToAccount()));
    // The PLN account combo is usable only while some amount goes to an account.
    m_cbxNaKonto->setEnabled(m_draft.ToAccount() > Money());
    m_lbNaKontoSaldo->setText(formatNumber(kAmountMask, balanceOf(m_context.database, *m_cbxNaKonto)));
    m_cbxRozliczenieWplaty->setEnabled(m_draft.paymentSource == 2);
    m_lbPayingSaldo->setText(formatNumber(kAmountMask, m_draft.payingBalance));
    m_lbFunds->setText(formatNumber(kAmountMask, m_draft.CashShown()));
    // The button mirrors CanSave, which Save checks again before storing.
    m_btnZapisz->setEnabled(m_draft.CanSave());
}

void TOperacjaBankowaForm::Save()
{
    // Save is public and can be called with the button disabled, so the fields are read and
    // CanSave is checked once more.
    Refresh();
    if (!m_draft.CanSave())
        return;
    TOperacjaBankowa operation = m_draft.Result();
    // The work-day check applies only to operations that MovesDeskCash flags, and focus then goes
    // to the date to correct.
    if (MovesDeskCash(operation) && !m_draft.workDay) {
        ShowErrorMsg(core::kNotAWorkDay);
        m_edData->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The saver may write the new id into operation. On refusal the dialog stays open with the
    // typed values.
    const OperationResult result = m_saver(operation);
    if (!result.saved) {
        // Nothing stored: the dialog keeps what was typed for another press.
        ShowErrorMsg(result.message);
        return;
    }
    accept();
}

bool TOperacjaBankowaForm::Ask(const cash::CashWindowContext &context, const AccountView &account, Saver saver,
                               QWidget *parent)
{
    // The dialog lives on the stack for the length of the modal exec, so every Ask builds a fresh
    // draft.
    TOperacjaBankowaForm form(context, account, std::move(saver), parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace wx::bank
