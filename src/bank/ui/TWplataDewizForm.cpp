/*
 * Builds and runs the currency supply dialog: three groups of controls for currency, amount and
 * rate, where the currency comes from and how its PLN is paid, and the bank data. Signal handlers
 * keep enabled states, balance labels and the computed value in step with the choices, and
 * ReadForm gathers every control into one TWplataDewiz. execute checks that input with CheckSupply
 * against SupplyStore balances and saves it once. Save and SaveAndPrint close the dialog only
 * after a successful save.
 */
#include "src/bank/ui/TWplataDewizForm.h"

#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/TFormHelper.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/ui/BankGrid.h"
#include "src/bank/ui/SupplySaveButtons.h"
#include "src/bank/ui/SupplyWindowHooks.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

// Grouping mask with exactly two decimals, used for every balance shown in the labels.
const QString kAmountMask = QStringLiteral("###,###,##0.00");

// The amount in kAmountMask, then one space and the currency code, as the balance labels show it.
QString withCode(Money amount, const QString &code)
{
    return formatNumber(kAmountMask, amount, kDotSeparators) + QLatin1Char(' ') + code;
}

// Refills box with the accounts kept in currency, each shown by name with its id as item data,
// which later reads back as the account id.
void fillAccounts(QComboBox &box, core::IDatabase &database, const QString &currency)
{
    // Cleared first so accounts of a previously chosen currency never stay listed; an empty code
    // leaves the box empty without asking the database.
    box.clear();
    if (currency.isEmpty())
        return;
    for (const BankAccount &account : TKontaBankoweDb(database).GetAccounts(currency))
        box.addItem(account.name, account.id);
}

} // namespace

TWplataDewizForm::TWplataDewizForm(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent)
    : QDialog(parent),
      m_context(context),
      m_hooks(std::move(hooks)),
      m_store(context.database, context.params),
      m_edWaluta(new QComboBox(this)),
      m_edKwota(new QLineEdit(this)),
      m_edAvgRate(new QLineEdit(this)),
      m_cbRecznaWartosc(new QCheckBox(QStringLiteral("Wartość wpisana ręcznie"), this)),
      m_edWartosc(new QLineEdit(this)),
      m_sources(new QButtonGroup(this)),
      m_edListaKont(new QComboBox(this)),
      m_llbSaldo(new QLabel(this)),
      m_payments(new QButtonGroup(this)),
      m_cbxKontoPLN(new QComboBox(this)),
      m_lbiStanPLN(new QLabel(this)),
      m_cbBank(new QCheckBox(QStringLiteral("Zakup w banku"), this)),
      m_edCustomer(new QLineEdit(this)),
      m_cxmOpis(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("WplataDewizForm"));
    setWindowTitle(QStringLiteral("Rejestracja zakupu w banku lub wpłata dewiz"));
    // Enter moves on from control to control.
    new TFormHelper(*this);
    m_edWaluta->setObjectName(QStringLiteral("edWaluta"));
    m_edKwota->setObjectName(QStringLiteral("edKwota"));
    m_edAvgRate->setObjectName(QStringLiteral("edAvgRate"));
    m_edWartosc->setObjectName(QStringLiteral("edWartosc"));
    m_edCustomer->setReadOnly(true);
    // Listed for the login's work date, the same date ReadForm stamps on the supply.
    m_edWaluta->addItems(SupplyCurrencies(m_hooks, context.database, context.params.Login().WorkDate()));

    auto *page1 = new QGroupBox(QStringLiteral("1. Waluta, kwota i kurs"), this);
    auto *form1 = new QFormLayout(page1);
    form1->addRow(QStringLiteral("Waluta:"), m_edWaluta);
    form1->addRow(QStringLiteral("Kwota:"), m_edKwota);
    form1->addRow(QStringLiteral("Kurs za 1 szt.:"), m_edAvgRate);
    form1->addRow(m_cbRecznaWartosc);
    form1->addRow(QStringLiteral("Wartość:"), m_edWartosc);
    m_edWartosc->setEnabled(false);

    auto *currencyBox = new QGroupBox(QStringLiteral("Rozliczenie dewiz"), this);
    auto *currencyLayout = new QVBoxLayout(currencyBox);
    // The button ids are the values ReadForm stores as currencySource: 1 takes currency from an
    // account, 2 leaves it there and 0 pays it into the desk. None is checked at first, and
    // ReadForm turns the unchecked -1 into 0.
    const std::pair<int, const char *> sources[] = {{1, "Pobierz dewizy z konta bankowego"},
                                                    {2, "Pozostaw dewizy na koncie"},
                                                    {0, "Wpłata dewiz do kasy"}};
    for (const auto &[id, text] : sources) {
        auto *button = new QRadioButton(QString::fromUtf8(text), currencyBox);
        m_sources->addButton(button, id);
        currencyLayout->addWidget(button);
    }
    m_sources->button(2)->setToolTip(
        QStringLiteral("Dewizy zostają na koncie bankowym: zapis trafia do operacji konta, nie do stanu kasy."));
    currencyLayout->addWidget(m_edListaKont);
    currencyLayout->addWidget(m_llbSaldo);
    auto *plnBox = new QGroupBox(QStringLiteral("Rozliczenie PLN"), this);
    auto *plnLayout = new QVBoxLayout(plnBox);
    // Ids 0, 1 and 2 become input.payment; only 2 uses the PLN account list.
    const std::pair<int, const char *> payments[] = {
        {0, "Rozliczona poza kasą (bez wypłaty)"}, {1, "Gotówką z kasy"}, {2, "Zapłata z konta bankowego"}};
    for (const auto &[id, text] : payments) {
        auto *button = new QRadioButton(QString::fromUtf8(text), plnBox);
        m_payments->addButton(button, id);
        plnLayout->addWidget(button);
    }
    // Payment 0 is the default, so a fresh form pays nothing from the desk.
    m_payments->button(0)->setChecked(true);
    plnLayout->addWidget(m_cbxKontoPLN);
    plnLayout->addWidget(m_lbiStanPLN);
    // The PLN accounts are loaded once for the local currency and do not follow the chosen foreign
    // currency.
    fillAccounts(*m_cbxKontoPLN, context.database, core::TAppParams::GetLocalCurrency());

    auto *page3 = new QGroupBox(QStringLiteral("3. Dane banku"), this);
    auto *form3 = new QFormLayout(page3);
    auto *customerRow = new QHBoxLayout;
    auto *choose = new QPushButton(QStringLiteral("Wybierz bank"), page3);
    auto *clear = new QPushButton(QStringLiteral("Wyczyść"), page3);
    customerRow->addWidget(m_edCustomer, 1);
    customerRow->addWidget(choose);
    customerRow->addWidget(clear);
    form3->addRow(m_cbBank);
    form3->addRow(QStringLiteral("Bank:"), customerRow);
    form3->addRow(QStringLiteral("Opis:"), m_cxmOpis);

    QDialogButtonBox *buttons = MakeSupplySaveButtons(this, &TWplataDewizForm::Save, &TWplataDewizForm::SaveAndPrint);
    connectGuarded(choose, &QPushButton::clicked, this, &TWplataDewizForm::SelectCustomer,
                   QStringLiteral("SelectCustomer"));
    connect(clear, &QPushButton::clicked, this, &TWplataDewizForm::ClearCustomer);

    auto *sides = new QHBoxLayout;
    sides->addWidget(currencyBox);
    sides->addWidget(plnBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page1);
    layout->addLayout(sides);
    layout->addWidget(page3);
    layout->addWidget(buttons);

    // Connected after all controls are filled, so the earlier addItems and fillAccounts calls run
    // no handler.
    connect(m_edWaluta, &QComboBox::currentTextChanged, this, &TWplataDewizForm::currencyChanged);
    connect(m_edListaKont, &QComboBox::currentIndexChanged, this, &TWplataDewizForm::accountChanged);
    connect(m_cbxKontoPLN, &QComboBox::currentIndexChanged, this, &TWplataDewizForm::paymentChanged);
    connect(m_sources, &QButtonGroup::idClicked, this, &TWplataDewizForm::sourceChanged);
    connect(m_payments, &QButtonGroup::idClicked, this, &TWplataDewizForm::paymentChanged);
    connect(m_edKwota, &QLineEdit::textChanged, this, &TWplataDewizForm::amountChanged);
    connect(m_edAvgRate, &QLineEdit::textChanged, this, &TWplataDewizForm::amountChanged);
    // Turning manual value on only unlocks the field. Turning it off leaves the typed text, but
    // ReadForm then recomputes the value, so that text is not saved.
    connect(m_cbRecznaWartosc, &QCheckBox::toggled, this, [this](bool on) {
        m_edWartosc->setEnabled(on);
        if (on)
            m_edWartosc->setFocus();
    });
    // Run once by hand to set the initial enabled states and labels, since no button has been
    // clicked yet.
    sourceChanged();
    paymentChanged();
}

// Null for an id that the group does not hold.
QRadioButton *TWplataDewizForm::source(int currencySource) const
{
    return static_cast<QRadioButton *>(m_sources->button(currencySource));
}

QRadioButton *TWplataDewizForm::payment(int id) const
{
    return static_cast<QRadioButton *>(m_payments->button(id));
}

// Refills the account list for the new code and then refreshes the balance label, which also
// covers a change that leaves the list empty and its index unchanged.
void TWplataDewizForm::currencyChanged(const QString &code)
{
    fillAccounts(*m_edListaKont, m_context.database, code);
    accountChanged();
}

// The label stays blank when no account is selected or its id is no longer found.
void TWplataDewizForm::accountChanged()
{
    m_llbSaldo->clear();
    if (m_edListaKont->currentIndex() < 0)
        return;
    const std::optional<BankAccount> account = TKontaBankoweDb(m_context.database).GetAccount(m_edListaKont->currentData().toInt());
    if (!account)
        return;
    m_llbSaldo->setText(withCode(account->balance, account->currency));
    // With currency taken from the account (source 1), the rate becomes the account's average
    // price, up to six decimals. Setting the text runs amountChanged, so the value follows.
    if (m_sources->checkedId() == 1)
        m_edAvgRate->setText(formatNumber(QStringLiteral("0.######"), account->price, kDotSeparators));
}

void TWplataDewizForm::sourceChanged()
{
    const int chosen = m_sources->checkedId();
    // Only sources 1 and 2 involve an account. With no button checked (-1), the list is disabled
    // and the rate stays editable.
    m_edListaKont->setEnabled(chosen == 1 || chosen == 2);
    // Currency from the account leaves it at the account's average price.
    m_edAvgRate->setEnabled(chosen != 1);
    // Reloads the account so that switching to source 1 copies the account price into the now
    // read-only rate. Leaving source 1 keeps that price as the starting rate.
    accountChanged();
}

void TWplataDewizForm::paymentChanged()
{
    // Also runs when the PLN account selection changes, so the shown balance follows the account.
    const int chosen = m_payments->checkedId();
    m_cbxKontoPLN->setEnabled(chosen == 2);
    m_lbiStanPLN->clear();
    const QString local = core::TAppParams::GetLocalCurrency();
    // An account balance is shown with the local code; payment 0 leaves the label blank.
    if (chosen == 2 && m_cbxKontoPLN->currentIndex() >= 0) {
        if (const auto account = TKontaBankoweDb(m_context.database).GetAccount(m_cbxKontoPLN->currentData().toInt()))
            m_lbiStanPLN->setText(withCode(account->balance, local));
    } else if (chosen == 1) {
        // With cashier settlement on the payment comes from this desk's till.
        m_lbiStanPLN->setText(withCode(m_store.Balances(ReadForm()).shownCash(), local));
    }
}

// Keeps the shown value in step with amount and rate unless the value is typed by hand; text that
// does not parse counts as zero.
void TWplataDewizForm::amountChanged()
{
    if (m_cbRecznaWartosc->isChecked())
        return;
    const Money amount = ParseTypedMoney(m_edKwota->text()).value_or(Money());
    const double rate = ParseTypedDouble(m_edAvgRate->text()).value_or(0);
    m_edWartosc->setText(formatNumber(QStringLiteral("0.00"), SupplyValue(amount, rate), kDotSeparators));
}

void TWplataDewizForm::SelectCustomer()
{
    // Without a chooser hook the button does nothing.
    if (!m_hooks.chooseCustomer)
        return;
    // The bank checkbox state is passed to the chooser; a cancelled choice keeps the previous
    // customer.
    if (const std::optional<trading::CustomerChoice> chosen = m_hooks.chooseCustomer(m_cbBank->isChecked())) {
        m_edCustomer->setText(chosen->name);
        m_customerId = chosen->id;
    }
}

void TWplataDewizForm::ClearCustomer()
{
    m_edCustomer->clear();
    // An empty QVariant reads as 0 in ReadForm, so no customer is saved.
    m_customerId = QVariant();
}

TWplataDewiz TWplataDewizForm::ReadForm() const
{
    TWplataDewiz input;
    input.date = m_context.params.Login().WorkDate();
    // Only the first three characters of the combo entry are kept.
    input.currency = m_edWaluta->currentText().left(3);
    input.amount = ParseTypedMoney(m_edKwota->text()).value_or(Money());
    input.averageRate = ParseTypedDouble(m_edAvgRate->text()).value_or(0);
    input.manualValue = m_cbRecznaWartosc->isChecked();
    // A manual value is taken as typed, with unparsable text as zero. Otherwise the value is
    // recomputed here rather than read from the possibly stale field.
    input.value = input.manualValue ? ParseTypedMoney(m_edWartosc->text()).value_or(Money())
                                    : SupplyValue(input.amount, input.averageRate);
    input.boughtInBank = m_cbBank->isChecked();
    const int source = m_sources->checkedId();
    input.currencySource = std::uint8_t(source < 0 ? 0 : source);
    // The selected account is passed whatever the source, even while the list is disabled.
    input.accountId = m_edListaKont->currentIndex() >= 0 ? m_edListaKont->currentData() : QVariant();
    input.description = m_cxmOpis->toPlainText();
    // A customer is sent only with "bought in bank" checked and a positive id.
    input.customerId = input.boughtInBank && m_customerId.toInt() > 0 ? m_customerId : QVariant();
    input.payment = std::uint8_t(std::max(0, m_payments->checkedId()));
    // The PLN account is sent only for payment 2.
    input.plnAccountId = input.payment == 2 && m_cbxKontoPLN->currentIndex() >= 0 ? m_cbxKontoPLN->currentData() : QVariant();
    return input;
}

bool TWplataDewizForm::execute()
{
    // Once saved, further calls report success without saving a second time.
    if (m_saved)
        return true;
    const TWplataDewiz input = ReadForm();
    // Shows the message and moves focus to the control the failure names; fields without their own
    // control fall back to the amount.
    const auto show = [this](const SupplyFailure &failure) {
        ShowErrorMessageForm(this, failure.message);
        switch (failure.field) {
        case SupplyFailure::Field::Currency: m_edWaluta->setFocus(); break;
        case SupplyFailure::Field::Rate: m_edAvgRate->setFocus(); break;
        case SupplyFailure::Field::PlnAccount: m_cbxKontoPLN->setFocus(); break;
        case SupplyFailure::Field::Description: m_cxmOpis->setFocus(); break;
        default: m_edKwota->setFocus();
        }
    };
    // Checked against the balances for this very input before anything is written. A failure keeps
    // the dialog open with what was typed.
    if (const auto failure = CheckSupply(input, m_store.Balances(input))) {
        show(*failure);
        return false;
    }
    const SupplySaved saved = m_store.SaveSupply(input);
    // The store can still refuse or hit a lock after the check passed. Both leave m_saved false,
    // so the user may try again.
    if (saved.outcome == SupplySaved::Outcome::LockConflict) {
        ShowInfoMsg(kOperationLockConflict);
        return false;
    }
    if (saved.outcome == SupplySaved::Outcome::Refused) {
        show(*saved.failure);
        return false;
    }
    m_saved = true;
    // A link id of 0 means no movement document was made.
    m_linkId = saved.linkId;
    // The optional hook refreshes the cash display after the save.
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
    return true;
}

void TWplataDewizForm::Save()
{
    // On failure the dialog stays open.
    if (execute())
        done(QDialog::Accepted);
}

void TWplataDewizForm::SaveAndPrint()
{
    // Nothing is printed unless the save succeeded.
    if (!execute())
        return;
    // Currency left on the account has no movement document.
    if (m_linkId != 0 && m_hooks.printMovement)
        core::PrintSavedDocument({QStringLiteral("Zasilenie dewiz zostało zapisane, ale nie zostało wydrukowane:"),
                                  ReprintMovementText()},
                                 [this] { m_hooks.printMovement(m_hooks.developerMode, m_linkId); }, this,
                                 QStringLiteral("SaveAndPrint"));
    // Closes as Accepted once the print attempt returns.
    done(QDialog::Accepted);
}

} // namespace wx::bank
