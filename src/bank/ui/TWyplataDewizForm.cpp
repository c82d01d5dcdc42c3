/*
 * Builds and runs the currency outflow dialog. The user picks a currency, sees what the desk holds
 * and its average rate, types the amount, and may mark a sale to a bank with a customer and a
 * payment to an account. The quote fetched on each currency change feeds the shown balance, rate
 * and value, and ReadForm gathers the controls into a TWyplataDewiz. execute checks it with
 * CheckOutflow against a fresh quote and saves it once through SupplyStore. Save and SaveAndPrint
 * close the dialog only after that.
 */
#include "src/bank/ui/TWyplataDewizForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/TFormHelper.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/ui/BankGrid.h"
#include "src/bank/ui/SupplySaveButtons.h"
#include "src/bank/ui/SupplyWindowHooks.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/settings/TAppParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

// Grouping mask with exactly two decimals for balances and values.
const QString kAmountMask = QStringLiteral("###,###,##0.00");

} // namespace

TWyplataDewizForm::TWyplataDewizForm(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent)
    : QDialog(parent),
      m_context(context),
      m_hooks(std::move(hooks)),
      m_store(context.database, context.params),
      m_edWaluta(new QComboBox(this)),
      m_edSaldo(new QLabel(this)),
      m_edAvgRate(new QLabel(this)),
      m_edKwota(new QLineEdit(this)),
      m_edWartosc(new QLabel(this)),
      m_cbBank(new QCheckBox(QStringLiteral("Sprzedaż do banku"), this)),
      m_edCustomer(new QLineEdit(this)),
      m_btnCustomer(new QPushButton(QStringLiteral("Wybierz bank"), this)),
      m_btnClearCustomer(new QPushButton(QStringLiteral("Wyczyść"), this)),
      m_cbKonto(new QCheckBox(QStringLiteral("Wpłata na konto"), this)),
      m_edListaKont(new QComboBox(this)),
      m_cxmOpis(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("WyplataDewizForm"));
    setWindowTitle(QStringLiteral("Wypłata dewiz"));
    // Enter moves on from control to control.
    new TFormHelper(*this);
    m_edWaluta->setObjectName(QStringLiteral("edWaluta"));
    m_edKwota->setObjectName(QStringLiteral("edKwota"));
    m_edListaKont->setObjectName(QStringLiteral("edListaKont"));
    m_cxmOpis->setObjectName(QStringLiteral("cxmOpis"));
    m_edCustomer->setObjectName(QStringLiteral("edCustomer"));
    m_edCustomer->setReadOnly(true);
    // The currencies valid on the computer's calendar date.
    m_edWaluta->addItems(SupplyCurrencies(m_hooks, context.database, QDate::currentDate()));

    auto *page1 = new QFormLayout;
    page1->addRow(QStringLiteral("Waluta:"), m_edWaluta);
    page1->addRow(QStringLiteral("Aktualny stan:"), m_edSaldo);
    // The rate and value labels are built as widgets so they can be hidden together with their
    // fields.
    auto *rateLabel = new QLabel(QStringLiteral("Aktualny kurs średni:"), this);
    page1->addRow(rateLabel, m_edAvgRate);
    page1->addRow(QStringLiteral("Kwota wypłaty:"), m_edKwota);
    auto *valueLabel = new QLabel(QStringLiteral("Wartość wypłaty:"), this);
    page1->addRow(valueLabel, m_edWartosc);
    // With hidePrices the rate and value rows are hidden, though they are still computed.
    if (m_hooks.hidePrices) {
        for (QWidget *hidden : {static_cast<QWidget *>(rateLabel), static_cast<QWidget *>(m_edAvgRate),
                                static_cast<QWidget *>(valueLabel), static_cast<QWidget *>(m_edWartosc)})
            hidden->hide();
    }
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(m_edCustomer, 1);
    customerRow->addWidget(m_btnCustomer);
    customerRow->addWidget(m_btnClearCustomer);
    auto *page2 = new QFormLayout;
    page2->addRow(m_cbBank);
    page2->addRow(QStringLiteral("Bank:"), customerRow);
    page2->addRow(m_cbKonto);
    page2->addRow(QStringLiteral("Konto:"), m_edListaKont);
    page2->addRow(QStringLiteral("Opis:"), m_cxmOpis);

    QDialogButtonBox *buttons = MakeSupplySaveButtons(this, &TWyplataDewizForm::Save, &TWyplataDewizForm::SaveAndPrint);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(page1);
    layout->addLayout(page2);
    layout->addWidget(buttons);

    // Connected after the currencies are added, so filling the combo runs no CurrencyChanged.
    connect(m_edWaluta, &QComboBox::currentTextChanged, this, &TWyplataDewizForm::CurrencyChanged);
    connect(m_edKwota, &QLineEdit::textChanged, this, &TWyplataDewizForm::quantityChanged);
    // Customer controls are usable only for a sale to a bank.
    connect(m_cbBank, &QCheckBox::toggled, this, [this](bool on) {
        m_edCustomer->setEnabled(on);
        m_btnCustomer->setEnabled(on);
        m_btnClearCustomer->setEnabled(on);
    });
    // The account list is enabled only while payment to an account is checked.
    connect(m_cbKonto, &QCheckBox::toggled, m_edListaKont, &QWidget::setEnabled);
    connectGuarded(m_btnCustomer, &QPushButton::clicked, this, &TWyplataDewizForm::SelectCustomer,
                   QStringLiteral("SelectCustomer"));
    connect(m_btnClearCustomer, &QPushButton::clicked, this, &TWyplataDewizForm::ClearCustomer);
    // Emitted by hand because the box starts unchecked and would never toggle on its own, so the
    // customer controls start disabled.
    m_cbBank->toggled(false);
    m_edListaKont->setEnabled(false);
    // Fills the labels once with an empty code; the account list stays empty until a currency is
    // chosen.
    CurrencyChanged(QString());
}

void TWyplataDewizForm::CurrencyChanged(const QString &code)
{
    // Kept in m_quote so quantityChanged uses the same average rate that is shown.
    m_quote = m_store.Quote(code);
    // With cashier settlement on, what this desk holds.
    m_edSaldo->setText(formatNumber(kAmountMask, m_quote.shownBalance(), kDotSeparators) + QLatin1Char(' ') + code);
    m_edAvgRate->setText(formatNumber(QStringLiteral(",0.00####"), m_quote.averageRate, kDotSeparators));
    m_edListaKont->clear();
    // Each account shows its name and balance in brackets, with its id as item data.
    if (!code.isEmpty())
        for (const BankAccount &account : TKontaBankoweDb(m_context.database).GetAccounts(code))
            m_edListaKont->addItem(account.name + QStringLiteral(" (") + formatNumber(kAmountMask, account.balance, kDotSeparators)
                                       + QLatin1Char(')'),
                                   account.id);
    // Recomputed because the rate has just changed.
    quantityChanged();
}

void TWyplataDewizForm::quantityChanged()
{
    const Money amount = ParseTypedMoney(m_edKwota->text()).value_or(Money());
    // An unparsable amount counts as zero.
    m_edWartosc->setText(formatNumber(kAmountMask, SupplyValue(amount, m_quote.averageRate), kDotSeparators));
}

void TWyplataDewizForm::SelectCustomer()
{
    if (!m_hooks.chooseCustomer)
        return;
    // A cancelled choice keeps the current customer.
    const std::optional<trading::CustomerChoice> chosen = m_hooks.chooseCustomer(m_cbBank->isChecked());
    if (!chosen)
        return;
    m_edCustomer->setText(chosen->name);
    m_customerId = chosen->id;
}

void TWyplataDewizForm::ClearCustomer()
{
    m_edCustomer->clear();
    m_customerId = QVariant();
}

TWyplataDewiz TWyplataDewizForm::ReadForm() const
{
    TWyplataDewiz input;
    // Stamped with the login's work date, even though the currency list follows the calendar date.
    input.date = m_context.params.Login().WorkDate();
    input.currency = m_edWaluta->currentText().left(3);
    input.amount = ParseTypedMoney(m_edKwota->text()).value_or(Money());
    input.toBank = m_cbBank->isChecked();
    input.toAccount = m_cbKonto->isChecked();
    // The selected account is sent even while the list is disabled.
    input.accountId = m_edListaKont->currentIndex() >= 0 ? m_edListaKont->currentData() : QVariant();
    input.description = m_cxmOpis->toPlainText();
    // A customer is sent only for a sale to a bank with a positive id.
    input.customerId = input.toBank && m_customerId.toInt() > 0 ? m_customerId : QVariant();
    return input;
}

// Takes the field as an int and casts it back to SupplyFailure::Field; fields without their own
// control focus the amount.
void TWyplataDewizForm::focusField(int field)
{
    switch (SupplyFailure::Field(field)) {
    case SupplyFailure::Field::Currency: m_edWaluta->setFocus(); break;
    case SupplyFailure::Field::Description: m_cxmOpis->setFocus(); break;
    case SupplyFailure::Field::Customer: m_edCustomer->setFocus(); break;
    default: m_edKwota->setFocus();
    }
}

bool TWyplataDewizForm::execute()
{
    // A nonzero link id marks the outflow as saved, so later calls return success without saving
    // again.
    if (m_linkId != 0)
        return true;
    const TWyplataDewiz input = ReadForm();
    // A fresh quote rather than m_quote, so the check uses the balance at save time, not the one
    // shown.
    const OutflowQuote quote = m_store.Quote(input.currency);
    if (const auto failure = CheckOutflow(input, quote.balance, quote.desk)) {
        ShowErrorMessageForm(this, failure->message);
        focusField(int(failure->field));
        return false;
    }
    const SupplySaved saved = m_store.SaveOutflow(input);
    // A lock conflict or refusal leaves m_linkId at 0, so the user can try again.
    if (saved.outcome == SupplySaved::Outcome::LockConflict) {
        ShowInfoMsg(kOperationLockConflict);
        return false;
    }
    if (saved.outcome == SupplySaved::Outcome::Refused) {
        ShowErrorMessageForm(this, saved.failure->message);
        focusField(int(saved.failure->field));
        return false;
    }
    m_linkId = saved.linkId;
    // The optional hook refreshes the cash display.
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
    return true;
}

void TWyplataDewizForm::Save()
{
    if (execute())
        done(QDialog::Accepted);
}

void TWyplataDewizForm::SaveAndPrint()
{
    if (!execute())
        return;
    // Every saved outflow is printed when the print hook exists.
    if (m_hooks.printMovement)
        core::PrintSavedDocument({QStringLiteral("Odprowadzenie dewiz zostało zapisane, ale nie zostało wydrukowane:"),
                                  ReprintMovementText()},
                                 [this] { m_hooks.printMovement(m_hooks.developerMode, m_linkId); }, this,
                                 QStringLiteral("SaveAndPrint"));
    // Closes with code 2 (Accepted is 1), so the caller can tell the print path from Save's plain
    // Accepted.
    done(QDialog::Accepted + 1);
}

} // namespace wx::bank
