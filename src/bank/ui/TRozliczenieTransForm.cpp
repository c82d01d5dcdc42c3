/*
 * Runs the dialog that settles one outflow transaction. The top labels show the transaction. The
 * user edits the settlement's date, quantity, rate and value, and can split the value into a cash
 * payment and a payment onto a PLN account. SetData fills the widgets from a record, and GetData
 * builds a record back from them on top of the stored copy. Signals keep the fields tied together:
 * typing a quantity or rate rewrites the value, and any change of the value resets or keeps the
 * cash part before recalculate derives the account part. Save runs the checks and questions in
 * order, stores the record only when SetSaveToDatabase(true) was called, then accepts.
 */
#include "src/bank/ui/TRozliczenieTransForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/bank/SettlementChecks.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/ui/BankGrid.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

// Thousands grouped, two decimals; used for account balances and for the transaction labels.
const QString kAmountMask = QStringLiteral("###,###,##0.00");

// Rebuilds the box from the accounts of one currency. Each item shows the name and balance and
// carries the account id as its data. The first item is selected, or none (-1) when the currency
// has no accounts.
void fillAccounts(core::IDatabase &database, QComboBox &box, const QString &currency)
{
    box.clear();
    for (const BankAccount &account : TKontaBankoweDb(database).GetAccounts(currency))
        box.addItem(account.name + QStringLiteral("  ") + formatNumber(kAmountMask, account.balance), account.id);
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

// -1 when nothing is selected; otherwise the account id that fillAccounts stored as item data.
int chosenId(const QComboBox &box)
{
    return box.currentIndex() >= 0 ? box.currentData().toInt() : -1;
}

// Selects the account when the box lists it.
void choose(QComboBox &box, int accountId)
{
    // findData gives -1 for an id the box does not list, and the current selection is then left as
    // it is.
    const int index = box.findData(accountId);
    if (index >= 0)
        box.setCurrentIndex(index);
}

// Serves both as the dialog's object name and as the form key that LastOnlySettlement reads, so
// the two must stay the same.
const QString kFormName = QStringLiteral("RozliczenieTransForm");
// Key under which the destructor saves the checkbox and from which the constructor and
// LastOnlySettlement read it.
const QString kOnlySettlementValue = QStringLiteral("cbTylkoRozliczenie");

} // namespace

TRozliczenieTransForm::TRozliczenieTransForm(const cash::CashWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_llbDocNo2(new QLabel(this)), m_llbZDnia2(new QLabel(this)),
      m_llbWaluta2(new QLabel(this)), m_llbIlosc2(new QLabel(this)), m_llbCena12(new QLabel(this)),
      m_llbWartosc2(new QLabel(this)), m_edDataR(new QDateEdit(this)), m_edIlosc(new QLineEdit(this)),
      m_edCena1(new QLineEdit(this)), m_edWartosc(new QLineEdit(this)),
      m_cbTylkoRozliczenie(new QCheckBox(
          QStringLiteral("&Tylko rozliczenie (pieniądze już wpłacono lub będą wpłacone przez KP)"), this)),
      m_lgGotowkaKonto(new QGroupBox(this)), m_edGotowka(new QLineEdit(this)), m_edNaKonto(new QLineEdit(this)),
      m_cbxKonto(new QComboBox(this)),
      m_cbKontoWaluty(new QCheckBox(QStringLiteral("Pobierz walutę z konta bankowego"), this)),
      m_cbxKontoWaluta(new QComboBox(this)), m_lcgRelated(new QGroupBox(QStringLiteral("Inne operacje"), this)),
      m_gdPowiazane(NewBankGrid(QStringLiteral("gdPowiazane"),
                                {QStringLiteral("Opis"), QStringLiteral("Waluta"), QStringLiteral("Ilość"),
                                 QStringLiteral("Cena za szt"), QStringLiteral("Wartość w PLN")},
                                this)),
      m_lbDeletedSettlements(new QLabel(this))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Rozliczenie transakcji"));
    // Each widget gets its member name without the m_ prefix as its object name.
    const std::pair<QWidget *, const char *> names[] = {
        {m_llbDocNo2, "llbDocNo2"}, {m_llbZDnia2, "llbZDnia2"},   {m_llbWaluta2, "llbWaluta2"},
        {m_llbIlosc2, "llbIlosc2"}, {m_llbCena12, "llbCena12"},   {m_llbWartosc2, "llbWartosc2"},
        {m_edDataR, "edDataR"},     {m_edIlosc, "edIlosc"},       {m_edCena1, "edCena1"},
        {m_edWartosc, "edWartosc"}, {m_edGotowka, "edGotowka"},   {m_edNaKonto, "edNaKonto"},
        {m_cbxKonto, "cbxKonto"},   {m_cbKontoWaluty, "cbKontoWaluty"}, {m_cbxKontoWaluta, "cbxKontoWaluta"},
        {m_cbTylkoRozliczenie, "cbTylkoRozliczenie"}, {m_lgGotowkaKonto, "lgGotowkaKonto"},
        {m_lcgRelated, "lcgRelated"}, {m_lbDeletedSettlements, "lbDeletedSettlements"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    m_edDataR->setCalendarPopup(true);
    m_edDataR->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edNaKonto->setReadOnly(true);
    // The stored state, or ticked when nothing is stored, applies only until SetData sets the
    // record's own flag.
    m_cbTylkoRozliczenie->setChecked(ReadFormBool(*this, kOnlySettlementValue, true));
    m_cbxKontoWaluta->setEnabled(false);
    // The PLN account box is filled once here. The currency account box depends on the transaction
    // and is filled in SetData.
    fillAccounts(context.database, *m_cbxKonto, core::TAppParams::GetLocalCurrency());
    m_lbDeletedSettlements->setWordWrap(true);
    m_lbDeletedSettlements->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Stays hidden until SetData finds something left by deleted settlements.
    m_lbDeletedSettlements->hide();

    auto *transaction = new QFormLayout;
    transaction->addRow(QStringLiteral("Dokument:"), m_llbDocNo2);
    transaction->addRow(QStringLiteral("Z dnia:"), m_llbZDnia2);
    transaction->addRow(QStringLiteral("Waluta:"), m_llbWaluta2);
    transaction->addRow(QStringLiteral("Ilość:"), m_llbIlosc2);
    transaction->addRow(QStringLiteral("Kurs:"), m_llbCena12);
    transaction->addRow(QStringLiteral("Wartość:"), m_llbWartosc2);
    auto *settlement = new QFormLayout;
    settlement->addRow(QStringLiteral("Data rozliczenia"), m_edDataR);
    settlement->addRow(QStringLiteral("Ilość"), m_edIlosc);
    settlement->addRow(QStringLiteral("Kurs"), m_edCena1);
    settlement->addRow(QStringLiteral("Wartość"), m_edWartosc);
    auto *money = new QFormLayout(m_lgGotowkaKonto);
    money->addRow(QStringLiteral("Wpłata gotówki"), m_edGotowka);
    money->addRow(QStringLiteral("Wpłata na konto"), m_edNaKonto);
    money->addRow(QStringLiteral("Wybierz konto PLN"), m_cbxKonto);
    money->addRow(new QLabel(QStringLiteral("Kwota wpłaty na wyliczana jest automatycznie."), m_lgGotowkaKonto));
    auto *related = new QVBoxLayout(m_lcgRelated);
    related->addWidget(m_gdPowiazane);
    auto *ready = new QPushButton(QStringLiteral("Gotowe"), this);
    ready->setObjectName(QStringLiteral("btnGotowe"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ready);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(transaction);
    layout->addWidget(m_lbDeletedSettlements);
    layout->addLayout(settlement);
    layout->addWidget(m_cbTylkoRozliczenie);
    layout->addWidget(m_lgGotowkaKonto);
    layout->addWidget(m_cbKontoWaluty);
    layout->addWidget(m_cbxKontoWaluta);
    layout->addWidget(m_lcgRelated);
    layout->addLayout(buttons);

    // textEdited fires only on typing, so the setText calls in SetData do not overwrite a stored
    // value with quantity times rate.
    connect(m_edIlosc, &QLineEdit::textEdited, this, &TRozliczenieTransForm::quantityOrRateChanged);
    connect(m_edCena1, &QLineEdit::textEdited, this, &TRozliczenieTransForm::quantityOrRateChanged);
    // textChanged, unlike the lines above, also fires on setText. A value computed by
    // quantityOrRateChanged or loaded by SetData therefore still reaches the cash split.
    connect(m_edWartosc, &QLineEdit::textChanged, this, &TRozliczenieTransForm::valueChanged);
    // setText on the cash field in recalculate does not emit textEdited, so the rewrite does not
    // loop back here.
    connect(m_edGotowka, &QLineEdit::textEdited, this, &TRozliczenieTransForm::recalculate);
    connect(m_cbTylkoRozliczenie, &QCheckBox::toggled, this, &TRozliczenieTransForm::onlySettlementChanged);
    connect(m_cbKontoWaluty, &QCheckBox::toggled, m_cbxKontoWaluta, &QWidget::setEnabled);
    connectGuarded(ready, &QPushButton::clicked, this, &TRozliczenieTransForm::Save, QStringLiteral("Gotowe"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The checkbox was set before its signal was connected, so the group's visibility is synced
    // once by hand.
    onlySettlementChanged();
}

TRozliczenieTransForm::~TRozliczenieTransForm()
{
    // Persists the checkbox so the next window, and LastOnlySettlement, start from it.
    SaveFormValue(*this, kOnlySettlementValue, m_cbTylkoRozliczenie->isChecked());
}

bool TRozliczenieTransForm::LastOnlySettlement()
{
    const WindowStateStore *store = DesktopStore();
    // Without a desktop store it falls back to ticked, matching the constructor's default.
    return store ? store->ReadFormBool(kFormName, kOnlySettlementValue, true) : true;
}

void TRozliczenieTransForm::onlySettlementChanged()
{
    // The cash and account group is only relevant when money is actually booked, so "only
    // settlement" hides it.
    m_lgGotowkaKonto->setVisible(!m_cbTylkoRozliczenie->isChecked());
}

void TRozliczenieTransForm::quantityOrRateChanged()
{
    // Unparsable text counts as zero. For example, an empty rate gives a value of
    // ComputeValue(quantity, 0).
    const Money quantity = ParseTypedMoney(m_edIlosc->text()).value_or(Money());
    const double rate = ParseTypedDouble(m_edCena1->text()).value_or(0);
    // Setting the value fires valueChanged through textChanged, so the split follows at once.
    m_edWartosc->setText(formatNumber(QStringLiteral("0.00"), ComputeValue(quantity, rate)));
}

void TRozliczenieTransForm::valueChanged()
{
    // Rounded to four places, the same rounding GetData applies to the stored value.
    const Money total = ParseTypedMoney(m_edWartosc->text()).value_or(Money()).rounded(4);
    // For a new settlement every value change puts the whole total back into cash.
    if (!m_keepSplit) {
        setTotal(total);
        return;
    }
    // A stored split stays: the cash part as it is, the account takes the rest.
    m_total = total;
    recalculate();
}

// Stores the total, shows all of it as cash, then lets recalculate derive the account part and the
// PLN account box's state.
void TRozliczenieTransForm::setTotal(Money total)
{
    m_total = total;
    m_edGotowka->setText(formatNumber(QStringLiteral("0.00"), total));
    recalculate();
}

void TRozliczenieTransForm::recalculate()
{
    // SplitTotal may adjust the typed cash. When its cash differs from the field, the field is
    // rewritten to match, so what is shown always equals what GetData will compute.
    const CashSplit split = SplitTotal(m_total, ParseTypedMoney(m_edGotowka->text()).value_or(Money()));
    if (split.cash != ParseTypedMoney(m_edGotowka->text()).value_or(Money()))
        m_edGotowka->setText(formatNumber(QStringLiteral("0.00"), split.cash));
    m_edNaKonto->setText(formatNumber(QStringLiteral("0.00"), split.toAccount));
    // A PLN account is only selectable while part of the money goes onto an account.
    m_cbxKonto->setEnabled(split.toAccount > Money());
}

void TRozliczenieTransForm::SetData(const TRozliczenieTransData &data)
{
    m_data = data;
    // Cleared before the value field is filled below. The setText there then goes through setTotal
    // and starts from the whole value as cash; only afterwards does a correction restore its
    // stored split.
    m_keepSplit = false;
    const TTransakcjaDoRozliczenia &t = data.transaction;
    const RozliczenieSettlement &s = data.settlement;
    m_llbDocNo2->setText(t.documentNumber);
    m_llbZDnia2->setText(t.date.toString(QStringLiteral("yyyy-MM-dd")));
    m_llbWaluta2->setText(t.currency);
    m_llbIlosc2->setText(formatNumber(kAmountMask, t.quantity));
    m_llbCena12->setText(formatNumber(QStringLiteral("##0.00####"), t.price));
    m_llbWartosc2->setText(formatNumber(kAmountMask, t.value));
    // The settlement date cannot be earlier than the transaction's date.
    m_edDataR->setMinimumDate(t.date);
    // A record without a valid settlement date opens on the transaction date.
    m_edDataR->setDate(s.settlementDate.isValid() ? s.settlementDate : t.date);
    // A zero stored quantity means none was proposed, so the whole transaction quantity is
    // offered.
    m_edIlosc->setText(formatNumber(QStringLiteral("0.00"), s.quantity.isZero() ? t.quantity : s.quantity));
    m_edCena1->setText(formatNumber(QStringLiteral("0.00####"), s.price));
    m_edWartosc->setText(formatNumber(QStringLiteral("0.00"), s.value));
    m_cbTylkoRozliczenie->setChecked(s.onlySettlement);
    fillAccounts(m_context.database, *m_cbxKontoWaluta, t.currency);
    // Without a transaction id no query runs and the remains are empty, which hides the label.
    m_leftByDeleted = t.transactionId != 0
        ? TRozliczeniaDb(m_context.database, m_context.params).LeftByDeletedSettlements(t.transactionId)
        : SettlementRemains();
    m_lbDeletedSettlements->setText(DeletedSettlementsMessage(m_leftByDeleted));
    m_lbDeletedSettlements->setVisible(!m_leftByDeleted.empty());
    if (data.settlementId != 0) {
        // A correction opens with what is stored and keeps it unless changed.
        if (!s.onlySettlement) {
            m_edGotowka->setText(formatNumber(QStringLiteral("0.00"), s.cashAmount));
            recalculate();
            choose(*m_cbxKonto, s.plnAccountId);
        }
        // Ticking the box enables the currency account combo through the toggled connection.
        m_cbKontoWaluty->setChecked(s.currencyAccountId > 0);
        choose(*m_cbxKontoWaluta, s.currencyAccountId);
        // Set last, so the loading above was done with the reset behaviour and only later value
        // edits keep the cash.
        m_keepSplit = true;
    }
    m_lcgRelated->setVisible(!s.linkedDocumentsHidden);
    // The grid is cleared on every call, so a reused dialog does not show a previous settlement's
    // links.
    m_gdPowiazane->setRowCount(0);
    // Linked operations are only looked up for a stored settlement whose links are not hidden.
    if (s.linkedDocumentsHidden || data.settlementId == 0)
        return;
    TRozliczeniaDb settlements(m_context.database, m_context.params);
    const std::int64_t group = settlements.GetLinkGroupId(data.settlementId);
    // A negative group means the settlement belongs to no link group, and the grid stays empty.
    if (group < 0)
        return;
    // Each linked cash row is shown as PLN at price 1.0, with its quantity and value from ILOSC
    // and WARTOSC.
    const db::RowSet linked = settlements.LoadLinkedCash(group);
    m_gdPowiazane->setRowCount(linked.rowCount());
    for (int row = 0; row < linked.rowCount(); ++row) {
        SetTextCell(*m_gdPowiazane, row, 0, linked.value(row, QStringLiteral("OPIS")).toString());
        SetTextCell(*m_gdPowiazane, row, 1, QStringLiteral("PLN"));
        SetMoneyCell(*m_gdPowiazane, row, 2, linked.value(row, QStringLiteral("ILOSC")).value<Money>());
        SetPriceCell(*m_gdPowiazane, row, 3, 1.0);
        SetMoneyCell(*m_gdPowiazane, row, 4, linked.value(row, QStringLiteral("WARTOSC")).value<Money>());
    }
}

TRozliczenieTransData TRozliczenieTransForm::GetData() const
{
    // Starting from the stored copy carries over the ids and transaction fields that the widgets
    // do not show.
    TRozliczenieTransData data = m_data;
    RozliczenieSettlement &s = data.settlement;
    s.settlementDate = m_edDataR->date();
    s.currency = data.transaction.currency;
    // Unparsable quantity or value becomes zero; both are rounded to four places.
    s.quantity = ParseTypedMoney(m_edIlosc->text()).value_or(Money()).rounded(4);
    s.value = ParseTypedMoney(m_edWartosc->text()).value_or(Money()).rounded(4);
    s.price = ParseTypedDouble(m_edCena1->text()).value_or(0);
    s.transactionId = data.transaction.transactionId;
    s.onlySettlement = m_cbTylkoRozliczenie->isChecked();
    // With "only settlement" ticked, no money and no PLN account are stored, whatever the hidden
    // fields still hold.
    if (s.onlySettlement) {
        s.cashAmount = Money();
        s.toAccountAmount = Money();
        s.plnAccountId = -1;
    } else {
        // The split is recomputed from the record's value and the typed cash rather than read from
        // the account field, so the record holds SplitTotal's result.
        const CashSplit split = SplitTotal(s.value, ParseTypedMoney(m_edGotowka->text()).value_or(Money()));
        s.cashAmount = split.cash;
        s.toAccountAmount = split.toAccount;
        s.plnAccountId = chosenId(*m_cbxKonto);
    }
    // Ticked without a choice: 0, which the checks refuse.
    s.currencyAccountId = m_cbKontoWaluty->isChecked() ? std::max(0, chosenId(*m_cbxKontoWaluta)) : -1;
    return data;
}

// Maps the failure's field to the widget that gets focus; a value outside the listed fields falls
// back to the quantity field.
QWidget *TRozliczenieTransForm::fieldOf(int field) const
{
    using Field = SettlementFailure::Field;
    switch (Field(field)) {
    case Field::Date: return m_edDataR;
    case Field::Quantity: return m_edIlosc;
    case Field::Rate: return m_edCena1;
    case Field::Value: return m_edWartosc;
    case Field::PlnAccount: return m_cbxKonto;
    case Field::CurrencyAccount: return m_cbxKontoWaluta;
    case Field::Cash: return m_edGotowka;
    }
    return m_edIlosc;
}

bool TRozliczenieTransForm::settlesAgainAfterYes(const TRozliczenieTransData &data) const
{
    const RozliczenieSettlement &s = data.settlement;
    // Money counts as booked when, outside "only settlement", the cash or account part is
    // positive, or when any currency account id above zero is set.
    const bool booksMoney = (!s.onlySettlement && (s.cashAmount > Money() || s.toAccountAmount > Money()))
        || s.currencyAccountId > 0;
    // No question is asked for a correction, when nothing was left by deleted settlements, or when
    // this settlement books no money. For example, a new settlement with leftovers and "only
    // settlement" ticked but no currency account returns true at once.
    if (data.settlementId != 0 || m_leftByDeleted.empty() || !booksMoney)
        return true;
    return MsgDlg(SettleAgainQuestion(m_leftByDeleted), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        == kMrYes;
}

void TRozliczenieTransForm::Save()
{
    // Every later step checks and stores this record. A failure at any step focuses a field and
    // returns, leaving the dialog open.
    TRozliczenieTransData data = GetData();
    // The checks and the save go by the record; a refused new one shows the
    // whole value as cash again, a correction keeps the split it shows.
    if (!m_keepSplit)
        setTotal(data.settlement.value);
    // The allowed quantity comes from the transaction quantity, the quantity already settled and,
    // for a correction, the quantity being edited.
    const Money allowed = AllowedQuantity(data.transaction.quantity, m_settledQuantity, m_editedQuantity);
    if (const std::optional<SettlementFailure> failure = CheckSettlement(data, allowed)) {
        ShowErrorMessageForm(this, failure->message);
        fieldOf(int(failure->field))->setFocus();
        return;
    }
    // A rate outside the tolerance around the transaction's rate needs a Yes; No focuses the rate
    // field.
    if (!RateInTolerance(data.settlement.price, data.transaction.price)
        && MsgDlg(kRateQuestion, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes) {
        m_edCena1->setFocus();
        return;
    }
    // The balance stays zero unless a currency account is set and its record is found.
    Money currencyBalance;
    if (data.settlement.currencyAccountId > 0)
        if (const std::optional<BankAccount> account =
                TKontaBankoweDb(m_context.database).GetAccount(data.settlement.currencyAccountId))
            currencyBalance = account->balance;
    if (const std::optional<SettlementFailure> failure = CheckMoney(data, currencyBalance)) {
        ShowErrorMessageForm(this, failure->message);
        fieldOf(int(failure->field))->setFocus();
        return;
    }
    // The leftovers question is only asked when saving to the database.
    if (m_saveToDatabase && !settlesAgainAfterYes(data)) {
        m_cbTylkoRozliczenie->setFocus();
        return;
    }
    // Without database saving, the dialog only validates, and the caller takes the result through
    // GetData.
    if (m_saveToDatabase) {
        TRozliczeniaDb settlements(m_context.database, m_context.params);
        SettlementSaved saved;
        try {
            // A nonzero settlement id updates the stored row; zero inserts a new one.
            saved = data.settlementId != 0 ? settlements.Update(data) : settlements.Insert(data);
        } catch (const std::exception &e) {
            // A thrown error is shown and the dialog stays open with what was typed.
            ShowErrorMsg(QStringLiteral("Nie udało się zapisać rozliczenia: ") + exceptionMessage(e));
            return;
        }
        // Nothing stored: the window keeps what was typed.
        if (saved.outcome == SettlementSaved::Outcome::AnotherDesk) {
            ShowErrorMessageForm(this, core::kSaveMetAnotherDesk);
            return;
        }
        // A refused save focuses the field that the store's failure names, just like the checks
        // above.
        if (saved.outcome == SettlementSaved::Outcome::Refused) {
            ShowErrorMessageForm(this, saved.failure->message);
            fieldOf(int(saved.failure->field))->setFocus();
            return;
        }
    }
    // Kept so that later GetData calls start from what was saved.
    m_data = data;
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
    accept();
}

} // namespace wx::bank
